#pragma once

// The receiver's keys the scenarios press: keyboard-page usages, and F5, the one the application
// takes.

#include "VeskRules/HIDUsage.hpp"

#include <cstdint>

namespace kestrune::testing::receiver_keys {

inline constexpr std::uint8_t f5 = 0x3E;
inline constexpr std::uint8_t a = 0x04;
inline constexpr std::uint8_t b = 0x05;
// A keyboard-page usage's scan code on an event node: the page above the usage.
inline constexpr std::uint32_t keyboardScan = 0x70000;
inline constexpr HIDUsage takenKey{HIDUsage::keyboardPage, f5};

} // namespace kestrune::testing::receiver_keys
