#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The design kit's own texts: the sheet header's close button, the shortcut field, the search
// field, the picker's empty list, the info button, the swatch row, a tile's permission note, the
// keyboard layout's knob and a profile's title. The areas rest on the kit, so they need not repeat these
// rows.
struct DesignStrings {
    static TranslationTable table();
};

} // namespace kestrune
