#pragma once

// The one record of which keyboard the application has configured. The lighting services, the knob
// adapter and the on-demand channel read it from their own threads; the application updates it on
// every reconfiguration.

#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <mutex>
#include <optional>

namespace kestrune {

class LightingDeviceTarget {
public:
    explicit LightingDeviceTarget(std::optional<DeviceIdentity> device = std::nullopt)
        : device_(std::move(device)) {}

    void update(std::optional<DeviceIdentity> device);
    std::optional<DeviceIdentity> current() const;
    // A device is configured and it is the 2.4G receiver (whatever its name).
    bool isReceiver() const;

    // The receiver test, for a device in hand.
    static bool isReceiver(const std::optional<DeviceIdentity>& device);

private:
    mutable std::mutex mutex_;
    std::optional<DeviceIdentity> device_;
};

} // namespace kestrune
