#pragma once

#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/Hashing.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// What one HID device object (one interface of a physical device) says about itself. Missing
// properties read as 0 or "".
struct HIDInterfaceRecord {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    std::string productName{};
    std::string manufacturer{};
    std::string transport{};
    // In the order reported, duplicates kept.
    std::vector<HIDUsage> usagePairs{};

    bool operator==(const HIDInterfaceRecord&) const = default;
};

} // namespace kestrune

template <> struct std::hash<kestrune::HIDInterfaceRecord> {
    std::size_t operator()(const kestrune::HIDInterfaceRecord& record) const noexcept {
        std::size_t seed = std::hash<std::int64_t>{}(record.vendorID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(record.productID));
        kestrune::hashCombine(seed, std::hash<std::string>{}(record.productName));
        kestrune::hashCombine(seed, std::hash<std::string>{}(record.manufacturer));
        kestrune::hashCombine(seed, std::hash<std::string>{}(record.transport));
        for (const kestrune::HIDUsage& usage : record.usagePairs) {
            kestrune::hashCombine(seed, std::hash<kestrune::HIDUsage>{}(usage));
        }
        return seed;
    }
};
