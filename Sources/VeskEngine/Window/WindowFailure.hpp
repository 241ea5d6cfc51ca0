#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Translation.hpp"

#include <string>
#include <string_view>

namespace kestrune {

// Why a window command could not be carried out.
KESTRUNE_ENUM(WindowFailure, accessibilityDenied, noFocusedWindow, noFrontApp, cannotMove, notResizable,
              fullScreen, noDisplay, noOtherDisplay, nothingToRestore, cannotHide, cannotQuit, unsupported);

// The Portuguese sentence, which is also the translation key.
std::string_view source(WindowFailure failure);

// The sentence in the language in force.
std::string message(WindowFailure failure);

struct WindowStrings {
    // What a command that this desktop offers no way for answers, system commands too.
    static constexpr std::string_view unsupported = "Este comando não funciona neste ambiente de trabalho.";

    // The translations of every failure.
    static TranslationTable table();
    // Registers the table with the translator once per process.
    static void registered();
};

} // namespace kestrune
