#pragma once

// The user's Shortcuts: the executable files in the "Shortcuts" folder of the support folder.
// Running one runs that file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct ShortcutsCatalog {
    static std::filesystem::path folder(const std::filesystem::path& supportFolder);

    // The names of the executable regular files (links to them included), hidden files and names
    // that are not valid UTF-8 left out, sorted for the locale, case-insensitively. An absent
    // folder holds no Shortcuts; a folder that cannot be read gives none, so that the caller can
    // say the list is unavailable rather than empty.
    static std::optional<std::vector<std::string>> list(const std::filesystem::path& folder);
};

} // namespace kestrune
