#pragma once

// Why a bound action cannot run any more: its app is gone, its file is gone, its address is not
// valid, its Shortcut or routine no longer exists. What has not been learnt yet never counts as
// missing.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Actions/Action.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kestrune {

struct ActionHealth {
    struct Context {
        // The installed apps' desktop IDs; none (or empty) while they are not known.
        std::optional<std::set<std::string, std::less<>>> installedBundleIDs;
        // The Shortcuts' names; none while the list is not known.
        std::optional<std::set<std::string, std::less<>>> shortcutNames;
        // The configuration's routines; none to leave routines unchecked.
        std::optional<std::set<Uuid>> routineIDs;
        // Whether a file or folder is at the path. Default: the file system, asked now.
        std::function<bool(std::string_view path)> fileExists = existsOnDisk;
    };

    // The sentence for the user in the language in force; none when nothing is known to be wrong.
    static std::optional<std::string> problem(const Action& action, const Context& context);

    // Whether the file system has something at the path, asked now; true when it cannot tell.
    static bool existsOnDisk(std::string_view path);
};

} // namespace kestrune
