#pragma once

#include "VeskRules/Configuration/Configuration.hpp"

#include <string>
#include <vector>

namespace kestrune {

// What is wrong with the user-editable texts and app identifiers of a configuration that came from
// outside: too long, control characters, invisible or direction-changing characters, stacked
// accents, identifiers that are not app identifiers. It reports and never repairs.
struct ConfigurationImportCheck {
    // Complete messages in the language in force, in a fixed walk: profiles (names, apps, key
    // actions in control order), routines, key-light schemes, the nickname, the remembered device.
    // Empty when the configuration may be imported.
    static std::vector<std::string> problems(const Configuration& configuration);
};

} // namespace kestrune
