#pragma once

// What the knob function pickers need of the model: the groups the functions are listed under, the
// group of each function, a hint for some, the terms a function is found by, and the one option of
// the functions that have one.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// In the order the groups are shown.
KESTRUNE_ENUM(KnobFunctionGroup, scrollZoom, navigation, text, media, system, lights, creation);

// The Portuguese title, also its translation key ("Rolagem e zoom").
std::string_view sourceTitle(KnobFunctionGroup group);
std::string title(KnobFunctionGroup group);
// A system symbol image name ("plus.magnifyingglass").
std::string_view symbolName(KnobFunctionGroup group);
// The functions listed under the group, in order; those with an option carry its first value.
std::span<const KnobFunction> functions(KnobFunctionGroup group);

// The section that lists the functions without a group.
inline constexpr std::string_view knobCustomSection = "Personalizado";

// Same kind: options and key combinations aside (any two `customPair` values are).
bool isSameKind(const KnobFunction& function, const KnobFunction& other);
// The first group that lists a function of the same kind; none for `customPair`.
std::optional<KnobFunctionGroup> group(const KnobFunction& function);

// The same function with another option, when it has that option; otherwise the function itself.
KnobFunction withTabStyle(const KnobFunction& function, TabSwitchStyle style);
KnobFunction withTextUnit(const KnobFunction& function, TextUnit unit);

// A one-line Portuguese hint for twelve of the functions, by kind; and the same translated.
std::optional<std::string_view> sourceHint(const KnobFunction& function);
std::optional<std::string> hint(const KnobFunction& function);

// The title in the three languages, then the search keywords as written (mixed languages and
// repeats included): what a picker's search matches against.
std::vector<std::string> searchTerms(const KnobFunction& function);

} // namespace kestrune
