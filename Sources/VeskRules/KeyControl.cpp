/*
 * Supplies the controls' short labels and their groups in board order. The groups are views into
 * one static array, so they stay valid for the whole run.
 */
#include "VeskRules/KeyControl.hpp"

namespace kestrune {

namespace {

// Indexed by the enumeration's value, so the order must follow KeyControl.
constexpr std::array<std::string_view, enumCount<KeyControl>> labels = {
    "F1",  "F2",  "F3",  "F4",  "F5",   "F6",   "F7",  "F8",   "F9",
    "F10", "F11", "F12", "Del", "PgUp", "PgDn", "End", "Knob",
};

constexpr std::array<KeyControl, 16> boardOrder = {
    KeyControl::f1,
    KeyControl::f2,
    KeyControl::f3,
    KeyControl::f4,
    KeyControl::f5,
    KeyControl::f6,
    KeyControl::f7,
    KeyControl::f8,
    KeyControl::f9,
    KeyControl::f10,
    KeyControl::f11,
    KeyControl::f12,
    KeyControl::forwardDelete,
    KeyControl::pageUp,
    KeyControl::pageDown,
    KeyControl::end,
};

} // namespace

std::string_view label(KeyControl control) {
    return labels[static_cast<std::size_t>(control)];
}

std::span<const KeyControl> functionKeys() {
    return std::span(boardOrder).first(12);
}
// Index 12 is forwardDelete, which leaves 16 − 12 = 4 keys; reordering boardOrder would change
// both groups.
std::span<const KeyControl> navigationKeys() {
    return std::span(boardOrder).subspan(12);
}
std::span<const KeyControl> boardKeys() {
    return boardOrder;
}

} // namespace kestrune
