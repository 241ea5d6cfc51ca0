/*
 * Guards the configured device and the quitting flag with one mutex, so isReceiver judges both at
 * the same moment. Nothing here clears refusing_ once set.
 */
#include "VeskLightsBridge/LightingDeviceTarget.hpp"

#include "VeskLighting/Channel/LightingReceiver.hpp"

namespace kestrune {

void LightingDeviceTarget::update(std::optional<DeviceIdentity> device) {
    const std::lock_guard lock(mutex_);
    if (!refusing_) {
        device_ = std::move(device);
    }
}

void LightingDeviceTarget::refuseNewWrites() {
    const std::lock_guard lock(mutex_);
    refusing_ = true;
}

std::optional<DeviceIdentity> LightingDeviceTarget::current() const {
    const std::lock_guard lock(mutex_);
    return device_;
}

bool LightingDeviceTarget::isReceiver() const {
    const std::lock_guard lock(mutex_);
    // The static overload takes no lock; calling current() here would lock the non-recursive mutex
    // twice.
    return !refusing_ && isReceiver(device_);
}

bool LightingDeviceTarget::isReceiver(const std::optional<DeviceIdentity>& device) {
    return device && LightingReceiver::isReceiver(device->vendorID, device->productID);
}

} // namespace kestrune
