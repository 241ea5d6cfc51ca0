#pragma once

// The running application's state, apart from any window: what the key path, the lights and the
// routines read and keep current whether or not the window was ever shown. The window's store
// observes it and forwards its edits to it. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/LiveConfiguration.hpp"
#include "VeskRuntime/RoutineRunStore.hpp"

#include <optional>

namespace kestrune {

class RuntimeServices;
struct KnobMode;
struct ResolvedBindings;

class AppRuntime {
public:
    // `modeState`: the knob's modes as they were left.
    AppRuntime(Configuration configuration, RuntimeServices& services, KnobModeState modeState = {});
    AppRuntime(const AppRuntime&) = delete;
    AppRuntime& operator=(const AppRuntime&) = delete;

    LiveConfiguration& configuration() { return configuration_; }
    const LiveConfiguration& configuration() const { return configuration_; }

    // What the coordinator keeps current: the app in front and the mode each knob rotation is in.
    Observable<std::optional<AppReference>> frontmostApp;
    Observable<KnobModeState> modeState;

    // The routine that runs, and how the last run went.
    RoutineRunStore& routineRuns() { return routineRuns_; }
    const RoutineRunStore& routineRuns() const { return routineRuns_; }

    // The bindings of the profile in force for the frontmost app.
    ResolvedBindings liveBindings() const;
    // The mode the knob is in for the profile in force; none without a rotation.
    std::optional<KnobMode> currentKnobMode() const;

private:
    LiveConfiguration configuration_;
    RoutineRunStore routineRuns_;
};

} // namespace kestrune
