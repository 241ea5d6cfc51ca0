#pragma once

// The image file of an app's icon, as the desktop finds it: an absolute path is the file itself; a
// name is looked up in the user's icon theme, the themes it inherits and last hicolor, where every
// app installs its icon and every theme falls back to; in each theme scalable first and then the
// largest size, in any data folder; and last as a loose file (the pixmaps folders, the Snap icons).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class DesktopSettings;

struct IconFiles {
    // "icons" and then "pixmaps" of every data folder whose desktop entries are read from
    // `entryFolders` (their "applications" folders).
    static std::vector<std::filesystem::path>
    defaultFolders(const std::vector<std::filesystem::path>& entryFolders);

    // The themes an icon is looked for in, in order: `theme`, the themes it inherits (Inherits= of
    // its index.theme in the first folder that has one, each theme's own parents right after it),
    // then hicolor; each once.
    static std::vector<std::string> themeChain(const std::optional<std::string>& theme,
                                               const std::vector<std::filesystem::path>& folders);
    // The folders that exist of those an icon name is looked for in, best first: the theme
    // folders of every theme of the chain, each theme's ordered by its index.theme (scalable
    // first, then the largest size; without one, the usual "<size>/apps" folders), each across
    // `folders`; then `folders` themselves for loose files. Read once: a lookup only tries files.
    static std::vector<std::filesystem::path> searchFolders(const std::vector<std::filesystem::path>& folders,
                                                            const std::optional<std::string>& theme);
    // The first file of that name in `searchFolders`; none when there is none; an empty name never
    // finds one.
    static std::optional<std::filesystem::path> find(std::string_view icon,
                                                     const std::vector<std::filesystem::path>& searchFolders);

    // The icon theme the user chose: in a KDE session the Theme of kdeglobals' [Icons] group (KDE's
    // own "breeze" when it names none); elsewhere the desktop's icon-theme setting, else the
    // gtk-icon-theme-name of GTK 3's settings.ini; none when nothing names one.
    static std::optional<std::string> userTheme(const std::filesystem::path& configHome,
                                                const std::vector<std::string>& desktops,
                                                const DesktopSettings& settings);
};

} // namespace kestrune
