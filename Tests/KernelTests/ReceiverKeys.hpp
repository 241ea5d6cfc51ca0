#pragma once

// The receiver's keys the scenarios press: keyboard-page usages, and F5, the one the application
// takes.

#include "VeskRules/HIDUsage.hpp"

#include <array>
#include <cstdint>
#include <linux/input.h>

namespace kestrune::testing::receiver_keys {

inline constexpr std::uint8_t f5 = 0x3E;
inline constexpr std::uint8_t a = 0x04;
inline constexpr std::uint8_t b = 0x05;
// A keyboard-page usage's scan code on an event node: the page above the usage.
inline constexpr std::uint32_t keyboardScan = 0x70000;
// The kernel's key codes of the letters' usages, a (0x04) to z (0x1D) in order.
inline constexpr std::array<std::uint16_t, 26> letterKeys{
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
inline constexpr HIDUsage takenKey{HIDUsage::keyboardPage, f5};

} // namespace kestrune::testing::receiver_keys
