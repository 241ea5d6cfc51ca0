#pragma once

// The image file of an app's icon, as the desktop finds it: an absolute path is the file itself; a
// name is looked up in the hicolor theme, where every app installs its icon and every icon theme
// falls back to, scalable first and then the largest size, in any folder, and last as a loose file
// (the pixmaps folders, the Snap icons). The user's own icon theme is not read.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrune {

struct IconFiles {
    // "icons" and then "pixmaps" of every data folder whose desktop entries are read from
    // `entryFolders` (their "applications" folders).
    static std::vector<std::filesystem::path>
    defaultFolders(const std::vector<std::filesystem::path>& entryFolders);
    // None when no file of that name exists; an empty name never finds one.
    static std::optional<std::filesystem::path> find(std::string_view icon,
                                                     const std::vector<std::filesystem::path>& folders);
};

} // namespace kestrune
