#pragma once

// The tray panel's façade: what the panel shows and does, read from the running application and
// its services, so that opening the panel makes no window model. It reads the status, the notice,
// the battery, the context in force and the routines, pauses and resumes (all through the tray's
// live state), and runs routines through the running application's one routine run. Main loop only.

#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/MenuBar/MenuBarLiveState.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Services/InterfaceTime.hpp"

#include <functional>
#include <string>

namespace kestrune {

class AppRuntime;
class AppServices;
class Calendar;
class Clock;
class Executor;
class UuidGenerator;

class MenuBarStore final {
public:
    // Everything given outlives the façade; `presentHelp` brings the main window forward with its
    // help open. New routine steps would take identifiers from `ids`.
    MenuBarStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids, const InterfaceTime& time,
                 std::function<void()> presentHelp);
    MenuBarStore(const MenuBarStore&) = delete;
    MenuBarStore& operator=(const MenuBarStore&) = delete;

    // What the panel shows of the running application and the two things it does to it.
    MenuBarLiveState& live() { return live_; }
    const MenuBarLiveState& live() const { return live_; }
    AppServices& services() const { return services_; }
    RoutinesStore& routines() { return routines_; }
    Executor& mainLoop() const { return time_.mainLoop; }
    const Clock& clock() const { return time_.clock; }

    void presentHelp() const;
    // The keyboard's nickname or its default name.
    std::string deviceDisplayName() const;
    // What decides the key colours now, and until when.
    KeyLightNowBadge keyLightNowBadge() const;

private:
    AppRuntime& runtime_;
    MenuBarLiveState live_;
    AppServices& services_;
    InterfaceTime time_;
    std::function<void()> presentHelp_;
    RoutinesStore routines_;
};

} // namespace kestrune
