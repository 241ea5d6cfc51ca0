#pragma once

// Every desktop entry of the applications folders, each ID once: where the same ID lies in two
// folders, the earlier folder wins (the user's own entries over the system's), and an entry that
// the earlier folder marks Hidden removes the app altogether.

#include "VeskContext/DesktopEntry.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kestrune {

struct UserFolders;

class DesktopEntryIndex {
public:
    // The data home and then each of the data folders with "applications" appended, then the
    // Flatpak and Snap export folders when the data folders do not name them already.
    static std::vector<std::filesystem::path> defaultFolders(const UserFolders& user);

    // Reads every "*.desktop" file in the folders and their sub-folders; unreadable files, broken
    // entries and entries that are not applications are skipped.
    static DesktopEntryIndex scan(const std::vector<std::filesystem::path>& folders);

    // In folder order, then by ID.
    const std::vector<DesktopEntry>& entries() const { return entries_; }
    const DesktopEntry* find(std::string_view id) const;

    // The app a window belongs to, by its WM_CLASS: the entry that names the class as its
    // StartupWMClass, else the entry whose ID is the class, else the one whose ID ends in
    // ".<class>" (a Flatpak export); case is ignored after an exact StartupWMClass match.
    const DesktopEntry* forWindowClass(std::string_view instance, std::string_view className) const;

    // True when a folder changed since the scan (an app was installed or removed).
    bool isStale() const;

private:
    std::vector<DesktopEntry> entries_;
    std::vector<std::filesystem::path> folders_;
    std::vector<std::filesystem::file_time_type> stamps_;
};

} // namespace kestrune
