/*
 * Turns a keyboard's mapping property into entries, plans a new mapping, and turns entries back
 * into a property value. plan is built from the smaller functions: it filters out silencing
 * entries, joins in the ones displaced earlier, drops repeated sources and then adds the new
 * silencing entries. The functions keep no state, so the caller must hand the displaced entries of
 * one plan to the next.
 */
#include "VeskDevice/Suppression/UserKeyMapping.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace kestrune::UserKeyMapping {

namespace {

std::optional<std::uint64_t> unsignedNumber(const HidProperty* property) {
    if (property == nullptr || property->number() == nullptr) {
        return std::nullopt;
    }
    // The service keeps these as unsigned 64-bit numbers; the bag holds their bits.
    return static_cast<std::uint64_t>(*property->number());
}

} // namespace

std::vector<UserKeyMappingEntry> entries(const HidProperty* property) {
    std::vector<UserKeyMappingEntry> result;
    const HidProperty::List* elements = property != nullptr ? property->list() : nullptr;
    if (elements == nullptr) {
        return result;
    }
    for (const HidProperty& element : *elements) {
        const auto source = unsignedNumber(element.field(sourceKey));
        const auto destination = unsignedNumber(element.field(destinationKey));
        // An element lacking either number is skipped whole; a missing destination must not be
        // read as 0, which would silence the key.
        if (source && destination) {
            result.push_back({*source, *destination});
        }
    }
    return result;
}

std::vector<UserKeyMappingEntry> foreignEntries(const std::vector<UserKeyMappingEntry>& entries) {
    std::vector<UserKeyMappingEntry> result;
    std::ranges::copy_if(entries, std::back_inserter(result),
                         [](const UserKeyMappingEntry& entry) { return !entry.isSuppression(); });
    return result;
}

std::vector<UserKeyMappingEntry> suppressionEntries(const std::unordered_set<HIDUsage>& usages) {
    std::vector<UserKeyMappingEntry> result;
    for (const HIDUsage& usage : usages) {
        result.push_back({UserKeyMappingEntry::pack(usage), 0});
    }
    // The set's iteration order is unspecified; sorting makes equal sets give equal lists, so
    // plans can be compared with ==.
    std::ranges::sort(result, {}, &UserKeyMappingEntry::source);
    return result;
}

std::vector<UserKeyMappingEntry> uniqueBySource(const std::vector<UserKeyMappingEntry>& entries) {
    std::vector<UserKeyMappingEntry> result;
    std::unordered_set<std::uint64_t> seen;
    for (const UserKeyMappingEntry& entry : entries) {
        if (seen.insert(entry.source).second) {
            result.push_back(entry);
        }
    }
    return result;
}

// With A to B and C to 0 existing, D to E displaced earlier, and A and D to suppress, merged is A
// to B, D to E. Both become displaced and restorable, and wanted is A to 0, D to 0. If only D is
// suppressed next time, A to B returns to wanted.
Plan plan(const std::vector<UserKeyMappingEntry>& existing, const std::vector<UserKeyMappingEntry>& displaced,
          const std::unordered_set<HIDUsage>& suppressing) {
    std::unordered_set<std::uint64_t> taken;
    for (const HIDUsage& usage : suppressing) {
        taken.insert(UserKeyMappingEntry::pack(usage));
    }
    // Silencing entries must go before the merge: an earlier A to 0 would otherwise come first for
    // its source and hide the displaced A to B. Existing entries precede displaced ones, so a
    // remap now on the keyboard wins over a remembered one.
    std::vector<UserKeyMappingEntry> candidates = foreignEntries(existing);
    candidates.insert(candidates.end(), displaced.begin(), displaced.end());
    const std::vector<UserKeyMappingEntry> merged = uniqueBySource(candidates);

    Plan result;
    for (const UserKeyMappingEntry& entry : merged) {
        (taken.contains(entry.source) ? result.displaced : result.wanted).push_back(entry);
    }
    const auto silenced = suppressionEntries(suppressing);
    result.wanted.insert(result.wanted.end(), silenced.begin(), silenced.end());
    result.restorable = merged;
    return result;
}

// The casts to signed keep all 64 bits, and unsignedNumber undoes them when the value is read
// back.
HidProperty propertyValue(const std::vector<UserKeyMappingEntry>& entries) {
    HidProperty::List list;
    for (const UserKeyMappingEntry& entry : entries) {
        list.emplace_back(HidProperty::Dictionary{
            {std::string(sourceKey), static_cast<std::int64_t>(entry.source)},
            {std::string(destinationKey), static_cast<std::int64_t>(entry.destination)}});
    }
    return list;
}

} // namespace kestrune::UserKeyMapping
