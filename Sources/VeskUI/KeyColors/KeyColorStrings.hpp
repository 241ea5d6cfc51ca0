#pragma once

// The texts of per-key colours and of their writes to the keyboard.

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

struct KeyColorText {
    static constexpr std::string_view keyboardOutOfReach =
        "O teclado não está ao alcance. Aperte uma tecla do R38 e tente de novo.";
};

struct KeyColorStrings {
    static TranslationTable table();
};

} // namespace kestrune
