#pragma once

// The same app under its two names: the macOS bundle identifiers that presets and imported
// configurations name, and the desktop-entry IDs (distribution packages, Flatpak, Snap) of the
// Linux builds of those apps. A profile made for "com.microsoft.VSCode" thereby follows "code".

#include <optional>
#include <span>
#include <string_view>

namespace kestrune {

struct AppIdentityRow {
    std::string_view macID;
    std::span<const std::string_view> linuxIDs; // empty: the app has no Linux build
};

struct AppIdentity {
    // Every row, in the order of the macOS identifiers.
    static std::span<const AppIdentityRow> rows();
    // The Linux IDs of a macOS app; none when the identifier is not in the table.
    static std::optional<std::span<const std::string_view>> linuxIDs(std::string_view macID);
    // Whether a profile's app and the frontmost app are the same: equal identifiers, or the
    // frontmost app is a Linux build of the profile's macOS app.
    static bool sameApp(std::string_view profileID, std::string_view frontmostID);
};

} // namespace kestrune
