/*
 * Connects the three key-colour writers to the runtime's state and to the services. Construction
 * attaches and primes them; afterwards they call back here, and each answer is read fresh from the
 * runtime. The scheduler's changes are handed to the follower, while painted colours go through
 * the `KeyLightWriter`, whose last applied plan the follower's writes also update.
 */
#include "VeskRuntime/KeyColorWritersHost.hpp"

#include "VeskRuntime/AppRuntime.hpp"
#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

KeyColorWritersHost::KeyColorWritersHost(AppRuntime& runtime, RuntimeServices& services)
    : runtime_(runtime)
    , services_(services) {
    runtime_.keyColorWrites().setHost(this);
    KeyColorFollower& follower = runtime_.keyFollower();
    follower.setHost(this);
    // The follower starts from the present on/off state and subject name, so that its first
    // comparison is with what holds now and not with a default.
    const KeyColorFollowContext context = followContext();
    follower.setWasOn(context.isOn);
    follower.seed(context.isOn ? KeyColorFollowState::following(context.appName)
                               : KeyColorFollowState::off());
    runtime_.keyScheduler().setHost(this);
    // Needs the host already set, since the scheduler learns from it whether bands are on and when
    // they next change.
    runtime_.keyScheduler().resync();
}

KeyColorWritersHost::~KeyColorWritersHost() {
    // Their timers may outlive this body by a moment; they must find no host then.
    runtime_.cancelKeyColorWrite();
    runtime_.keyColorWrites().setHost(nullptr);
    runtime_.keyFollower().stop();
    runtime_.keyFollower().setHost(nullptr);
    runtime_.keyScheduler().stop();
    runtime_.keyScheduler().setHost(nullptr);
}

KeyColorFollowContext KeyColorWritersHost::followContext() const {
    const Configuration& current = runtime_.configuration().current();
    KeyColorFollowContext context;
    // Either source turns the follower on; `reactsToAppChange` below is narrower, so with bands
    // alone a switch of app is no reason to recolour.
    context.isOn = current.keyColorsFollowApp || current.keyLightSchedulingEnabled;
    const AppStatus& now = runtime_.status.value();
    // The services are asked only once the status allows a write at all.
    context.canWrite = now.missingPermissions().empty() && !now.isPaused && now.isDeviceConnected &&
                       services_.supportsLights() && services_.keyboardLastInputAt().has_value();
    context.appName = runtime_.keyLightSubjectName();
    context.plan = runtime_.keyLightPlan(runtime_.keyClock().now());
    context.reactsToAppChange = current.keyColorsFollowApp;
    return context;
}

std::optional<KeyColorWritersHost::Time> KeyColorWritersHost::keyboardLastInputAt() const {
    return services_.keyboardLastInputAt();
}

std::optional<KeyLightPlan> KeyColorWritersHost::lastAppliedPlan() const {
    return runtime_.keyLightWriter().lastApplied().value();
}

void KeyColorWritersHost::recordAppliedPlan(const KeyLightPlan& plan) {
    KeyLightWriter& writer = runtime_.keyLightWriter();
    // Follower writes go straight to the services, so the writer has to be told of the plan, or
    // its state would compare against an older one. A success also ends the failure it held.
    writer.setLastApplied(plan);
    writer.clearFailure();
}

void KeyColorWritersHost::writeKeyColors(const KeyLightPlan& plan,
                                         std::move_only_function<void(KeyLightApplyResult)> done) {
    // Leaves `lastApplied` alone; that is updated through `recordAppliedPlan`.
    services_.applyKeyColors(plan, std::move(done));
}

bool KeyColorWritersHost::isSchedulingOn() const {
    return runtime_.configuration().current().keyLightSchedulingEnabled;
}

KeyLightPlan KeyColorWritersHost::currentLightsPlan(Time at) const {
    return runtime_.keyLightPlan(at);
}

std::optional<KeyColorWritersHost::Time> KeyColorWritersHost::nextLightsChange(Time after) const {
    return runtime_.nextKeyLightChange(after);
}

void KeyColorWritersHost::lightsScheduleDidChange() {
    // The scheduler only keeps the time; the follower takes it from here, reading the new plan
    // through `followContext`.
    runtime_.keyFollower().scheduleDidChange();
}

bool KeyColorWritersHost::isWritingKeyColors() const {
    return runtime_.keyLightWriter().isApplying().value();
}

void KeyColorWritersHost::writePaintedColors(std::move_only_function<void()> done) {
    KeyLightWriter& writer = runtime_.keyLightWriter();
    const KeyLightPlan painted = runtime_.paintedKeyLightPlan();
    // Colours already counted as applied are not written again, and `done` does not run in that
    // case.
    if (writer.state(painted).kind() == KeyLightsStateKind::applied) {
        return;
    }
    writer.applyExactly(painted, std::move(done));
}

// Compares against the painted profile as it is now, so a change of profile or colours since the
// write was asked for is taken into account.
bool KeyColorWritersHost::paintedColorsArePending() const {
    return runtime_.keyLightWriter().state(runtime_.paintedKeyLightPlan()).kind() ==
           KeyLightsStateKind::pending;
}

} // namespace kestrune
