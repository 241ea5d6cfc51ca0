#pragma once

// A keyboard's system key mapping (the "UserKeyMapping" property of its HID services): entries that
// map one packed usage (page << 32 | usage) to another, where destination 0 silences the key. The
// planning here merges the keys the application takes over into the user's own mapping, and says
// which user entries that pushes out and what to write back when the keys are given back.

#include "Platform/Hid/HidProperty.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/Hashing.hpp"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrune {

struct UserKeyMappingEntry {
    std::uint64_t source = 0;
    std::uint64_t destination = 0;

    bool isSuppression() const { return destination == 0; }
    HIDUsage sourceUsage() const { return unpack(source); }
    HIDUsage destinationUsage() const { return unpack(destination); }

    static std::uint64_t pack(HIDUsage usage) { return (std::uint64_t{usage.page} << 32) | usage.usage; }
    static HIDUsage unpack(std::uint64_t value) {
        return {static_cast<std::uint32_t>(value >> 32), static_cast<std::uint32_t>(value & 0xFFFFFFFF)};
    }

    bool operator==(const UserKeyMappingEntry&) const = default;
};

// The mapping read from one service.
struct HIDServiceKeyMapping {
    std::uint64_t registryID = 0;
    std::vector<UserKeyMappingEntry> entries;

    bool operator==(const HIDServiceKeyMapping&) const = default;
};

namespace UserKeyMapping {

inline constexpr std::string_view propertyKey = "UserKeyMapping";
inline constexpr std::string_view sourceKey = "HIDKeyboardModifierMappingSrc";
inline constexpr std::string_view destinationKey = "HIDKeyboardModifierMappingDst";

struct Plan {
    // The mapping to write now.
    std::vector<UserKeyMappingEntry> wanted;
    // The user's entries whose keys are taken over.
    std::vector<UserKeyMappingEntry> displaced;
    // The user's own mapping: what the property holds once the keys are given back.
    std::vector<UserKeyMappingEntry> restorable;

    bool operator==(const Plan&) const = default;
};

// The readable entries of a property value, in order; anything else is left out.
std::vector<UserKeyMappingEntry> entries(const HidProperty* property);
// The entries that do not silence a key: the user's own remaps.
std::vector<UserKeyMappingEntry> foreignEntries(const std::vector<UserKeyMappingEntry>& entries);
// One silencing entry per usage, by source ascending.
std::vector<UserKeyMappingEntry> suppressionEntries(const std::unordered_set<HIDUsage>& usages);
// The first entry of each source, in order.
std::vector<UserKeyMappingEntry> uniqueBySource(const std::vector<UserKeyMappingEntry>& entries);
Plan plan(const std::vector<UserKeyMappingEntry>& existing, const std::vector<UserKeyMappingEntry>& displaced,
          const std::unordered_set<HIDUsage>& suppressing);
HidProperty propertyValue(const std::vector<UserKeyMappingEntry>& entries);

} // namespace UserKeyMapping

} // namespace kestrune

template <> struct std::hash<kestrune::UserKeyMappingEntry> {
    std::size_t operator()(const kestrune::UserKeyMappingEntry& entry) const noexcept {
        std::size_t seed = std::hash<std::uint64_t>{}(entry.source);
        kestrune::hashCombine(seed, std::hash<std::uint64_t>{}(entry.destination));
        return seed;
    }
};

template <> struct std::hash<kestrune::HIDServiceKeyMapping> {
    std::size_t operator()(const kestrune::HIDServiceKeyMapping& mapping) const noexcept {
        std::size_t seed = std::hash<std::uint64_t>{}(mapping.registryID);
        for (const auto& entry : mapping.entries) {
            kestrune::hashCombine(seed, std::hash<kestrune::UserKeyMappingEntry>{}(entry));
        }
        return seed;
    }
};
