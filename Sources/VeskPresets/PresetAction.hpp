#pragma once

// What a built-in preset's key does, written in a short notation: `keys("⌘N")`, `url(...)`,
// `app("Name", "bundle.id")`, `type("=")`, `builtin(...)` and the rest. Only `keys` looks at its
// argument; addresses, texts and app identifiers are judged later by the validator and the
// built-in admission policy.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Actions/BuiltinAction.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"
#include "VeskRules/Dictation/DictationMode.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Exactly one of the two is set.
struct PresetAction {
    std::optional<Action> action;
    // Why there is no action, in English (the declaration's issues serve the log).
    std::optional<std::string> problem;

    // A key combination in shortcut notation; when it names no key, the problem
    // "the shortcut “<text as written>” names no key".
    static PresetAction keys(std::string_view shortcut);
    static PresetAction url(std::string address);
    static PresetAction app(std::string name, std::string bundleID);
    static PresetAction type(std::string text);
    static PresetAction system(SystemCommand command);
    static PresetAction window(WindowCommand command);
    static PresetAction builtin(BuiltinAction action);
    static PresetAction dictate(DictationMode mode);
    // Turning the knob performs the function while the key is held.
    static PresetAction holdKnob(KnobFunction function);

    // Shared constants, made on first read.
    static const PresetAction& showKeyGuide();
    static const PresetAction& nextKnobMode();
    static const PresetAction& nextLightEffect();
    static const PresetAction& original();
    static const PresetAction& off();

    bool operator==(const PresetAction&) const = default;
};

} // namespace kestrune
