#pragma once

// The built-in presets for the desktop itself (windows, displays and workspaces, system toggles,
// moving around by keyboard, screenshots), its own apps and the common web browsers.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactorySystem {
    static const FactoryPreset& windowsStyle();
    static const FactoryPreset& multiDisplayAndSpaces();
    static const FactoryPreset& macPowerUps();
    static const FactoryPreset& keyboardNavigation();
    static const FactoryPreset& finder();
    static const FactoryPreset& safari();
    static const FactoryPreset& chrome();
    static const FactoryPreset& arc();
    static const FactoryPreset& firefox();
    static const FactoryPreset& activityMonitor();
    static const FactoryPreset& systemSettings();
    static const FactoryPreset& screenshots();

    static const FactoryList& all();
};

} // namespace kestrune
