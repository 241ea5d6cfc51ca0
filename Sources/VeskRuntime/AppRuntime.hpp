#pragma once

// The running application's state, apart from any window: what the key path, the lights and the
// routines read and keep current whether or not the window was ever shown, and the one failure
// the user is told of, which the window's notice area shows and the tray may show without a
// window. The window's store observes it and forwards its edits to it. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/LiveConfiguration.hpp"
#include "VeskRuntime/RoutineRunStore.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrune {

class RuntimeServices;
struct KnobMode;
struct ResolvedBindings;
struct RoutineReport;

class AppRuntime {
public:
    // `modeState`: the knob's modes as they were left. `services` outlives the runtime.
    AppRuntime(Configuration configuration, RuntimeServices& services, KnobModeState modeState = {});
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

    // The routine that runs, and how the last run went.
    RoutineRunStore& routineRuns() { return routineRuns_; }
    const RoutineRunStore& routineRuns() const { return routineRuns_; }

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
    LiveConfiguration configuration_;
    RoutineRunStore routineRuns_;
};

} // namespace kestrune
