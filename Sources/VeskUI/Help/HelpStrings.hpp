#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The help's texts: its frame, the topics' questions and answers, the legal notices, and the
// independence line of the onboarding's welcome.
struct HelpStrings {
    static constexpr std::string_view independenceLine = "Projeto independente, não afiliado à VESK.";

    static TranslationTable table();
};

} // namespace kestrune
