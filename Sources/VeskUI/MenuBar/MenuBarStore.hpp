#pragma once

// The tray panel's façade: what the panel shows and does, read from the running application and
// its services, so that opening the panel makes no window model. It reads the status, the notice,
// the battery, the context in force and the routines, pauses and resumes, and runs routines through
// the running application's one routine run. Main loop only.

#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"

#include <functional>
#include <string>

namespace kestrune {

class AppRuntime;
class AppServices;
class Calendar;
class Clock;
class Executor;
class UuidGenerator;

// What the panel keeps time with: the main loop and the clock its rows refresh on, the clock of
// the key colours and the calendar in which weekly time bands are read. All outlive the façade.
struct MenuBarTime {
    Executor& mainLoop;
    const Clock& clock;
    KeyColorFollowClock& keyClock;
    const Calendar& calendar;
};

class MenuBarStore final {
public:
    // Everything given outlives the façade; `presentHelp` brings the main window forward with its
    // help open. New routine steps would take identifiers from `ids`.
    MenuBarStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids, const MenuBarTime& time,
                 std::function<void()> presentHelp);
    MenuBarStore(const MenuBarStore&) = delete;
    MenuBarStore& operator=(const MenuBarStore&) = delete;

    AppRuntime& runtime() const { return runtime_; }
    AppServices& services() const { return services_; }
    RoutinesStore& routines() { return routines_; }
    Executor& mainLoop() const { return time_.mainLoop; }
    const Clock& clock() const { return time_.clock; }

    // Pauses or resumes the keys' functions.
    void presentHelp() const;
    // The keyboard's nickname or its default name.
    std::string deviceDisplayName() const;
    // What decides the key colours now, and until when.
    KeyLightNowBadge keyLightNowBadge() const;

private:
    AppRuntime& runtime_;
    AppServices& services_;
    MenuBarTime time_;
    std::function<void()> presentHelp_;
    RoutinesStore routines_;
};

} // namespace kestrune
