#include "VeskContext/IconFiles.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace kestrune {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 10> themeSizes{"scalable", "512x512", "256x256", "192x192", "128x128",
                                                      "96x96",    "64x64",   "48x48",   "32x32",   "16x16"};
constexpr std::array<std::string_view, 3> extensions{".svg", ".png", ".xpm"};

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// `name` with each known extension in `folder`; a name that already ends in one as it is.
std::optional<fs::path> inFolder(const fs::path& folder, std::string_view name) {
    const bool hasExtension = std::ranges::any_of(extensions, [&](std::string_view extension) {
        return name.size() > extension.size() && name.ends_with(extension);
    });
    if (hasExtension) {
        fs::path file = folder / std::string(name);
        return isFile(file) ? std::optional(std::move(file)) : std::nullopt;
    }
    for (const std::string_view extension : extensions) {
        if (fs::path file = folder / (std::string(name) + std::string(extension)); isFile(file)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<fs::path> IconFiles::defaultFolders(const std::vector<fs::path>& entryFolders) {
    std::vector<fs::path> icons;
    std::vector<fs::path> pixmaps;
    for (const fs::path& applications : entryFolders) {
        const fs::path data = applications.parent_path();
        if (std::ranges::find(icons, data / "icons") == icons.end()) {
            icons.push_back(data / "icons");
            pixmaps.push_back(data / "pixmaps");
        }
    }
    icons.insert(icons.end(), pixmaps.begin(), pixmaps.end());
    return icons;
}

std::optional<fs::path> IconFiles::find(std::string_view icon, const std::vector<fs::path>& folders) {
    if (icon.empty()) {
        return std::nullopt;
    }
    if (const fs::path path{std::string(icon)}; path.is_absolute()) {
        return isFile(path) ? std::optional(path) : std::nullopt;
    }
    // A name is a file name, never a way into another folder.
    if (icon.find('/') != std::string_view::npos || icon == "." || icon == "..") {
        return std::nullopt;
    }
    // Size first and folder second, as icon themes are searched: a scalable icon anywhere is
    // better than any bitmap.
    for (const std::string_view size : themeSizes) {
        for (const fs::path& folder : folders) {
            if (auto found = inFolder(folder / "hicolor" / std::string(size) / "apps", icon)) {
                return found;
            }
        }
    }
    for (const fs::path& folder : folders) {
        if (auto found = inFolder(folder, icon)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace kestrune
