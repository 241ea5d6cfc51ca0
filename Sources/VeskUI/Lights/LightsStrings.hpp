#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The lights area's texts: the panel and its effects, colours, themes and styles, the key colours'
// modes, the per-app follower, the colour schemes and time bands, and the key-light layers.
struct LightsStrings {
    static TranslationTable table();
};

} // namespace kestrune
