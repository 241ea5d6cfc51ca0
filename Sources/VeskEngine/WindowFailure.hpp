#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskEngine/ActionError.hpp"
#include "VeskRules/Catalog/DesktopGaps.hpp"
#include "VeskRules/Translation.hpp"

#include <expected>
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

// The engine's failure for a window failure: the permission failure as itself, every other one
// as a failed command with its sentence in the language in force.
ActionFailure actionFailure(WindowFailure failure);
// The engine's result for a window outcome.
ActionResult actionResult(const std::expected<void, WindowFailure>& outcome);

struct WindowStrings {
    // What a command that this desktop offers no way for answers, system commands too: the sentence
    // the action picker marks such a command with before it is pressed.
    static constexpr std::string_view unsupported = DesktopGaps::sentence;

    // The translations of every failure.
    static TranslationTable table();
    // Registers the table with the translator once per process.
    static void registered();
};

} // namespace kestrune
