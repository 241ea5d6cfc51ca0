#pragma once

// The same app under its two names: the macOS bundle identifiers that presets and imported
// configurations name, and the desktop-entry IDs (distribution packages, Flatpak, Snap) of the
// Linux builds of those apps, or of a counterpart that takes the same keys. A profile made for
// "com.microsoft.VSCode" thereby follows "code". A macOS identifier is never shown: the table also
// holds each app's own name.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

struct AppIdentityRow {
    std::string_view macID;
    std::string_view name;                      // "pt|en|es", or one name in every language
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
    // The app's own name in the language in force; none for an identifier the table does not hold.
    static std::optional<std::string> knownName(std::string_view macID);
    // The app's own name, else the identifier: how an app that is not installed is named.
    static std::string nameOrID(std::string_view bundleID);
    // False only for a macOS app of the table that has no Linux build nor counterpart.
    static bool existsOnLinux(std::string_view bundleID);

    // What `lookup` finds for the identifier itself, else for the first of its Linux IDs that it
    // finds anything for: an app named by its macOS identifier is installed as its Linux build.
    template <class Lookup> static auto throughLinuxIDs(std::string_view bundleID, const Lookup& lookup) {
        auto found = lookup(bundleID);
        if (found) {
            return found;
        }
        for (const std::string_view linuxID :
             linuxIDs(bundleID).value_or(std::span<const std::string_view>{})) {
            found = lookup(linuxID);
            if (found) {
                return found;
            }
        }
        return found;
    }
};

} // namespace kestrune
