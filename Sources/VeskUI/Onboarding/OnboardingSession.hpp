#pragma once

// One run of the first-run onboarding, for as long as its screen stands: the step it is at, the
// devices last listed and the keyboard that detection found. The steps' views come and go as the
// user moves between them; what was chosen or found stays here, so that going back and on again
// loses none of it. Main loop only.

#include "VeskUI/Onboarding/OnboardingFlow.hpp"

#include <optional>
#include <vector>

namespace kestrune {

class OnboardingSession {
public:
    explicit OnboardingSession(OnboardingStep initial);

    const OnboardingStep& step() const { return step_; }
    // To the step after or before; false at either end, where it stays.
    bool moveForward();
    bool moveBack();

    // The connected devices as last listed, in the list's order; empty until the first listing.
    const std::vector<DeviceSummary>& devices() const { return devices_; }
    // A fresh listing, sorted; false when it is the one kept. A found keyboard that is no longer
    // listed is forgotten: plugged in again, it has to be found again.
    bool list(std::vector<DeviceSummary> connected);

    // The device the last key press came from while detection ran.
    const std::optional<ActiveDevice>& foundDevice() const { return found_; }
    // Detection saw a key press; false when it came from the device found already.
    bool noteDetection(const ActiveDevice& active);
    // Detection stopped. Only while the keyboard's step is current is what it found forgotten (the
    // window minimised, covered or closed, another application in front): leaving the step for
    // another one keeps it. False when nothing was forgotten.
    bool detectionStopped();
    // Without the listen permission nothing can be detected, and what was found is forgotten.
    bool followStatus(const AppStatus& status);

    // The listed device that was found, if it is listed.
    std::optional<DeviceSummary> detectedDevice() const;
    // What the keyboard's step offers, with the keyboard the configuration names.
    OnboardingDeviceChoice deviceChoice(const std::optional<DeviceIdentity>& configured) const;

private:
    bool forgetFound();

    OnboardingStep step_;
    std::vector<DeviceSummary> devices_;
    std::optional<ActiveDevice> found_;
};

} // namespace kestrune
