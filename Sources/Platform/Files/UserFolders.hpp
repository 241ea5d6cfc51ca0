#pragma once

// The folders of this user's session as the XDG base-directory rules place them. A variable that
// is unset, empty or relative counts as unset: a relative folder would follow wherever the program
// happened to be started.

#include <filesystem>
#include <optional>
#include <vector>

namespace kestrune {

class Environment;

// Every member has a default, so that a value made by hand names only the folders it needs.
struct UserFolders {
    // $HOME, else the account's home folder in the password database.
    std::filesystem::path home = {};
    // $XDG_CONFIG_HOME, else <home>/.config.
    std::filesystem::path configHome = {};
    // $XDG_DATA_HOME, else <home>/.local/share.
    std::filesystem::path dataHome = {};
    // The absolute entries of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
    std::vector<std::filesystem::path> dataDirs = {};
    // $XDG_RUNTIME_DIR; the rules give it no fallback.
    std::optional<std::filesystem::path> runtimeFolder = {};

    // None when neither HOME nor the password database names an absolute home folder.
    static std::optional<UserFolders> of(const Environment& environment);

    bool operator==(const UserFolders&) const = default;
};

} // namespace kestrune
