#pragma once

#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

#include <optional>
#include <string>

namespace kestrune {

// The knob-mode chip of the side panels: the current mode and the one the next press selects.
struct KnobModeCue {
    std::string symbolName;
    std::string name;                    // translated
    std::optional<std::string> nextName; // translated; none for a fixed rotation or a single mode

    // None without a rotation, an owner or a current mode.
    static std::optional<KnobModeCue> make(const ResolvedBindings& bindings, const KnobModeState& modeState);

    bool operator==(const KnobModeCue&) const = default;
};

} // namespace kestrune
