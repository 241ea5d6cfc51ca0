#pragma once

// A look in which the snapshot tool renders a design screen: the appearance settings and whether the
// desktop itself is taken to be dark, which decides every appearance that follows the system.

#include "VeskRules/Appearance/AppearanceSettings.hpp"

#include <span>
#include <string>

namespace kestrune {

class ThemeCenter;

struct SnapshotLook {
    std::string name;
    AppearanceSettings settings;
    bool desktopIsDark = false;

    // system-light, light, dark, neon: in this order, the order every request renders in.
    static std::span<const SnapshotLook> all();

    // Puts the look into effect: the appearance and the desktop's scheme; the language stays.
    void applyTo(ThemeCenter& center) const;

    bool operator==(const SnapshotLook&) const = default;
};

} // namespace kestrune
