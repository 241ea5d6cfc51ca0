#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/KeyControl.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

// The 80 keys of the board whose light can be coloured one by one, row by row and left to right.
// The case name is the key's identifier in every stored colour map.
KESTRUNE_ENUM(LightKey, esc, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, grave, digit1, digit2, digit3,
              digit4, digit5, digit6, digit7, digit8, digit9, digit0, minus, equal, backspace, forwardDelete,
              tab, q, w, e, r, t, y, u, i, o, p, leftBracket, rightBracket, backslash, pageUp, capsLock, a, s,
              d, f, g, h, j, k, l, semicolon, quote, enter, pageDown, leftShift, z, x, c, v, b, n, m, comma,
              period, slash, rightShift, upArrow, end, leftControl, leftWin, leftAlt, space, fn, rightControl,
              leftArrow, downArrow, rightArrow);

// Where a key sits: its row of the layout and its place within that row, counted from the left.
// The place is not a physical column: `upArrow` is place 12 of row 4, `leftArrow` place 6 of row 5.
struct LightKeyPosition {
    int row = -1;
    int index = -1;

    bool operator==(const LightKeyPosition&) const = default;
};

inline constexpr std::size_t lightKeyRowCount = 6;

// The six rows of the board (13, 15, 15, 14, 14 and 9 keys), each left to right. They are the one
// description of the board's shape: drawings and the LED map both derive from them.
using LightKeyRows = std::array<std::span<const LightKey>, lightKeyRowCount>;
const LightKeyRows& lightKeyLayoutRows();

LightKeyPosition position(LightKey key);

// The short text printed on the drawn key cap.
std::string_view legend(LightKey key);

// The Portuguese display name, which is also the translation key.
std::string_view displayNameSource(LightKey key);

// The display name in the translation layer's language in force.
std::string displayName(LightKey key);

// The display name in the language that `setting` resolves to against the preferred languages,
// from the board-key name table alone.
std::string displayName(LightKey key, AppLanguage setting, std::span<const std::string> preferredLanguages);

// The bindable control that this board key also is (16 keys have one).
std::optional<KeyControl> keyControl(LightKey key);

// The board key of a bindable control; the knob carries no key light.
std::optional<LightKey> lightKey(KeyControl control);

} // namespace kestrune
