/*
 * Finds, describes and orders connected devices without keeping any state. detectedDevice and
 * chosenDevice share one search by vendor and product ID and differ only in where the IDs come
 * from; what they return is a copy, not a reference into the list.
 */
#include "VeskUI/Device/DeviceListing.hpp"

#include "Platform/Text/LocalizedOrder.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <vector>

namespace kestrune {

namespace {

std::optional<DeviceSummary> firstWithIDs(std::span<const DeviceSummary> devices, std::int64_t vendorID,
                                          std::int64_t productID) {
    // Two devices with the same pair of IDs cannot be told apart here: the one listed first wins.
    const auto found = std::ranges::find_if(devices, [&](const DeviceSummary& device) {
        return device.vendorID == vendorID && device.productID == productID;
    });
    return found == devices.end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::string DeviceListing::ids(std::int64_t vendorID, std::int64_t productID) {
    // Short values are padded with zeros, so 0x5AC is written as "05AC".
    return fmt::format("{:04X}:{:04X}", vendorID, productID);
}

std::string DeviceListing::detail(const DeviceSummary& device) {
    std::vector<std::string> parts;
    for (const std::string& part : {device.manufacturer, device.transport}) {
        if (std::string trimmed(text::trimmed(part)); !trimmed.empty()) {
            parts.push_back(std::move(trimmed));
        }
    }
    // The IDs are added unconditionally, so a device with blank manufacturer and transport still
    // gets a line, with no stray separator.
    parts.push_back(ids(device.vendorID, device.productID));
    return fmt::format("{}", fmt::join(parts, " · "));
}

std::optional<DeviceSummary> DeviceListing::detectedDevice(const std::optional<ActiveDevice>& active,
                                                           std::span<const DeviceSummary> devices) {
    return active ? firstWithIDs(devices, active->vendorID, active->productID) : std::nullopt;
}

std::optional<DeviceSummary> DeviceListing::chosenDevice(std::span<const DeviceSummary> devices,
                                                         const std::optional<DeviceIdentity>& identity) {
    return identity ? firstWithIDs(devices, identity->vendorID, identity->productID) : std::nullopt;
}

std::vector<DeviceSummary> DeviceListing::sorted(std::vector<DeviceSummary> devices) {
    const LocalizedOrder names;
    // Each key counts only when those before it tie. Devices equal in every key keep the order
    // they came in, as the sort is stable.
    std::ranges::stable_sort(devices, [&names](const DeviceSummary& a, const DeviceSummary& b) {
        if (a.isLikelyKeyboard != b.isLikelyKeyboard) {
            return a.isLikelyKeyboard;
        }
        if (a.hasConsumerControl != b.hasConsumerControl) {
            return a.hasConsumerControl;
        }
        if (const std::weak_ordering byName = names.compare(a.name, b.name); byName != 0) {
            return byName < 0;
        }
        // Names the locale ranks as equal fall back to the IDs, vendor first.
        return std::pair(a.vendorID, a.productID) < std::pair(b.vendorID, b.productID);
    });
    return devices;
}

} // namespace kestrune
