#pragma once

// One HID interface of a device as the system describes it, and the rule that picks the
// receiver's vendor interface among them.

#include "VeskLighting/Failures/LightingTransportError.hpp"

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct HIDInterfaceDescription {
    struct Usage {
        int page = 0;
        int usage = 0;
        bool operator==(const Usage&) const = default;
    };

    int vendorID = 0;
    int productID = 0;
    std::string productName;
    // Orders the interfaces of the machine; the lowest comes first.
    std::optional<int> locationID;
    std::vector<Usage> usages;
    std::optional<int> maxInputReportSize;
    std::optional<int> maxOutputReportSize;

    // Some usage is on the vendor page of the lighting channel.
    bool hasVendorChannel() const;

    bool operator==(const HIDInterfaceDescription&) const = default;
};

struct VendorInterfaceSelector {
    static constexpr int usagePage = 0xFF02;

    // The position of the interface to open: of those with the wanted IDs and a vendor-page usage,
    // the one with the lowest location ID (none counts as last), the earlier one among equals.
    static std::expected<std::size_t, LightingTransportError>
    choose(const std::vector<HIDInterfaceDescription>& interfaces, int vendorID, int productID);
};

} // namespace kestrune
