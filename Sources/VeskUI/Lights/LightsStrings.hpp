#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The lights panel's title, its effects, colours and state view.
struct LightsStrings {
    static TranslationTable table();
};

} // namespace kestrune
