/*
 * Works out the user's folders from one reading of the environment's variables. The home folder is
 * settled first, because the config and data fallbacks are built from it: without one there is no
 * result, even if the XDG variables are set. Paths from variables pass through two helpers, one
 * for a single folder and one for a colon-separated list, and both drop what is not absolute.
 */
#include "Platform/Files/UserFolders.hpp"

#include "Platform/Session/Environment.hpp"

#include <string_view>

namespace kestrune {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absoluteFolder(const EnvironmentVariables& variables, std::string_view name) {
    const auto found = variables.find(name);
    if (found == variables.end()) {
        return std::nullopt;
    }
    fs::path folder(found->second);
    return folder.is_absolute() ? std::optional(std::move(folder)) : std::nullopt;
}

std::vector<fs::path> absoluteFolders(const EnvironmentVariables& variables, std::string_view name) {
    std::vector<fs::path> folders;
    const auto found = variables.find(name);
    std::string_view rest = found == variables.end() ? std::string_view() : std::string_view(found->second);
    // "/a::b:/c" gives /a and /c: the empty piece and "b" are not absolute, and the order is kept.
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        if (fs::path folder(rest.substr(0, colon)); folder.is_absolute()) {
            folders.push_back(std::move(folder));
        }
        // The last piece has no colon, and npos + 1 wraps to 0: without this case the same piece
        // would be read again forever.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return folders;
}

} // namespace

std::optional<UserFolders> UserFolders::of(const Environment& environment) {
    const EnvironmentVariables variables = environment.variables();
    std::optional<fs::path> home = absoluteFolder(variables, "HOME");
    if (!home) {
        home = environment.accountHome();
    }
    if (!home) {
        return std::nullopt;
    }
    UserFolders folders;
    folders.configHome = absoluteFolder(variables, "XDG_CONFIG_HOME").value_or(*home / ".config");
    folders.dataHome = absoluteFolder(variables, "XDG_DATA_HOME").value_or(*home / ".local" / "share");
    folders.dataDirs = absoluteFolders(variables, "XDG_DATA_DIRS");
    if (folders.dataDirs.empty()) {
        folders.dataDirs = {"/usr/local/share", "/usr/share"};
    }
    folders.runtimeFolder = absoluteFolder(variables, "XDG_RUNTIME_DIR");
    // Moved from last, since the fallbacks above still read *home.
    folders.home = std::move(*home);
    return folders;
}

} // namespace kestrune
