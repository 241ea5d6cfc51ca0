#pragma once

// What the onboarding's steps read and change: the running application's status, which a step
// asks the services to refresh on the main loop while it is shown; the keyboard's façade (the
// configuration, the devices connected, the one chosen and the one seen typing); and the
// settings' façade, which completes the onboarding. Everything it names outlives the steps.

#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/AppStatus.hpp"

namespace kestrune {

class DeviceStore;
class Executor;
class SettingsStore;

struct OnboardingAccess {
    const Observable<AppStatus>& status;
    DeviceStore& device;
    SettingsStore& settings;
    Executor& mainLoop;
};

} // namespace kestrune
