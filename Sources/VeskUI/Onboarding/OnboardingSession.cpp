/*
 * Keeps the onboarding's state and tells its caller through each changing method's bool whether
 * anything really changed, so that a view redraws only then. Steps come from OnboardingFlow and
 * device matching from DeviceListing. The found keyboard is dropped by one private method, which a
 * changed listing, stopped detection and a lost permission share.
 */
#include "VeskUI/Onboarding/OnboardingSession.hpp"

#include "VeskUI/Device/DeviceListing.hpp"

namespace kestrune {

OnboardingSession::OnboardingSession(OnboardingStep initial)
    : step_(initial) {}

bool OnboardingSession::moveForward() {
    const std::optional<OnboardingStep> next = OnboardingFlow::next(step_);
    if (!next) {
        return false;
    }
    step_ = *next;
    return true;
}

bool OnboardingSession::moveBack() {
    const std::optional<OnboardingStep> previous = OnboardingFlow::previous(step_);
    if (!previous) {
        return false;
    }
    step_ = *previous;
    return true;
}

bool OnboardingSession::list(std::vector<DeviceSummary> connected) {
    std::vector<DeviceSummary> sorted = DeviceListing::sorted(std::move(connected));
    if (sorted == devices_) {
        return false;
    }
    // Stored before the check below, because detectedDevice() looks the found keyboard up in
    // devices_ and has to see the new listing.
    devices_ = std::move(sorted);
    if (!detectedDevice()) {
        forgetFound();
    }
    return true;
}

bool OnboardingSession::noteDetection(const ActiveDevice& active) {
    if (found_ == active) {
        return false;
    }
    found_ = active;
    return true;
}

bool OnboardingSession::detectionStopped() {
    // On any other step the left side is false, so forgetFound() never runs and found_ stays.
    return step_.kind() == OnboardingStep::Kind::device && forgetFound();
}

bool OnboardingSession::followStatus(const AppStatus& status) {
    return status.inputMonitoring != PermissionStatus::granted && forgetFound();
}

std::optional<DeviceSummary> OnboardingSession::detectedDevice() const {
    return DeviceListing::detectedDevice(found_, devices_);
}

OnboardingDeviceChoice
OnboardingSession::deviceChoice(const std::optional<DeviceIdentity>& configured) const {
    return OnboardingDeviceChoice::of(devices_, configured, found_);
}

bool OnboardingSession::forgetFound() {
    if (!found_) {
        return false;
    }
    found_.reset();
    return true;
}

} // namespace kestrune
