/*
 * Decides the app in front as a pure function of the previous app, one activation and this
 * process's identity. Order matters: the own pid is checked before belongsToNoApp, so an own
 * window without an app ID keeps the previous app.
 */
#include "VeskContext/FrontmostResolver.hpp"

#include "VeskContext/ApplicationIdentity.hpp"

#include <unistd.h>

namespace kestrune {

ProcessIdentity ProcessIdentity::current() {
    return {static_cast<std::int32_t>(getpid()), std::string(applicationDesktopID)};
}

std::optional<AppReference> FrontmostResolver::resolve(const std::optional<AppReference>& previous,
                                                       const std::optional<ActivatedApp>& activated,
                                                       const ProcessIdentity& own) {
    if (!activated || activated->pid == own.pid) {
        return previous;
    }
    if (activated->belongsToNoApp) {
        return std::nullopt;
    }
    if (!activated->bundleID) {
        return previous;
    }
    const std::string& bundleID = *activated->bundleID;
    // The ID is compared as well as the pid, which covers another process of this application.
    if ((own.bundleID && bundleID == *own.bundleID) || bundleID.empty()) {
        return previous;
    }
    const bool named = activated->name && !activated->name->empty();
    return AppReference{bundleID, named ? *activated->name : bundleID};
}

} // namespace kestrune
