#pragma once

// What of the main window's places an area's view moves, given by whoever keeps them: the area
// shown, the settings page, bringing the window forward with its help open, and opening the presets
// area afresh. Everything it names outlives the views given it.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"

#include <functional>

namespace kestrune {

struct WindowNavigation {
    Observable<MainArea>& mainArea;
    Observable<SettingsPage>& settingsPage;
    // Kept as it is when already open.
    std::function<void()> presentHelp;
    // With no entry of the presets area open.
    std::function<void()> openPresets;
};

} // namespace kestrune
