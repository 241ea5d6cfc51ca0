#pragma once

// What the side panels' small drawn pieces look like in a theme: the icon tile that heads a
// function or mode row, and the pill that says where a function comes from.

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

namespace kestrune {

struct IconTileLook {
    double cornerRadius = 0;
    Tone fillTop, fillBottom; // a vertical gradient; equal when the tile is plain
    Glow glow;                // clear for an inactive tile, whatever the theme's glow
    double symbolSize = 0;
    Tone symbol;
    bool operator==(const IconTileLook&) const = default;
};
// A lit tile takes the accent's gradient and glow; a plain one the hover fill and no glow.
IconTileLook iconTileLook(bool isActive, double side, const ResolvedTheme& theme);

struct OriginPillLook {
    Tone text, capsule;
    bool operator==(const OriginPillLook&) const = default;
};
// An app or pinned profile is accented; all apps reads in the secondary text on the plain fill.
OriginPillLook originPillLook(bool isAccented, const ResolvedTheme& theme);

} // namespace kestrune
