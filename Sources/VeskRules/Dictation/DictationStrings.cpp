#include "VeskRules/Dictation/DictationStrings.hpp"

namespace kestrune {

TranslationTable DictationStrings::table() {
    return {};
}

} // namespace kestrune
