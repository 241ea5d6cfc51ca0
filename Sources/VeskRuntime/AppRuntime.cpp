/*
 * Answers questions about the running application from its observables and the current
 * configuration, worked out on each call, and passes state changes on to the key-colour writers.
 * New state is stored first and announced afterwards, because the follower and the scheduler read
 * it back through their host from this same object. Two colour plans meet here: the one decided by
 * rules (time bands, a forced scheme, the app in front) and the painted profile's own. Problems
 * from loading and from routines end in the single `failureNotice`, where a later one replaces an
 * earlier one.
 */
#include "VeskRuntime/AppRuntime.hpp"

#include "VeskRules/AppNamePolicy.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRules/Routines/RoutineReport.hpp"
#include "VeskRuntime/InstalledAppNaming.hpp"
#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

// Members are initialised in the order of their declaration: `paintedProfileID` reads the global
// profile's id while `configuration` is still whole, and only later does `configuration_` move
// from it. `keyColorWrites_` must likewise stay declared ahead of the follower that is given it.
AppRuntime::AppRuntime(Configuration configuration, RuntimeServices& services, KeyColorFollowClock& keyClock,
                       const Calendar& calendar, KnobModeState modeState)
    : modeState(std::move(modeState))
    , paintedProfileID(configuration.globalProfile().id)
    , services_(services)
    , keyClock_(keyClock)
    , calendar_(calendar)
    , configuration_(std::move(configuration), services)
    , routineRuns_(services)
    , keyColorWrites_(keyClock)
    , keyFollower_(keyClock, keyColorWrites_)
    , keyScheduler_(keyClock)
    , keyLightWriter_(services, keyClock) {}

void AppRuntime::startKeyColorWriters() {
    // A second `emplace` would destroy the attached host, stopping the writers, and seed the
    // follower afresh; the guard keeps a repeated call harmless to them.
    if (!keyColorWritersHost_) {
        keyColorWritersHost_.emplace(*this, services_);
    }
}

void AppRuntime::configurationDidChange() {
    keyFollower_.configurationDidChange();
    keyScheduler_.resync();
}

void AppRuntime::applyConfiguration(const LiveConfiguration::Change& change) {
    if (configuration_.apply(change)) {
        configurationDidChange();
    }
}

void AppRuntime::togglePaused() {
    status.modify([](AppStatus& current) { current.isPaused = !current.isPaused; });
    // Reads the flag back after the toggle, so the services get the new state: from running, they
    // are told true.
    services_.setPaused(status.value().isPaused);
}

KeyLightPlan AppRuntime::keyLightPlan(KeyColorFollowClock::Time at) const {
    // The plan itself honours whether colours follow the app.
    return KeyLightPlan::effective(configuration_.current(), bundleIDOf(frontmostApp.value()), at,
                                   manualKeyLightOverride.value(), calendar_);
}

std::optional<std::string> AppRuntime::keyColorsFrontmostBundleID() const {
    // With following off the app in front is withheld, so the resolver calls below cannot let it
    // influence the scheme.
    if (!configuration_.current().keyColorsFollowApp) {
        return std::nullopt;
    }
    return bundleIDOf(frontmostApp.value());
}

EffectiveKeyLights AppRuntime::effectiveKeyLights() const {
    return KeyLightResolver::effectiveScheme(configuration_.current(), keyColorsFrontmostBundleID(),
                                             keyClock_.now(), manualKeyLightOverride.value(), calendar_);
}

std::optional<KeyColorFollowClock::Time>
AppRuntime::nextKeyLightChange(KeyColorFollowClock::Time after) const {
    return KeyLightResolver::nextEffectiveChange(configuration_.current(), keyColorsFrontmostBundleID(),
                                                 after, manualKeyLightOverride.value(), calendar_);
}

std::optional<std::string> AppRuntime::keyLightSubjectName() const {
    // Bands may be on with no scheme in force at this moment; the lookup then falls through to the
    // app's name.
    if (isKeyLightScheduleInUse()) {
        if (std::optional<KeyLightScheme> scheme = effectiveKeyLights().scheme) {
            return scheme->name;
        }
    }
    if (configuration_.current().keyColorsFollowApp && frontmostApp.value()) {
        return frontmostApp.value()->name;
    }
    return std::nullopt;
}

bool AppRuntime::isKeyLightScheduleInUse() const {
    return configuration_.current().keyLightSchedulingEnabled || manualKeyLightOverride.value().has_value();
}

KeyLightPlan AppRuntime::explicitKeyLightPlan() const {
    const Configuration& current = configuration_.current();
    // When either rule source is on, the plan is that of the present instant; the painted profile
    // counts only when colours do not follow the app, bands are off and nothing is forced.
    if (current.keyColorsFollowApp || isKeyLightScheduleInUse()) {
        return keyLightPlan(keyClock_.now());
    }
    return KeyLightPlan::shown(current, paintedProfileID.value());
}

KeyLightPlan AppRuntime::paintedKeyLightPlan() const {
    return KeyLightPlan::shown(configuration_.current(), paintedProfileID.value());
}

void AppRuntime::applyKeyColors(KeyLightWriter::Done done) {
    keyLightWriter_.apply(explicitKeyLightPlan(), std::move(done));
}

void AppRuntime::forceKeyLightScheme(const Uuid& schemeID) {
    const Configuration& current = configuration_.current();
    // An id the configuration no longer holds must not become an override, since it would switch
    // `isKeyLightScheduleInUse` on without a scheme to show.
    if (keyLightScheme(current, schemeID) == nullptr) {
        return;
    }
    KeyLightManualOverride forced{schemeID, std::nullopt};
    if (current.keyLightSchedulingEnabled) {
        // The expiry is asked for with no override passed, so a scheme already forced cannot
        // affect it. If the colours would next change by themselves at 18:00, a scheme forced at
        // 10:00 expires at 18:00. With bands off it has no expiry.
        forced.expiresAt = KeyLightResolver::nextEffectiveChange(current, keyColorsFrontmostBundleID(),
                                                                 keyClock_.now(), std::nullopt, calendar_);
    }
    // Stored before the scheduler and the follower are told, as both the next change and the plan
    // are computed from this value.
    manualKeyLightOverride.set(forced);
    keyScheduler_.manualOverrideDidChange();
    // The same condition makes the follower count as on in `followContext`; when it is off, the
    // write has to be made directly.
    if (current.keyColorsFollowApp || current.keyLightSchedulingEnabled) {
        keyFollower_.scheduleDidChange();
    } else {
        applyKeyColors();
    }
}

void AppRuntime::releaseForcedKeyLightScheme() {
    if (!manualKeyLightOverride.value()) {
        return;
    }
    clearForcedKeyLightScheme();
    const Configuration& current = configuration_.current();
    // With both off nothing is written here; only the override is gone.
    if (current.keyColorsFollowApp || current.keyLightSchedulingEnabled) {
        keyFollower_.scheduleDidChange();
    }
}

void AppRuntime::clearForcedKeyLightScheme() {
    // `set` reports whether the value changed, so the scheduler is not disturbed when nothing was
    // forced.
    if (manualKeyLightOverride.set(std::nullopt)) {
        keyScheduler_.manualOverrideDidChange();
    }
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
    // The mode is looked up by the profile that owns the rotation as well as by the rotation
    // itself, so both must be present.
    const ResolvedBindings live = liveBindings();
    const std::optional<Uuid> owner = live.rotationOwner();
    if (!live.rotation || !owner) {
        return std::nullopt;
    }
    return modeState.value().currentMode(live.rotation->value, *owner);
}

std::optional<BatteryAlertLevel> AppRuntime::batteryAlert(std::chrono::system_clock::time_point now) const {
    const std::optional<BatteryReading> reading = battery.value().reading();
    if (!reading) {
        return std::nullopt;
    }
    return BatteryRules::alertLevel(*reading, now);
}

std::optional<std::string> AppRuntime::failureMessage() const {
    if (!failureNotice.value()) {
        return std::nullopt;
    }
    return failureNotice.value()->message;
}

void AppRuntime::setFailureMessage(const std::optional<std::string>& message) {
    if (!message) {
        // Clears a lasting notice as well as a passing one.
        failureNotice.set(std::nullopt);
        return;
    }
    failureNotice.set(FailureNotice::passing(*message));
}

void AppRuntime::reportLastingFailure(const std::string& message) {
    failureNotice.set(FailureNotice::lasting(message));
}

void AppRuntime::dismissFailure() {
    failureNotice.set(std::nullopt);
}

void AppRuntime::reportLoad(const ConfigurationLoadOutcome& outcome) {
    // The problem is stored first because `refreshRestorableBackup` reads it to decide whether to
    // look for a backup.
    configurationProblem.set(outcome.problem());
    refreshRestorableBackup();
    if (const auto* loaded = outcome.as<ConfigurationLoadOutcome::Loaded>();
        loaded != nullptr && !loaded->report.ignoredItems.empty()) {
        setFailureMessage(
            "Alguns itens da configuração não foram reconhecidos e foram ignorados. Guardei uma "
            "cópia do arquivo anterior.");
    }
}

void AppRuntime::refreshRestorableBackup() {
    // Without a problem the services are not asked and an earlier offer is withdrawn.
    restorableBackup.set(configurationProblem.value() ? services_.newestRestorableBackup() : std::nullopt);
}

bool AppRuntime::refreshAppNames() {
    if (configurationProblem.value()) {
        return false;
    }
    const AppNamePolicy policy = installedAppNaming(services_, true);
    // Applied to `configuration_` directly rather than through `applyConfiguration`, so the
    // key-colour writers are not told of a change of names. The policy refers to the services and
    // is used only within this call.
    return configuration_.apply([&](const Configuration& current) { return naming(current, policy); });
}

void AppRuntime::routineDidFinish(const RoutineReport& report) {
    // The run is recorded before the early return, so cancelled and successful runs are stored
    // too; a cancelled run with two failures still raises no notice.
    routineRuns_.finish(report);
    if (report.wasCancelled || report.failureCount() == 0) {
        return;
    }
    setFailureMessage(report.summary());
}

} // namespace kestrune
