#pragma once

// What the settings area's page and its cards read and change: the façades of the areas whose
// cards it shows, the running application's status, the window's places the page moves (the page
// shown, the way back to the keyboard, the help), and the main loop and the clock the cards keep
// time with. Everything it names outlives the views given it.

#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskUI/Services/WindowNavigation.hpp"

namespace kestrune {

class Clock;
class ConfigurationFilesStore;
class DeviceStore;
class Executor;
class KeyLightsStore;
class SettingsStore;

struct SettingsAreaAccess {
    SettingsStore& settings;
    DeviceStore& device;
    KeyLightsStore& keyLights;
    ConfigurationFilesStore& configurationFiles;
    const Observable<AppStatus>& status;
    WindowNavigation navigation;
    Executor& mainLoop;
    const Clock& clock;
};

} // namespace kestrune
