#pragma once

// Why a bound action cannot run any more: its app is gone, its file is gone, its address is not
// valid, its Shortcut or routine no longer exists, or the desktop in use has no way to do it. What
// has not been learnt yet never counts as missing.

#include "Platform/Session/DesktopSession.hpp"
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
        // The desktop the actions run on; none to leave what it lacks unmarked.
        std::optional<DesktopKind> desktop;
    };

    // The sentence for the user in the language in force; none when nothing is known to be wrong.
    static std::optional<std::string> problem(const Action& action, const Context& context);
    // The sentence a press of the action gives where the desktop has no way to do it, as the action
    // picker marks its entries before anything is bound; none elsewhere.
    static std::optional<std::string> desktopRefusal(const Action& action,
                                                     std::optional<DesktopKind> desktop);

    // Whether the file system has something at the path, asked now; true when it cannot tell.
    static bool existsOnDisk(std::string_view path);
};

} // namespace kestrune
