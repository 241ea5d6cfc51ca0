/*
 * Builds a naming policy whose lookup asks `services` afresh on each call through a captured
 * reference, so `services` must outlive the policy.
 */
#include "VeskUI/Services/InstalledAppNaming.hpp"

#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

AppNamePolicy installedAppNaming(const AppServices& services, bool trustsDeclaredNames) {
    AppNamePolicy policy;
    policy.installedName = [&services](const std::string& bundleID) {
        return services.installedAppName(bundleID);
    };
    policy.trustsDeclaredNames = trustsDeclaredNames;
    return policy;
}

} // namespace kestrune
