#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The device area's texts: the keyboard's battery wherever it is shown, the keyboard's name editor
// and the list the keyboard is chosen from.
struct DeviceStrings {
    static TranslationTable table();
};

} // namespace kestrune
