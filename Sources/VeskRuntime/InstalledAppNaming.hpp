#pragma once

// How this machine names the apps a document names (the configuration file, an imported
// configuration, a preset): by the names of the apps installed here, and by the names the document
// declares only when it is trusted to.

#include "VeskRules/AppNamePolicy.hpp"

namespace kestrune {

class RuntimeServices;

// `services` outlives the policy.
AppNamePolicy installedAppNaming(const RuntimeServices& services, bool trustsDeclaredNames);

} // namespace kestrune
