/*
 * Folds interface records into one device per vendor and product pair and sorts the result for
 * display. merge groups pointers to the records by key, mergedDevice reduces each group to one
 * device, and a final sort compares names first and IDs second. No step depends on the order of
 * the records, so the same set gives the same list.
 */
#include "VeskDevice/HIDDeviceMerger.hpp"

#include "Platform/Text/LocalizedOrder.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <compare>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kestrune::HIDDeviceMerger {

namespace {

// The least of the texts once trimmed, ignoring the empty ones, in code-point order of their
// canonical composition; ties between texts that compose alike fall to their bytes, so that the
// listing order never decides.
std::string leastText(const std::vector<const HIDInterfaceRecord*>& group,
                      std::string HIDInterfaceRecord::* field) {
    // Stays unset until a non-empty text turns up, so a group without one yields "". The texts "
    // Keys ", "" and "Board" give "Board".
    std::optional<std::pair<std::string, std::string>> least; // (composed, trimmed)
    for (const HIDInterfaceRecord* record : group) {
        std::string trimmed = text::trimmed(record->*field);
        if (trimmed.empty()) {
            continue;
        }
        // The composed form comes first, so it decides the comparison; it is computed before the
        // trimmed text is moved from.
        std::pair candidate{text::nfc(trimmed), std::move(trimmed)};
        if (!least || candidate < *least) {
            least = std::move(candidate);
        }
    }
    return least ? least->second : std::string();
}

HIDDeviceInfo mergedDevice(std::pair<std::int64_t, std::int64_t> key,
                           const std::vector<const HIDInterfaceRecord*>& group) {
    // The set drops usages that several interfaces share and puts the rest in order.
    std::set<HIDUsage> usages;
    for (const HIDInterfaceRecord* record : group) {
        usages.insert(record->usagePairs.begin(), record->usagePairs.end());
    }
    // Each text is picked on its own, so name and manufacturer may come from different interfaces.
    return {
        .vendorID = key.first,
        .productID = key.second,
        .productName = leastText(group, &HIDInterfaceRecord::productName),
        .manufacturer = leastText(group, &HIDInterfaceRecord::manufacturer),
        .transport = leastText(group, &HIDInterfaceRecord::transport),
        .usagePairs = {usages.begin(), usages.end()},
    };
}

} // namespace

std::vector<HIDDeviceInfo> merge(const std::vector<HIDInterfaceRecord>& records) {
    // The groups hold pointers into records, which therefore has to stay unchanged until the
    // devices are built.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<const HIDInterfaceRecord*>> groups;
    for (const HIDInterfaceRecord& record : records) {
        groups[{record.vendorID, record.productID}].push_back(&record);
    }

    std::vector<HIDDeviceInfo> devices;
    devices.reserve(groups.size());
    for (const auto& [key, group] : groups) {
        devices.push_back(mergedDevice(key, group));
    }

    const LocalizedOrder names;
    std::ranges::sort(devices, [&names](const HIDDeviceInfo& a, const HIDDeviceInfo& b) {
        if (const auto order = names.compare(a.productName, b.productName); order != 0) {
            return order < 0;
        }
        // No two devices share this pair, so the order is total and the unstable sort can't swap
        // equal names.
        return std::pair(a.vendorID, a.productID) < std::pair(b.vendorID, b.productID);
    });
    return devices;
}

} // namespace kestrune::HIDDeviceMerger
