#pragma once

#include "VeskRules/KeyLights/LightKey.hpp"
#include "VeskRules/Translation.hpp"

#include <optional>
#include <string_view>

namespace kestrune {

// The display names of the board keys whose name is not simply their legend.
struct LightKeyStrings {
    // The Portuguese name of a key, when it has one of its own.
    static std::optional<std::string_view> source(LightKey key);

    // English and Spanish forms of those names, keyed by the Portuguese text.
    static TranslationTable table();
};

} // namespace kestrune
