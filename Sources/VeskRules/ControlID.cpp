/*
 * Reads a selection back from its variant: a key yields its control and that control's name, the
 * rotation no control and a fixed name.
 */
#include "VeskRules/ControlID.hpp"

namespace kestrune {

std::optional<KeyControl> ControlID::control() const {
    if (const KeyControl* control = std::get_if<KeyControl>(&value_)) {
        return *control;
    }
    return std::nullopt;
}

std::string_view ControlID::id() const {
    if (const auto selected = control()) {
        return rawValue(*selected);
    }
    return "knobRotation";
}

} // namespace kestrune
