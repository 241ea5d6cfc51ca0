/*
 * Forwards each question and command to the AppRuntime it was given and stores no value itself.
 * The observables are the runtime's own, returned by reference, so subscribers hear its changes
 * directly. The bindings, the knob mode and the battery alert come back as plain values instead,
 * and a caller has to ask again to see them change.
 */
#include "VeskUI/MenuBar/MenuBarLiveState.hpp"

#include "VeskRules/Knob/KnobMode.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRuntime/AppRuntime.hpp"

namespace kestrune {

MenuBarLiveState::MenuBarLiveState(AppRuntime& runtime)
    : runtime_(runtime) {}

const Observable<AppStatus>& MenuBarLiveState::status() const {
    return runtime_.status;
}

const Observable<std::optional<FailureNotice>>& MenuBarLiveState::failureNotice() const {
    return runtime_.failureNotice;
}

const Observable<std::optional<ConfigurationLoadProblem>>& MenuBarLiveState::configurationProblem() const {
    return runtime_.configurationProblem;
}

const Observable<KeyboardBatteryStatus>& MenuBarLiveState::battery() const {
    return runtime_.battery;
}

const Observable<Configuration>& MenuBarLiveState::configuration() const {
    return runtime_.configuration().observed();
}

const Observable<std::optional<AppReference>>& MenuBarLiveState::frontmostApp() const {
    return runtime_.frontmostApp;
}

const Observable<KnobModeState>& MenuBarLiveState::modeState() const {
    return runtime_.modeState;
}

const Observable<std::optional<KeyLightManualOverride>>& MenuBarLiveState::forcedScheme() const {
    // The same observable under another name: the scheme forced by hand is the runtime's manual
    // override.
    return runtime_.manualKeyLightOverride;
}

const Observable<KeyColorFollowState>& MenuBarLiveState::keyFollowState() const {
    return runtime_.keyFollower().state();
}

ResolvedBindings MenuBarLiveState::liveBindings() const {
    return runtime_.liveBindings();
}

std::optional<KnobMode> MenuBarLiveState::currentKnobMode() const {
    return runtime_.currentKnobMode();
}

std::optional<BatteryAlertLevel> MenuBarLiveState::batteryAlert(Instant now) const {
    // The time comes from the caller, so a warning lapses on display only when someone asks again
    // with a later one.
    return runtime_.batteryAlert(now);
}

void MenuBarLiveState::togglePaused() {
    runtime_.togglePaused();
}

void MenuBarLiveState::dismissFailure() {
    runtime_.dismissFailure();
}

} // namespace kestrune
