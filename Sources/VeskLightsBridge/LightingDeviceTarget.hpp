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
    // A device is configured and it is the 2.4G receiver (whatever its name), and quitting has not
    // begun. The lighting services and the knob start a write only while this holds.
    bool isReceiver() const;
    // From now on no write begins and updates are ignored; writes already under way still reach the
    // keyboard that `current()` keeps naming. For quitting.
    void refuseNewWrites();

    // The receiver test, for a device in hand.
    static bool isReceiver(const std::optional<DeviceIdentity>& device);

private:
    mutable std::mutex mutex_;
    std::optional<DeviceIdentity> device_;
    bool refusing_ = false;
};

} // namespace kestrune
