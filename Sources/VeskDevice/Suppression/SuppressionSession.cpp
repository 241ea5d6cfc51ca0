/*
 * Keeps one keyboard's keys taken over, in step with what the caller asks. update first gives back
 * a keyboard that is no longer wanted, then accepts the applied state if it still checks out, and
 * otherwise applies the set anew. device_ and usages_ together record what is held.
 */
#include "VeskDevice/Suppression/SuppressionSession.hpp"

namespace kestrune {

namespace {

bool isSameKeyboard(const DeviceIdentity& a, const DeviceIdentity& b) {
    return a.vendorID == b.vendorID && a.productID == b.productID;
}

SuppressionFailure failureOf(const KeySuppressionError& error) {
    switch (error.kind()) {
    case KeySuppressionError::Kind::watchdogUnavailable:
        return SuppressionFailure::watchdogUnavailable(error.message());
    case KeySuppressionError::Kind::deviceNotFound:
        return SuppressionFailure::deviceNotConnected();
    case KeySuppressionError::Kind::notStored:
        return SuppressionFailure::notStored(error.message());
    case KeySuppressionError::Kind::failed:
        break;
    }
    return SuppressionFailure::refused(error.message());
}

} // namespace

bool SuppressionSession::update(const std::optional<DeviceIdentity>& device,
                                const DeviceKeySuppressor::Usages& usages) {
    const std::optional<DeviceIdentity> target = usages.empty() ? std::nullopt : device;
    if (device_ && (!target || !isSameKeyboard(*target, *device_))) {
        // Passed as a copy because giveBack takes a reference and may reset device_, where the
        // original lives.
        giveBack(DeviceIdentity(*device_));
    }
    if (!target) {
        failure_.reset();
        return usages.empty() && device.has_value();
    }
    // The target is set here, so usages is not empty; a cleared usages_ therefore cannot match and
    // forces a fresh write.
    if (device_ && usages_ == usages && suppressor_->isApplied(usages, *target)) {
        failure_.reset();
        return true;
    }
    if (auto taken = suppressor_->suppressProtected(usages, *target); taken) {
        device_ = target;
        usages_ = usages;
        failure_.reset();
        return true;
    } else {
        failure_ = failureOf(taken.error());
    }
    giveBack(*target);
    return false;
}

void SuppressionSession::release() {
    if (device_) {
        giveBack(DeviceIdentity(*device_));
    }
}

void SuppressionSession::giveBack(const DeviceIdentity& device) {
    // A keyboard that is not found counts as given back, so its watchdog is stopped too.
    if (auto cleared = suppressor_->clear(device);
        !cleared && cleared.error().kind() != KeySuppressionError::Kind::deviceNotFound) {
        // Kept for the next attempt, with the watchdog still ready to restore the mapping.
        device_ = device;
        // device_ set with no usages means a give-back is still owed, which release or a later
        // update tries again.
        usages_.clear();
        return;
    }
    suppressor_->stopCrashWatchdog();
    device_.reset();
    usages_.clear();
}

} // namespace kestrune
