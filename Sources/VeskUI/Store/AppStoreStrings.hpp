#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The application store's own sentences that no area's table holds.
struct AppStoreStrings {
    static TranslationTable table();
};

} // namespace kestrune
