#pragma once

// The one place that words a lighting failure for the user: typed failures in, one sentence out, in
// Portuguese, English or Spanish. Each sentence is a Portuguese format ("%@" for every value) looked
// up in one translation table; a failure held inside another (a stopped write's cause, a failed
// undo) is worded in the same language as the sentence around it.

#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Translation.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace kestrune {

class LightingFailure;

struct LightingFailureText {
    // The failure's sentence in `language` (English, Spanish; Portuguese for any other).
    static std::string text(const LightingFailure& failure, AppLanguage language);

    // A wait in words, from its whole seconds: "1 s" below two seconds, "s s" up to 59, and whole
    // minutes rounded up from 60 on ("2 min" for 61 s).
    static std::string waitText(std::chrono::nanoseconds wait);

    // Byte offsets of the lighting block as the sentences give them: "0x0A, 0x39".
    static std::string blockOffsets(const std::vector<int>& offsets);

    // The English and Spanish forms of the sentences, their Portuguese formats as the keys. A
    // sentence missing from it reads in Portuguese in every language.
    static TranslationTable table();
};

} // namespace kestrune
