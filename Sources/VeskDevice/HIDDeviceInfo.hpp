#pragma once

#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/Hashing.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrune {

// One connected HID device, merged over all its interfaces.
struct HIDDeviceInfo {
    std::int64_t vendorID = 0;
    std::int64_t productID = 0;
    // "" when no interface names one.
    std::string productName{};
    std::string manufacturer{};
    std::string transport{};
    // Each usage once, by page and then usage.
    std::vector<HIDUsage> usagePairs{};

    // "vendor:product" in decimal; lists identify devices by it.
    std::string id() const;
    DeviceIdentity identity() const { return {vendorID, productID, productName}; }
    // Declares the generic-desktop keyboard usage.
    bool isLikelyKeyboard() const;
    // Declares the consumer-control usage.
    bool hasConsumerControl() const;

    bool operator==(const HIDDeviceInfo&) const = default;
};

} // namespace kestrune

template <> struct std::hash<kestrune::HIDDeviceInfo> {
    std::size_t operator()(const kestrune::HIDDeviceInfo& device) const noexcept {
        std::size_t seed = std::hash<std::int64_t>{}(device.vendorID);
        kestrune::hashCombine(seed, std::hash<std::int64_t>{}(device.productID));
        kestrune::hashCombine(seed, std::hash<std::string>{}(device.productName));
        kestrune::hashCombine(seed, std::hash<std::string>{}(device.manufacturer));
        kestrune::hashCombine(seed, std::hash<std::string>{}(device.transport));
        for (const kestrune::HIDUsage& usage : device.usagePairs) {
            kestrune::hashCombine(seed, std::hash<kestrune::HIDUsage>{}(usage));
        }
        return seed;
    }
};
