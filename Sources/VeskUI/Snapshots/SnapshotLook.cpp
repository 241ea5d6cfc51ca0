#include "VeskUI/Snapshots/SnapshotLook.hpp"

#include "VeskUI/Design/ThemeCenter.hpp"

#include <algorithm>
#include <vector>

namespace kestrune {

namespace {

// The settings of the built-in appearance preset with that identifier; the default settings when
// there is none, so that a renamed preset still leaves a look to render.
AppearanceSettings preset(std::string_view id) {
    const auto presets = AppearancePreset::all();
    const auto found = std::ranges::find(presets, id, &AppearancePreset::id);
    return found == presets.end() ? AppearanceSettings::defaults() : found->settings;
}

AppearanceSettings plainDark() {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = AppearanceMode::dark;
    settings.accent = std::nullopt;
    settings.glow = false;
    settings.keyboard = KeyboardLook::graphite();
    settings.keyboardFollowsLights = false;
    return settings;
}

} // namespace

std::span<const SnapshotLook> SnapshotLook::all() {
    static const std::vector<SnapshotLook> looks{
        {"system-light", AppearanceSettings::defaults(), false},
        {"light", preset("light"), false},
        {"dark", plainDark(), true},
        {"neon", preset("neon"), true},
    };
    return looks;
}

void SnapshotLook::applyTo(ThemeCenter& center) const {
    center.preview(settings, desktopIsDark);
}

} // namespace kestrune
