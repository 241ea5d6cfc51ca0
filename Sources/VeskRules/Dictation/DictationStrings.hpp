#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the dictation model's texts.
struct DictationStrings {
    static TranslationTable table();
};

} // namespace kestrune
