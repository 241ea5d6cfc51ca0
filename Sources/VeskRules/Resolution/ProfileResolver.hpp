#pragma once

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

#include <optional>
#include <set>
#include <string>

namespace kestrune {

// Which profile is in force and what it binds. Bindings fall back from the profile to the global
// profile, then to the keyboard's own function.
struct ProfileResolver {
    // The configuration's global profile without copying it; an empty one when it has none.
    static const Profile& globalProfile(const Configuration& configuration);

    // The pinned profile, else the first profile covering the frontmost app, else the global one.
    static Profile activeProfile(const Configuration& configuration,
                                 const std::optional<std::string>& frontmostBundleID);

    // The bindings of the profile with the identifier; an unknown one resolves the global profile.
    static ResolvedBindings resolve(const Configuration& configuration, const Uuid& profileID);
    static ResolvedBindings resolve(const Configuration& configuration,
                                    const std::optional<std::string>& frontmostBundleID);

    // The inputs the application takes over: every control any profile binds to something but
    // `original`, and both knob turns when any profile has a rotation or turns the knob while held.
    static std::set<PhysicalInput> managedInputs(const Configuration& configuration);
};

} // namespace kestrune
