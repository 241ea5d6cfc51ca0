#pragma once

// The vocabulary of the action picker: the title (in the language in force, computed on every call
// so that it follows a change of language) and the symbol name of every category, built-in action,
// knob function and action, and the category each action is listed under. Symbol names are never
// translated.

#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Actions/BuiltinAction.hpp"
#include "VeskRules/Catalog/ActionCategory.hpp"
#include "VeskRules/Catalog/ActionFace.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

std::string title(ActionCategory category);
std::string_view symbolName(ActionCategory category);

ActionCategory category(BuiltinAction action);
// The Portuguese title: the translation key, also searched by the picker.
std::string_view sourceTitle(BuiltinAction action);
std::string title(BuiltinAction action);
std::string_view symbolName(BuiltinAction action);
// The built-ins of one category in declaration order; empty for the categories without any.
std::vector<BuiltinAction> builtinActions(ActionCategory category);

// Whether the function is the user's own pair of key combinations.
inline bool isCustom(const KnobFunction& function) {
    return function.kind() == KnobFunctionKind::customPair;
}

// The ready knob functions the knob-function picker offers, group by group: eighteen, never a
// custom pair.
std::span<const KnobFunction> knobFunctionPresets();

ActionCategory category(const Action& action);
std::string title(const Action& action);
std::string_view symbolName(const Action& action);
// The title and symbol of an action; none for a key combination, which views draw as its keys.
std::optional<ActionFace> face(const Action& action);

} // namespace kestrune
