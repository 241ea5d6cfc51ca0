#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The profiles area's texts: the profile bar, the new-profile choices and the profile editor.
struct ProfilesStrings {
    static TranslationTable table();
};

} // namespace kestrune
