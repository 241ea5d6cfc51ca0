#pragma once

// Whether the system swaps Command and Option for the keyboard. The keyboard is laid out for PC
// systems: its Win key sends left GUI and its Alt key left Alt, which puts the two in the reverse of
// a Mac keyboard's order unless the user swapped them in the system's keyboard settings.

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

// One remapping of a modifier key, each key encoded as (usage page × 2^32) + usage.
struct ModifierMappingEntry {
    static constexpr std::int64_t hidUsageBase = 0x700000000;
    static constexpr std::int64_t leftAlt = hidUsageBase + 0xE2;
    static constexpr std::int64_t leftGUI = hidUsageBase + 0xE3;
    static constexpr std::string_view sourceKey = "HIDKeyboardModifierMappingSrc";
    static constexpr std::string_view destinationKey = "HIDKeyboardModifierMappingDst";

    std::int64_t source = 0;      // the key pressed
    std::int64_t destination = 0; // the key it acts as

    // The name of the system preference that holds the keyboard's remappings.
    static std::string preferenceKey(const DeviceIdentity& device);
    // The stored list of mappings; a mapping without both keys as whole numbers is skipped, and a
    // value that is not a list gives none.
    static std::vector<ModifierMappingEntry> entries(const Json& stored);

    bool operator==(const ModifierMappingEntry&) const = default;
};

// The keyboard's two modifier keys, by what they send.
enum class PCModifierKey { win, alt };

// Stored by case name ("command", "option").
KESTRUNE_ENUM(MacModifier, command, option);

// The key this desktop names in the modifier's place: a PC key that acts as command here sends
// Super, one that acts as option sends Alt.
std::string_view desktopKeyName(MacModifier modifier);

enum class ModifierSwapStatus { swapped, notSwapped, unknown };

// Swapped when left GUI acts as left Alt and left Alt as left GUI, wherever the two entries stand;
// only the left-hand keys count. Never `unknown`, which stands for a setting that could not be read.
ModifierSwapStatus modifierSwapStatus(const std::vector<ModifierMappingEntry>& entries);

// The modifier a PC key acts as (acting as `command` it sends Super, as `option` Alt); none when
// the status is unknown.
std::optional<MacModifier> face(ModifierSwapStatus status, PCModifierKey key);

} // namespace kestrune
