#pragma once

#include "VeskRules/Translation.hpp"

#include <string_view>

namespace kestrune {

// The key colours area's texts: per-key colours and their writes to the keyboard.
struct KeyColorsStrings {
    static TranslationTable table();

    static constexpr std::string_view keyboardOutOfReach =
        "O teclado não está ao alcance. Aperte uma tecla do R38 e tente de novo.";
};

} // namespace kestrune
