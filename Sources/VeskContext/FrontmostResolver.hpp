#pragma once

// Which app the user is working in, decided from one activation: the application's own windows,
// and apps that say nothing about who they are, leave the previous app in force; a window that
// belongs to no app leaves none in front.

#include "VeskRules/AppReference.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrune {

// This process, captured once.
struct ProcessIdentity {
    std::int32_t pid = 0;
    std::optional<std::string> bundleID;

    // This process: its pid and the application's own desktop-entry ID.
    static ProcessIdentity current();

    bool operator==(const ProcessIdentity&) const = default;
};

// What is known about an app that was just activated.
struct ActivatedApp {
    std::int32_t pid = 0;
    std::optional<std::string> bundleID;
    std::optional<std::string> name;
    // A window that names no app (an X11 window without WM_CLASS): the all-apps profile applies
    // while it is in front, rather than the profile of the app before it.
    bool belongsToNoApp = false;

    bool operator==(const ActivatedApp&) const = default;
};

struct FrontmostResolver {
    static std::optional<AppReference> resolve(const std::optional<AppReference>& previous,
                                               const std::optional<ActivatedApp>& activated,
                                               const ProcessIdentity& own);
};

} // namespace kestrune
