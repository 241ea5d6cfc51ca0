/*
 * Builds a policy whose name lookup asks the services at each call, through a captured reference,
 * instead of copying the installed names.
 */
#include "VeskRuntime/InstalledAppNaming.hpp"

#include "VeskRuntime/RuntimeServices.hpp"

namespace kestrune {

AppNamePolicy installedAppNaming(const RuntimeServices& services, bool trustsDeclaredNames) {
    AppNamePolicy policy;
    policy.installedName = [&services](const std::string& bundleID) {
        return services.installedAppName(bundleID);
    };
    policy.trustsDeclaredNames = trustsDeclaredNames;
    return policy;
}

} // namespace kestrune
