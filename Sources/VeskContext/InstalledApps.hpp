#pragma once

// The apps installed on this computer, for the app pickers and app profiles: every desktop entry
// that the desktop would show, named in the user's language.

#include "VeskContext/DesktopEntryIndex.hpp"
#include "VeskRules/AppReference.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct InstalledApps {
    // Every app shown in the session of `desktops` (NoDisplay and Hidden entries left out, and
    // those OnlyShowIn or NotShowIn keep from these desktops) sorted by name for the locale,
    // case-insensitively; equal names keep the folders' order. Slow: reads every entry.
    static std::vector<AppReference> all(const DesktopEntryIndex& index, std::string_view locale,
                                         const std::vector<std::string>& desktops);
    // The apps of the entries in `folders` for this session's desktops, named for the messages
    // locale.
    static std::vector<AppReference> all(const std::vector<std::filesystem::path>& folders);

    // The desktop entry file of the app.
    static std::optional<std::filesystem::path> url(const DesktopEntryIndex& index,
                                                    std::string_view bundleID);
    // The app's name for the locale; none when no app has that ID.
    static std::optional<std::string> name(const DesktopEntryIndex& index, std::string_view bundleID,
                                           std::string_view locale);
    // The app's icon: a theme icon name or an absolute path; none when it names none.
    static std::optional<std::string> icon(const DesktopEntryIndex& index, std::string_view bundleID);
};

} // namespace kestrune
