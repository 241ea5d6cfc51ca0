#pragma once

// Choosing which connected device is the keyboard: the line under each listed device, the listed
// device that just produced input, the listed device the configuration names, and when detecting
// the device a key press comes from is wanted at all.

#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRuntime/AppStatus.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

struct DeviceListing {
    // The vendor and product ID as four upper-case hexadecimal digits each: "3554:FA09".
    static std::string ids(std::int64_t vendorID, std::int64_t productID);
    // The trimmed manufacturer and transport, where not empty, then the IDs as "3554:FA09".
    static std::string detail(const DeviceSummary& device);
    // The first listed device with the same vendor and product ID; names are not compared.
    static std::optional<DeviceSummary> detectedDevice(const std::optional<ActiveDevice>& active,
                                                       std::span<const DeviceSummary> devices);
    static std::optional<DeviceSummary> chosenDevice(std::span<const DeviceSummary> devices,
                                                     const std::optional<DeviceIdentity>& identity);
    // Likely keyboards first, then devices with media keys, then by name as the user's locale orders
    // it (case aside), then by vendor and product ID.
    static std::vector<DeviceSummary> sorted(std::vector<DeviceSummary> devices);
};

// Detection listens to every keyboard, so it runs only while the screen that asks for a key press
// is really in front of the user.
struct DeviceDetectionConditions {
    bool isStepOnScreen = false;
    bool isWindowShowing = true;
    bool isAppActive = true;

    bool isDetectionWanted() const { return isStepOnScreen && isWindowShowing && isAppActive; }
    bool operator==(const DeviceDetectionConditions&) const = default;
};

} // namespace kestrune
