#pragma once

// Whether the desktop swaps the keyboard's Alt and Win keys, read from the XKB options the X
// server was set up with ("altwin:swap_alt_win" and its left-hand-only kin). The setting is only
// read, never written.

#include "VeskRules/ModifierSwap.hpp"

#include <string>
#include <vector>

namespace kestrune {

struct ModifierMappingReader {
    // The remappings that a list of XKB options makes: the swap as two entries, else none.
    static std::vector<ModifierMappingEntry> entries(const std::vector<std::string>& keyboardOptions);
    // The live desktop's options ($DISPLAY); none when there is no X display. XKB options hold
    // for every keyboard alike, so the device only names the keyboard asked about.
    static std::vector<ModifierMappingEntry> entries(const DeviceIdentity& device);
    static ModifierSwapStatus swapStatus(const DeviceIdentity& device);
};

} // namespace kestrune
