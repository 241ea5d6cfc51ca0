#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// English and Spanish forms of the texts that only the configuration import check uses.
struct ConfigurationImportStrings {
    static TranslationTable table();
};

} // namespace kestrune
