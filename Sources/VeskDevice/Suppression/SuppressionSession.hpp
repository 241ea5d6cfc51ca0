#pragma once

// What the application calls to take keys over: on every reconfigure with the keyboard and the
// usages profiles bind, when it quits, and after the machine wakes. It remembers what is applied,
// trusts a check while the check holds, gives a keyboard back before taking another, and turns
// failures into one `SuppressionFailure`. After any failure the keyboard is given back.
//
// Main loop only.

#include "VeskDevice/Suppression/DeviceKeySuppressor.hpp"
#include "VeskDevice/Suppression/SuppressionFailure.hpp"

#include <optional>

namespace kestrune {

class SuppressionSession {
public:
    explicit SuppressionSession(std::unique_ptr<DeviceKeySuppressor> suppressor)
        : suppressor_(std::move(suppressor)) {}

    // True when exactly `usages` are silenced on `device` (or the set is empty and a device was
    // given); false otherwise, with the reason in `failure()`.
    bool update(const std::optional<DeviceIdentity>& device, const DeviceKeySuppressor::Usages& usages);
    // Gives the keys back on the held keyboard, if any.
    void release();
    // Forgets the applied set, so that the next update plans and writes again.
    void invalidate() { usages_.clear(); }

    const std::optional<SuppressionFailure>& failure() const { return failure_; }
    const std::optional<DeviceIdentity>& heldDevice() const { return device_; }
    DeviceKeySuppressor& suppressor() { return *suppressor_; }

private:
    void giveBack(const DeviceIdentity& device);

    std::unique_ptr<DeviceKeySuppressor> suppressor_;
    std::optional<DeviceIdentity> device_;
    DeviceKeySuppressor::Usages usages_;
    std::optional<SuppressionFailure> failure_;
};

} // namespace kestrune
