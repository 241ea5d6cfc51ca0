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

// The lights tab draws the effect on its effects section and the keys' own colours elsewhere; while
// no key has a colour of its own there, it draws what the keyboard shows rather than an unlit board.
// The functions tab draws the keyboard lit only when its drawing follows the lights.
constexpr LightSimulationSurface surface(KeyboardView view, LightsSection section, bool keyboardFollowsLights,
                                         bool hasKeyColors) {
    if (view == KeyboardView::lights) {
        if (section == LightsSection::effects) {
            return LightSimulationSurface::effectsTab;
        }
        return hasKeyColors ? LightSimulationSurface::otherLightsTab
                            : LightSimulationSurface::followingKeyboard;
    }
    return keyboardFollowsLights ? LightSimulationSurface::followingKeyboard : LightSimulationSurface::plain;
}

} // namespace kestrune
