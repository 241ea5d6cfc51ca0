#pragma once

// How apps named by a document (the configuration file, an imported configuration, a preset) are
// named before they are shown or adopted: by the installed app's name when there is one, else by the
// declared name if the source is trusted, else by the bundle identifier. Naming never changes a
// bundle identifier, so it never changes which app a reference means.

#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrune {

struct AppNamePolicy {
    using InstalledName = std::function<std::optional<std::string>(const std::string& bundleID)>;

    // The installed app's display name, none when no such app is known; asked once per reference.
    InstalledName installedName;
    bool trustsDeclaredNames = true;

    // Knows no installed app and trusts declared names: leaves every reference as it is.
    static AppNamePolicy declared();

    AppReference named(const AppReference& app) const;
};

// The apps of the profile's kind and of its `openApp` actions named; everything else as it was.
Profile naming(const Profile& profile, const AppNamePolicy& policy);
// Every profile, then the apps and browsers of every routine's steps, named.
Configuration naming(const Configuration& configuration, const AppNamePolicy& policy);

} // namespace kestrune
