#pragma once

// The answer of a HID open: 0 for success, otherwise the service's 32-bit error code. The codes are
// the platform's return values, so that a failure names the same code everywhere it is reported.

#include <cstdint>

namespace kestrune {

using HidReturn = std::int32_t;

namespace hid_return {
inline constexpr HidReturn success = 0;
inline constexpr HidReturn error = static_cast<HidReturn>(0xE00002BC);
inline constexpr HidReturn notPermitted = static_cast<HidReturn>(0xE00002E2);
inline constexpr HidReturn exclusiveAccess = static_cast<HidReturn>(0xE00002C5);
// The change was taken but could not be kept where it lives (a full or read-only disk).
inline constexpr HidReturn ioError = static_cast<HidReturn>(0xE00002CA);
} // namespace hid_return

} // namespace kestrune
