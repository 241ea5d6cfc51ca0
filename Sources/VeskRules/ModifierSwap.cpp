/*
 * Works out from stored keyboard mappings whether the left Command and Option keys are exchanged,
 * and which of the two a PC key then acts as. Stored JSON is first reduced to pairs of whole
 * numbers, the pairs give a status, and the status gives the modifier. Malformed input is dropped
 * along the way instead of being reported.
 */
#include "VeskRules/ModifierSwap.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// A stored value that is a whole number: an integer, or a floating number without a fraction.
std::optional<std::int64_t> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        // The JSON library counts unsigned values as integers too, and one above INT64_MAX would
        // not fit the result.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            return std::nullopt;
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        constexpr double limit = 9.2233720368547758e18; // 2^63
        // The upper bound is exclusive because 2^63 is one more than the largest int64_t, while
        // -2^63 fits exactly. The range must be checked before the cast, which is undefined for
        // values outside it. So 5.0 gives 5, and 5.5 gives none.
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit) {
            return static_cast<std::int64_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> wholeNumberMember(const Json& mapping, std::string_view key) {
    const auto found = mapping.find(key);
    if (found == mapping.end()) {
        return std::nullopt;
    }
    return wholeNumber(*found);
}

} // namespace

std::string ModifierMappingEntry::preferenceKey(const DeviceIdentity& device) {
    // The identifiers are written in decimal: vendor 10 and product 20 give a key that ends in
    // "10-20-0".
    return fmt::format("com.apple.keyboard.modifiermapping.{}-{}-0", device.vendorID, device.productID);
}

// Anything but an array gives an empty list. An element that is not an object, or lacks a whole
// number on either side, is skipped, and the others keep their order.
std::vector<ModifierMappingEntry> ModifierMappingEntry::entries(const Json& stored) {
    std::vector<ModifierMappingEntry> entries;
    if (!stored.is_array()) {
        return entries;
    }
    for (const Json& mapping : stored) {
        if (!mapping.is_object()) {
            continue;
        }
        const std::optional<std::int64_t> source = wholeNumberMember(mapping, sourceKey);
        const std::optional<std::int64_t> destination = wholeNumberMember(mapping, destinationKey);
        if (source && destination) {
            entries.push_back({*source, *destination});
        }
    }
    return entries;
}

std::string_view desktopKeyName(MacModifier modifier) {
    return modifier == MacModifier::command ? "Super" : "Alt";
}

// Both directions must be present, since a single one would leave both keys acting as the same
// modifier. Other mappings are ignored, and an empty list counts as not swapped. The result is
// never `unknown`, so a caller that could not read the mappings has to set that itself.
ModifierSwapStatus modifierSwapStatus(const std::vector<ModifierMappingEntry>& entries) {
    using Entry = ModifierMappingEntry;
    const auto has = [&](Entry entry) { return std::ranges::find(entries, entry) != entries.end(); };
    const bool commandActsAsOption = has({Entry::leftGUI, Entry::leftAlt});
    const bool optionActsAsCommand = has({Entry::leftAlt, Entry::leftGUI});
    return commandActsAsOption && optionActsAsCommand ? ModifierSwapStatus::swapped
                                                      : ModifierSwapStatus::notSwapped;
}

std::optional<MacModifier> face(ModifierSwapStatus status, PCModifierKey key) {
    if (status == ModifierSwapStatus::unknown) {
        return std::nullopt;
    }
    // The Win key acts as Command when nothing is swapped, and the other key does when the two are
    // swapped. For Win and `swapped`, the comparison is true == false, which gives Option.
    const bool actsAsCommand = (key == PCModifierKey::win) == (status == ModifierSwapStatus::notSwapped);
    return actsAsCommand ? MacModifier::command : MacModifier::option;
}

} // namespace kestrune
