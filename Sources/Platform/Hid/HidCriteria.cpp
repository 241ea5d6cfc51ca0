/*
 * Decides whether a device's properties meet a set of numeric criteria. Usage page and usage are
 * checked first, together, against the usage pairs the device declares; each remaining criterion
 * is then compared with the property of the same key. Everything asked for must hold, so empty
 * criteria match any device.
 */
#include "Platform/Hid/HidCriteria.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrune {

namespace {

// A property that is missing or not a number gives none, which equals no number, so a criterion on
// it fails.
std::optional<std::int64_t> numberProperty(const HidProperties& properties, std::string_view key) {
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.number() == nullptr) {
        return std::nullopt;
    }
    return *found->second.number();
}

struct UsagePair {
    std::int64_t page;
    std::int64_t usage;
};

// The usages the service matches usage criteria against: the declared pairs and the primary one.
std::vector<UsagePair> declaredUsages(const HidProperties& properties) {
    std::vector<UsagePair> pairs;
    if (const auto list = properties.find(hid_key::deviceUsagePairs); list != properties.end()) {
        if (const HidProperty::List* elements = list->second.list()) {
            for (const HidProperty& element : *elements) {
                const HidProperty* page = element.field(hid_key::deviceUsagePage);
                const HidProperty* usage = element.field(hid_key::deviceUsage);
                // An element lacking either number is skipped, and the others still count.
                if (page != nullptr && usage != nullptr && page->number() && usage->number()) {
                    pairs.push_back({*page->number(), *usage->number()});
                }
            }
        }
    }
    const auto primaryPage = numberProperty(properties, hid_key::primaryUsagePage);
    const auto primaryUsage = numberProperty(properties, hid_key::primaryUsage);
    if (primaryPage && primaryUsage) {
        pairs.push_back({*primaryPage, *primaryUsage});
    }
    return pairs;
}

} // namespace

bool matchesCriteria(const HidProperties& properties, const HidMatchingCriteria& criteria) {
    const auto page = criteria.find(hid_key::deviceUsagePage);
    const auto usage = criteria.find(hid_key::deviceUsage);
    if (page != criteria.end() || usage != criteria.end()) {
        const auto usages = declaredUsages(properties);
        // One pair must meet both criteria: a device with the pairs (1, 6) and (12, 1) does not
        // match page 1 with usage 1, though both numbers occur. A criterion left out accepts any
        // value.
        const bool anyPair = std::ranges::any_of(usages, [&](const UsagePair& pair) {
            return (page == criteria.end() || pair.page == page->second) &&
                   (usage == criteria.end() || pair.usage == usage->second);
        });
        if (!anyPair) {
            return false;
        }
    }
    // The usage keys were settled above and are passed over here: compared as plain properties,
    // they would reject a device that matched through its pairs.
    return std::ranges::all_of(criteria, [&](const auto& entry) {
        const auto& [key, number] = entry;
        return key == hid_key::deviceUsagePage || key == hid_key::deviceUsage ||
               numberProperty(properties, key) == number;
    });
}

} // namespace kestrune
