#pragma once

namespace kestrune {

// What a control shows about the pointer, the keyboard focus and itself; the input of every
// state-to-style rule.
struct ControlState {
    bool isHovered = false;
    bool isPressed = false;
    bool isFocused = false;
    bool isEnabled = true;
    bool operator==(const ControlState&) const = default;
};

} // namespace kestrune
