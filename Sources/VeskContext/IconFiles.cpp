/*
 * Finds the image file for an icon name by the user's icon theme. defaultFolders derives the base
 * folders from the applications folders, and searchFolders expands them, through the chain of
 * inherited themes and the size folders of each theme, into one ordered list. find then probes
 * that list and returns the first file that exists, so the order alone decides which image wins.
 * userTheme supplies the theme name that starts the chain.
 */
#include "VeskContext/IconFiles.hpp"

#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Gio/DesktopSettings.hpp"
#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <string>
#include <system_error>

namespace kestrune {

namespace fs = std::filesystem;

namespace {

// Best first, with the scalable folder ahead of the bitmaps from large to small; used for a theme
// that has no readable description.
constexpr std::array<std::string_view, 10> themeSizes{"scalable", "512x512", "256x256", "192x192", "128x128",
                                                      "96x96",    "64x64",   "48x48",   "32x32",   "16x16"};
constexpr std::array<std::string_view, 3> extensions{".svg", ".png", ".xpm"};
// Theme descriptions and settings files are a few kilobytes; a larger one is not read.
constexpr std::size_t maxIconKeyFileBytes = 1 << 20;

// With the error code, a path that cannot be examined counts as no file instead of throwing.
bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// `name` with each known extension in `folder`; a name that already ends in one as it is.
std::optional<fs::path> inFolder(const fs::path& folder, std::string_view name) {
    // The name must be longer than the extension, so a bare ".png" is not taken as a finished file
    // name.
    const bool hasExtension = std::ranges::any_of(extensions, [&](std::string_view extension) {
        return name.size() > extension.size() && name.ends_with(extension);
    });
    if (hasExtension) {
        fs::path file = folder / std::string(name);
        return isFile(file) ? std::optional(std::move(file)) : std::nullopt;
    }
    for (const std::string_view extension : extensions) {
        // The extension is appended to the text, not set through replace_extension, which would
        // cut "org.gnome.Nautilus" to "org.gnome". All extensions are tried in one folder before
        // the next folder, so the folder order outranks the file type.
        if (fs::path file = folder / (std::string(name) + std::string(extension)); isFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

// The groups of a key file (index.theme, kdeglobals, settings.ini): group, key, value; the first
// value of a key counts.
using IconKeyFile = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

std::optional<IconKeyFile> readKeyFile(const fs::path& path) {
    const FileResult<std::string> contents = LocalFileSystem().readFile(path, maxIconKeyFileBytes);
    if (!contents) {
        return std::nullopt;
    }
    IconKeyFile groups;
    // Points at the group being filled, and is null until the first header, so keys before it are
    // dropped. Map nodes do not move, so the pointer survives later insertions.
    std::map<std::string, std::string, std::less<>>* group = nullptr;
    std::string_view rest = *contents;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = text::trimmedView(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        // The two brackets are different characters, so a match has at least two of them and
        // size() - 2 cannot wrap. A repeated header continues the existing group.
        if (line.front() == '[' && line.back() == ']') {
            group = &groups[std::string(line.substr(1, line.size() - 2))];
            continue;
        }
        if (const std::size_t equals = line.find('='); group && equals != std::string_view::npos) {
            // emplace leaves an existing key alone, which is what makes the first value count.
            group->emplace(text::trimmedView(line.substr(0, equals)),
                           text::trimmedView(line.substr(equals + 1)));
        }
    }
    return groups;
}

std::optional<std::string> keyFileValue(const IconKeyFile& file, std::string_view group,
                                        std::string_view key) {
    const auto foundGroup = file.find(group);
    if (foundGroup == file.end()) {
        return std::nullopt;
    }
    const auto found = foundGroup->second.find(key);
    // An empty value is reported as missing, so the fallbacks of the callers apply to it too.
    return found == foundGroup->second.end() || found->second.empty() ? std::nullopt
                                                                      : std::optional(found->second);
}

// The items are copies, so the text passed in may be a temporary, as it is in themeFolders and
// addTheme.
std::vector<std::string> commaList(std::string_view listed) {
    std::vector<std::string> items;
    while (!listed.empty()) {
        const std::size_t comma = listed.find(',');
        if (const std::string_view item = text::trimmedView(listed.substr(0, comma)); !item.empty()) {
            items.emplace_back(item);
        }
        listed = comma == std::string_view::npos ? std::string_view() : listed.substr(comma + 1);
    }
    return items;
}

int keyFileNumber(const std::optional<std::string>& text, int fallback) {
    int result = fallback;
    if (text) {
        // from_chars leaves the result untouched when no number can be read, so the fallback
        // stays; "48px" gives 48, as trailing text is ignored.
        std::from_chars(text->data(), text->data() + text->size(), result);
    }
    return result;
}

// A theme name is one folder's name, never a way into another folder.
bool isThemeName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The description of the theme from the first folder that has one.
std::optional<IconKeyFile> themeDescription(const std::string& theme, const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        if (auto description = readKeyFile(folder / theme / "index.theme")) {
            return description;
        }
    }
    return std::nullopt;
}

// The theme's folders below the theme, best first.
std::vector<std::string> themeFolders(const std::optional<IconKeyFile>& description) {
    // Without a description the usual layout is assumed, giving folders such as "256x256/apps".
    if (!description) {
        std::vector<std::string> folders;
        for (const std::string_view size : themeSizes) {
            folders.push_back(std::string(size) + "/apps");
        }
        return folders;
    }
    struct Folder {
        std::string path;
        bool scalable;
        int size;
        int scale;
    };
    std::vector<Folder> folders;
    for (const char* key : {"Directories", "ScaledDirectories"}) {
        // Each listed path is also the name of the group that describes it, so its type, size and
        // scale are looked up under the path itself.
        for (std::string& path : commaList(keyFileValue(*description, "Icon Theme", key).value_or(""))) {
            // An absolute path would replace the theme folder when joined to it, and ".." could
            // climb out of it, so both are left out.
            if (path.starts_with('/') || path.find("..") != std::string::npos) {
                continue;
            }
            const bool scalable = keyFileValue(*description, path, "Type") == "Scalable";
            const int size = keyFileNumber(keyFileValue(*description, path, "Size"), 0);
            const int scale = keyFileNumber(keyFileValue(*description, path, "Scale"), 1);
            // The path is moved only here, after the lookups above have used it.
            folders.push_back({std::move(path), scalable, size, scale});
        }
    }
    // Scalable folders come first, then larger sizes, then lower scales: 48 at scale 2, 256, 48 at
    // scale 1 and a scalable folder become scalable, 256, 48 at 1, 48 at 2. The stable sort keeps
    // the listed order among equals.
    std::ranges::stable_sort(folders, [](const Folder& a, const Folder& b) {
        if (a.scalable != b.scalable) {
            return a.scalable;
        }
        if (a.size != b.size) {
            return a.size > b.size;
        }
        return a.scale < b.scale;
    });
    std::vector<std::string> paths;
    for (Folder& folder : folders) {
        paths.push_back(std::move(folder.path));
    }
    return paths;
}

void addTheme(const std::string& theme, const std::vector<fs::path>& folders,
              std::vector<std::string>& chain) {
    // The chain doubles as the record of visited themes. As a theme is added before its parents
    // are followed, two themes that inherit each other end the recursion here.
    if (!isThemeName(theme) || std::ranges::find(chain, theme) != chain.end()) {
        return;
    }
    chain.push_back(theme);
    if (const auto description = themeDescription(theme, folders)) {
        // Parents are followed depth first: the first parent and all its ancestors come before the
        // second parent.
        for (const std::string& parent :
             commaList(keyFileValue(*description, "Icon Theme", "Inherits").value_or(""))) {
            addTheme(parent, folders, chain);
        }
    }
}

} // namespace

std::vector<fs::path> IconFiles::defaultFolders(const std::vector<fs::path>& entryFolders) {
    std::vector<fs::path> icons;
    std::vector<fs::path> pixmaps;
    for (const fs::path& applications : entryFolders) {
        // Icons lie beside the applications folder: "/usr/share/applications" leads to
        // "/usr/share/icons" and "/usr/share/pixmaps".
        const fs::path data = applications.parent_path();
        // Both lists grow together, so checking one is enough to avoid duplicates in either.
        if (std::ranges::find(icons, data / "icons") == icons.end()) {
            icons.push_back(data / "icons");
            pixmaps.push_back(data / "pixmaps");
        }
    }
    // The pixmaps folders follow all the icons folders, so a themed icon from any base folder is
    // preferred to a loose pixmap.
    icons.insert(icons.end(), pixmaps.begin(), pixmaps.end());
    return icons;
}

std::vector<std::string> IconFiles::themeChain(const std::optional<std::string>& theme,
                                               const std::vector<fs::path>& folders) {
    std::vector<std::string> chain;
    if (theme) {
        addTheme(*theme, folders, chain);
    }
    // hicolor ends the chain even when a theme inherits it early.
    std::erase(chain, "hicolor");
    // For a theme A that inherits "hicolor,B", the chain A, hicolor, B becomes A, B, hicolor, so
    // the shared fallback never hides an icon of B. Without a theme it is the only link.
    chain.emplace_back("hicolor");
    return chain;
}

std::vector<fs::path> IconFiles::searchFolders(const std::vector<fs::path>& folders,
                                               const std::optional<std::string>& theme) {
    std::vector<fs::path> found;
    // The loops nest by theme, then size folder, then base folder. A better size in a later base
    // folder thus comes before a worse size in an earlier one. A theme without a description adds
    // 10 candidates for each base folder.
    for (const std::string& name : themeChain(theme, folders)) {
        for (const std::string& below : themeFolders(themeDescription(name, folders))) {
            // Every candidate stays, even one that does not exist yet: an app installed later
            // brings its theme folders with it, and the list is made once.
            for (const fs::path& folder : folders) {
                found.push_back(folder / name / below);
            }
        }
    }
    // The base folders themselves come last, for icons that lie directly in them and belong to no
    // theme.
    found.insert(found.end(), folders.begin(), folders.end());
    return found;
}

std::optional<fs::path> IconFiles::find(std::string_view icon, const std::vector<fs::path>& searchFolders) {
    if (icon.empty()) {
        return std::nullopt;
    }
    // An absolute path is taken as it stands: no extension is tried and the theme is not
    // consulted.
    if (const fs::path path{std::string(icon)}; path.is_absolute()) {
        return isFile(path) ? std::optional(path) : std::nullopt;
    }
    // A name is a file name, never a way into another folder.
    if (icon.find('/') != std::string_view::npos || icon == "." || icon == "..") {
        return std::nullopt;
    }
    // Existence is checked on each call, so icons installed after the list was made are found.
    for (const fs::path& folder : searchFolders) {
        if (auto found = inFolder(folder, icon)) {
            return found;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IconFiles::userTheme(const fs::path& configHome,
                                                const std::vector<std::string>& desktops,
                                                const DesktopSettings& settings) {
    if (std::ranges::find(desktops, "KDE") != desktops.end()) {
        const auto kde = readKeyFile(configHome / "kdeglobals");
        // On KDE the answer ends here: a missing file, group or key, or an empty value, all give
        // "breeze", and the settings below are not asked.
        return (kde ? keyFileValue(*kde, "Icons", "Theme") : std::nullopt).value_or("breeze");
    }
    if (const auto chosen = settings.text("org.gnome.desktop.interface", "icon-theme");
        chosen && !chosen->empty()) {
        return *chosen;
    }
    // Reached only when the desktop setting is missing or empty. If this file names no theme
    // either, the result is none and themeChain falls back to hicolor alone.
    const auto gtk = readKeyFile(configHome / "gtk-3.0" / "settings.ini");
    return gtk ? keyFileValue(*gtk, "Settings", "gtk-icon-theme-name") : std::nullopt;
}

} // namespace kestrune
