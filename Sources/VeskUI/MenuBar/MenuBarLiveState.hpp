#pragma once

// What the tray reads of the running application and the two things it does to it: the status,
// the notice and a configuration that could not be used, the battery, the configuration, the app in
// front with its bindings and the knob's modes, the scheme forced by hand and how the key colours
// follow; pausing and resuming, and dismissing the notice. The tray icon's watch and the tray
// panel's façade read it alike, and neither holds the running application whole. Main loop only.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"

#include <optional>

namespace kestrune {

class AppRuntime;
struct Configuration;
struct KnobMode;
struct ResolvedBindings;

class MenuBarLiveState final {
public:
    // `runtime` outlives the state.
    explicit MenuBarLiveState(AppRuntime& runtime);

    const Observable<AppStatus>& status() const;
    const Observable<std::optional<FailureNotice>>& failureNotice() const;
    const Observable<std::optional<ConfigurationLoadProblem>>& configurationProblem() const;
    const Observable<KeyboardBatteryStatus>& battery() const;
    const Observable<Configuration>& configuration() const;
    const Observable<std::optional<AppReference>>& frontmostApp() const;
    const Observable<KnobModeState>& modeState() const;
    const Observable<std::optional<KeyLightManualOverride>>& forcedScheme() const;
    const Observable<KeyColorFollowState>& keyFollowState() const;

    // The bindings of the profile in force for the frontmost app, and the knob's mode there.
    ResolvedBindings liveBindings() const;
    std::optional<KnobMode> currentKnobMode() const;
    // The battery's warning level at `now`, which lapses as the reading grows old.
    std::optional<BatteryAlertLevel> batteryAlert(Instant now) const;

    // Pauses the keys' functions, or resumes them.
    void togglePaused();
    void dismissFailure();

private:
    AppRuntime& runtime_;
};

} // namespace kestrune
