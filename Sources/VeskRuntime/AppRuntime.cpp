#include "VeskRuntime/AppRuntime.hpp"

#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

AppRuntime::AppRuntime(Configuration configuration, RuntimeServices& services, KeyColorFollowClock& keyClock,
                       const Calendar& calendar, KnobModeState modeState)
    : modeState(std::move(modeState))
    , paintedProfileID(configuration.globalProfile().id)
    , keyClock_(keyClock)
    , calendar_(calendar)
    , configuration_(std::move(configuration), services)
    , routineRuns_(services)
    , keyColorWrites_(keyClock)
    , keyFollower_(keyClock, keyColorWrites_)
    , keyScheduler_(keyClock) {}

KeyLightPlan AppRuntime::keyLightPlan(KeyColorFollowClock::Time at) const {
    // The plan itself honours whether colours follow the app.
    return KeyLightPlan::effective(configuration_.current(), bundleIDOf(frontmostApp.value()), at,
                                   manualKeyLightOverride.value(), calendar_);
}

bool AppRuntime::isKeyLightScheduleInUse() const {
    return configuration_.current().keyLightSchedulingEnabled || manualKeyLightOverride.value().has_value();
}

KeyLightPlan AppRuntime::explicitKeyLightPlan() const {
    const Configuration& current = configuration_.current();
    if (current.keyColorsFollowApp || isKeyLightScheduleInUse()) {
        return keyLightPlan(keyClock_.now());
    }
    return KeyLightPlan::shown(current, paintedProfileID.value());
}

void AppRuntime::frontmostAppDidChangeForKeyColors(const std::optional<AppReference>& app) {
    keyFollower_.frontmostAppDidChange(app);
    keyScheduler_.frontmostAppDidChange();
}

ResolvedBindings AppRuntime::liveBindings() const {
    std::optional<std::string> frontmost;
    if (frontmostApp.value()) {
        frontmost = frontmostApp.value()->bundleID;
    }
    return ProfileResolver::resolve(configuration_.current(), frontmost);
}

std::optional<KnobMode> AppRuntime::currentKnobMode() const {
    const ResolvedBindings live = liveBindings();
    const std::optional<Uuid> owner = live.rotationOwner();
    if (!live.rotation || !owner) {
        return std::nullopt;
    }
    return modeState.value().currentMode(live.rotation->value, *owner);
}

} // namespace kestrune
