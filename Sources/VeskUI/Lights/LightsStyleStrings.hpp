#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The lights panel's write status, own styles and style files.
struct LightsStyleStrings {
    static TranslationTable table();
};

} // namespace kestrune
