#pragma once

// Where the main window is: its area, the settings page, what the keyboard tab shows and the tab
// of the lights panel, and where the on-screen light simulation draws as a result.

#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

KESTRUNE_ENUM(MainArea, keyboard, presets, settings);
KESTRUNE_ENUM(SettingsPage, keyboard, appearance, general);
KESTRUNE_ENUM(KeyboardView, functions, lights);
KESTRUNE_ENUM(LightsSection, effects, themes, custom);
KESTRUNE_ENUM(LightSimulationSurface, effectsTab, otherLightsTab, followingKeyboard, plain);

// The lights tab draws the effect on its effects section and the other lights elsewhere; the
// functions tab draws the keyboard lit only when its drawing follows the lights.
constexpr LightSimulationSurface surface(KeyboardView view, LightsSection section,
                                         bool keyboardFollowsLights) {
    if (view == KeyboardView::lights) {
        return section == LightsSection::effects ? LightSimulationSurface::effectsTab
                                                 : LightSimulationSurface::otherLightsTab;
    }
    return keyboardFollowsLights ? LightSimulationSurface::followingKeyboard : LightSimulationSurface::plain;
}

} // namespace kestrune
