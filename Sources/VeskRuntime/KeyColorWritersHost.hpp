#pragma once

// The host of the running application's key-colour writers: it answers the per-app follower, the
// time-band scheduler and the painted-colour writes from the running application's own state (the
// configuration, the status, the frontmost app, the forced scheme, the painted profile and the
// plan last written) and writes through its services, so that the colours follow with or without a
// window. It attaches itself to the three writers when it is made and takes itself away, stopping
// them, when it goes. Main loop only.

#include "VeskRuntime/KeyLights/KeyColorFollowHost.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"
#include "VeskRuntime/KeyLights/KeyLightScheduler.hpp"

namespace kestrune {

class AppRuntime;
class RuntimeServices;

class KeyColorWritersHost final : public KeyColorFollowHost,
                                  public KeyLightScheduleHost,
                                  public PaintedColorWriteHost {
public:
    using Time = KeyColorFollowClock::Time;

    // Both outlive the host.
    KeyColorWritersHost(AppRuntime& runtime, RuntimeServices& services);
    ~KeyColorWritersHost() override;
    KeyColorWritersHost(const KeyColorWritersHost&) = delete;
    KeyColorWritersHost& operator=(const KeyColorWritersHost&) = delete;

    // The follower's.
    KeyColorFollowContext followContext() const override;
    std::optional<Time> keyboardLastInputAt() const override;
    std::optional<KeyLightPlan> lastAppliedPlan() const override;
    void recordAppliedPlan(const KeyLightPlan& plan) override;
    void writeKeyColors(const KeyLightPlan& plan,
                        std::move_only_function<void(KeyLightApplyResult)> done) override;
    // The scheduler's.
    bool isSchedulingOn() const override;
    KeyLightPlan currentLightsPlan(Time at) const override;
    std::optional<Time> nextLightsChange(Time after) const override;
    void lightsScheduleDidChange() override;
    // The painted colours'.
    bool isWritingKeyColors() const override;
    void writePaintedColors(std::move_only_function<void()> done) override;
    bool paintedColorsArePending() const override;

private:
    AppRuntime& runtime_;
    RuntimeServices& services_;
};

} // namespace kestrune
