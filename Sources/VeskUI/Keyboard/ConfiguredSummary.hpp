#pragma once

// Which controls of a profile show a configuration, each named in one line: the rows of the side
// panel's overview.

#include "VeskRules/ControlID.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct ConfiguredControl {
    ControlID control;
    std::string label; // the keycap's legend
    std::string title; // in the language in force
    std::string symbolName;
    std::optional<Action> action; // none for the knob rotation
    ControlOrigin origin;
    std::optional<KeyColor> color; // none for the knob rotation

    std::string_view id() const { return control.id(); }

    bool operator==(const ConfiguredControl&) const = default;
};

namespace ConfiguredSummary {

// The board keys in order, then the knob rotation, then the knob press, each where it shows a
// function or a colour of its own or inherited from all apps; a press that steps through the knob's
// modes only while the turn has modes to step through.
std::vector<ConfiguredControl> controls(const ControlPresentations& presentations);

} // namespace ConfiguredSummary

} // namespace kestrune
