/*
 * Works out whether Alt and Win are exchanged from the X server's keyboard options. The live query
 * opens a display for that one call, hands its options to the overload that takes a list, and the
 * status is derived from the entries that come back. Without a display the result is the same as
 * without a swap.
 */
#include "VeskContext/ModifierMappingReader.hpp"

#include "Platform/X11/X11Display.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrune {

namespace {

// The options that exchange left Alt and left Win (the first also the right-hand keys).
constexpr std::array<std::string_view, 2> swapOptions = {"altwin:swap_alt_win", "altwin:swap_lalt_lwin"};

} // namespace

std::vector<ModifierMappingEntry>
ModifierMappingReader::entries(const std::vector<std::string>& keyboardOptions) {
    const bool swaps = std::ranges::any_of(keyboardOptions, [](const std::string& option) {
        // The whole option has to match, not a part of it.
        return std::ranges::find(swapOptions, option) != swapOptions.end();
    });
    if (!swaps) {
        return {};
    }
    // Both directions are needed: one entry alone would describe a remapping, not an exchange.
    return {{ModifierMappingEntry::leftGUI, ModifierMappingEntry::leftAlt},
            {ModifierMappingEntry::leftAlt, ModifierMappingEntry::leftGUI}};
}

std::vector<ModifierMappingEntry> ModifierMappingReader::entries(const DeviceIdentity&) {
    auto display = X11Display::open();
    return display ? entries((*display)->keyboardOptions()) : std::vector<ModifierMappingEntry>();
}

ModifierSwapStatus ModifierMappingReader::swapStatus(const DeviceIdentity& device) {
    return modifierSwapStatus(entries(device));
}

} // namespace kestrune
