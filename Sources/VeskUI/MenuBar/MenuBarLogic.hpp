#pragma once

// The short lines that the tray panel, the key guide and the configuration export share: the
// profile in force for the app in front and the knob mode in force with its place in the cycle.
// Plain values in, plain values out.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

#include <optional>
#include <string>

namespace kestrune {

// The knob mode in force: its function's title (translated) and symbol, and its 1-based place
// among the rotation's `count` modes.
struct KnobModeSummary {
    std::string title;
    std::string symbolName;
    int position = 1;
    int count = 1;

    // "3 de 5" in the language in force; none for fewer than two modes.
    std::optional<std::string> positionLabel() const;

    bool operator==(const KnobModeSummary&) const = default;
};

struct MenuBarLogic {
    // "Perfil de todos os apps" for the global profile, else the title (`ProfileWording`) of the
    // profile in force for the app (the pinned one first), in the language in force.
    static std::string profileLine(const Configuration& configuration,
                                   const std::optional<AppReference>& frontmostApp);

    // None without a rotation in force, its owner or a current mode.
    static std::optional<KnobModeSummary> knobSummary(const ResolvedBindings& bindings,
                                                      const KnobModeState& modeState);
};

} // namespace kestrune
