#pragma once

#include "VeskEngine/MediaKey.hpp"

#include <cstdint>
#include <optional>

namespace kestrune {

// The one table from the virtual key codes that key combinations store to the kernel's key codes,
// and from the media keys to theirs.
struct LinuxKeyTable {
    // None for a code that names no key here.
    static std::optional<std::uint16_t> keyCode(std::uint16_t virtualKeyCode);
    static std::uint16_t keyCode(MediaKey key);
    // A letter key (A to Z): terminals take Ctrl+Shift with it for what ⌘ does elsewhere.
    static bool isLetter(std::uint16_t virtualKeyCode);
};

} // namespace kestrune
