#pragma once

// The running application's state, apart from any window: what the key path, the lights and the
// routines read and keep current whether or not the window was ever shown, the key colours'
// writers with their timing and their host, and the one failure the user is told of, which the window's
// notice area shows and the tray may show without a window. The window's store observes it and forwards its
// edits to it. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/KeyColorWritersHost.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollower.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"
#include "VeskRuntime/KeyLights/KeyLightScheduler.hpp"
#include "VeskRuntime/KeyLights/KeyLightWriter.hpp"
#include "VeskRuntime/LiveConfiguration.hpp"
#include "VeskRuntime/RoutineRunStore.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrune {

class Calendar;
class RuntimeServices;
struct KnobMode;
struct ResolvedBindings;
struct RoutineReport;

class AppRuntime {
public:
    // `modeState`: the knob's modes as they were left. The key colours keep time with `keyClock` and
    // read weekly time bands in `calendar`; both outlive the runtime.
    AppRuntime(Configuration configuration, RuntimeServices& services, KeyColorFollowClock& keyClock,
               const Calendar& calendar, KnobModeState modeState = {});
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    LiveConfiguration& configuration() { return configuration_; }
    const LiveConfiguration& configuration() const { return configuration_; }

    // What the coordinator keeps current: the app in front, the mode each knob rotation is in, the
    // permissions, connection and pause, the device seen typing while detection runs, and the
    // keyboard's battery as its monitor last read it.
    Observable<std::optional<AppReference>> frontmostApp;
    Observable<KnobModeState> modeState;
    Observable<AppStatus> status;
    Observable<std::optional<ActiveDevice>> lastActiveDevice;
    Observable<KeyboardBatteryStatus> battery{KeyboardBatteryStatus::noReading()};
    // The one failure the user is told of.
    Observable<std::optional<FailureNotice>> failureNotice;
    // Why the configuration file could not be used at start-up, and the backup offered then.
    Observable<std::optional<ConfigurationLoadProblem>> configurationProblem;
    Observable<std::optional<RestorableBackup>> restorableBackup;
    // A colour scheme forced by hand.
    Observable<std::optional<KeyLightManualOverride>> manualKeyLightOverride;
    // The profile whose painted colours go to the keyboard: the one the window shows, at first the
    // global profile.
    Observable<Uuid> paintedProfileID;

    // The routine that runs, and how the last run went.
    RoutineRunStore& routineRuns() { return routineRuns_; }
    const RoutineRunStore& routineRuns() const { return routineRuns_; }

    // The key colours' writers: the timing of every key-colour write, the per-app follower, the
    // time-band scheduler, and the writer of the colours asked for by hand, which remembers the
    // plan last written.
    KeyColorWriteScheduler& keyColorWrites() { return keyColorWrites_; }
    KeyColorFollower& keyFollower() { return keyFollower_; }
    KeyLightScheduler& keyScheduler() { return keyScheduler_; }
    KeyLightWriter& keyLightWriter() { return keyLightWriter_; }
    const KeyLightWriter& keyLightWriter() const { return keyLightWriter_; }
    KeyColorFollowClock& keyClock() const { return keyClock_; }
    // The writers start answering to this state and writing through the services: once, before
    // the first frontmost app is told to them; again it does nothing. Until then they do nothing.
    void startKeyColorWriters();
    // After a change to the configuration that the application applied: the writers hear of it.
    void configurationDidChange();
    // Changes the configuration as the application does: stored and saved when the result differs,
    // and then the writers hear of it.
    void applyConfiguration(const LiveConfiguration::Change& change);
    // Pauses the keys' functions, or resumes them, and tells the services.
    void togglePaused();
    // The colours in force at `at`: time bands, a forced scheme and the frontmost app's colours
    // decide, each as far as it is on.
    KeyLightPlan keyLightPlan(KeyColorFollowClock::Time at) const;
    // The scheme in force now and who decides it.
    EffectiveKeyLights effectiveKeyLights() const;
    // The next instant after `after` at which the colours in force change by themselves.
    std::optional<KeyColorFollowClock::Time> nextKeyLightChange(KeyColorFollowClock::Time after) const;
    // Time bands are on, or a scheme is forced.
    bool isKeyLightScheduleInUse() const;
    // The scheme in force while bands or a forced scheme decide, else the frontmost app's name
    // while colours follow it.
    std::optional<std::string> keyLightSubjectName() const;
    // The frontmost app as the key colours see it: only while they follow the app.
    std::optional<std::string> keyColorsFrontmostBundleID() const;
    // What a write of key colours asked for by hand writes: the colours in force now while rules
    // choose them, else the painted profile's own.
    KeyLightPlan explicitKeyLightPlan() const;
    // The colours the painted profile shows, which painting writes.
    KeyLightPlan paintedKeyLightPlan() const;
    // Writes the explicit plan; `done` runs once the write ended (never when one was running).
    void applyKeyColors(KeyLightWriter::Done done = {});
    // Shows one scheme now, until the colours would change by themselves when the bands are on,
    // else until it is released; an unknown scheme changes nothing.
    void forceKeyLightScheme(const Uuid& schemeID);
    void releaseForcedKeyLightScheme();
    // Ends the forced scheme, if any, without writing: the scheduler hears of it.
    void clearForcedKeyLightScheme();
    // After the frontmost app was stored.
    void frontmostAppDidChangeForKeyColors(const std::optional<AppReference>& app);
    // Drops the painted-colour write that waits: nothing is written for it (at quit).
    void cancelKeyColorWrite() { keyColorWrites_.cancel(); }

    // The bindings of the profile in force for the frontmost app.
    ResolvedBindings liveBindings() const;
    // The mode the knob is in for the profile in force; none without a rotation.
    std::optional<KnobMode> currentKnobMode() const;
    // The battery's warning level at `now`, which lapses as the reading grows old.
    std::optional<BatteryAlertLevel> batteryAlert(std::chrono::system_clock::time_point now) const;

    // Reading: the message of the notice, none without one. Writing a text shows it as a passing
    // notice; writing none removes the notice, whatever it was.
    std::optional<std::string> failureMessage() const;
    void setFailureMessage(const std::optional<std::string>& message);
    void reportLastingFailure(const std::string& message);
    void dismissFailure();

    // How loading went at start-up: the problem, the backup offered for it, and a notice when items
    // of the file were left out.
    void reportLoad(const ConfigurationLoadOutcome& outcome);
    // The offer follows what is left on disk, while there is a problem to offer it for.
    void refreshRestorableBackup();
    // Names the configuration's apps as they are installed now; whether the configuration changed.
    // The stand-in for a file that could not be used is left alone, as it is never saved.
    bool refreshAppNames();
    // A run ended: it is the last run, and its failures, unless it was cancelled, are the notice.
    void routineDidFinish(const RoutineReport& report);

private:
    RuntimeServices& services_;
    KeyColorFollowClock& keyClock_;
    const Calendar& calendar_;
    LiveConfiguration configuration_;
    RoutineRunStore routineRuns_;
    KeyColorWriteScheduler keyColorWrites_;
    KeyColorFollower keyFollower_;
    KeyLightScheduler keyScheduler_;
    KeyLightWriter keyLightWriter_;
    // Last: it goes first, taking itself away from the writers.
    std::optional<KeyColorWritersHost> keyColorWritersHost_;
};

} // namespace kestrune
