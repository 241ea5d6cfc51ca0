#include "VeskRuntime/AppRuntime.hpp"

#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

AppRuntime::AppRuntime(Configuration configuration, RuntimeServices& services, KnobModeState modeState)
    : modeState(std::move(modeState))
    , configuration_(std::move(configuration), services)
    , routineRuns_(services) {}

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
