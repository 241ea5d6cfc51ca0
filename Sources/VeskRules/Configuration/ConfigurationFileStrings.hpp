#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of what is said of a configuration file that cannot be kept or written.
struct ConfigurationFileStrings {
    static TranslationTable table();
};

} // namespace kestrune
