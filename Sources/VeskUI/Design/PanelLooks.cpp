/*
 * Works out looks from the theme passed in, not the published one, so a look can be made for a
 * theme that is not in force.
 */
#include "VeskUI/Design/PanelLooks.hpp"

#include "VeskUI/Design/Palette.hpp"

namespace kestrune {

// Sizes scale with the side: 40 gives a corner radius of 10.8 and a symbol of 19.2.
IconTileLook iconTileLook(bool isActive, double side, const ResolvedTheme& theme) {
    IconTileLook look;
    look.cornerRadius = 0.27 * side;
    look.fillTop = isActive ? theme.accent.fill : theme.overlays.fillHover;
    look.fillBottom = isActive ? theme.accent.deep : theme.overlays.fillHover;
    look.glow = neonGlow(theme.accent.glow, 0.3 * side, isActive ? 0.55 : 0, Palette::glowStrength(theme));
    look.symbolSize = 0.48 * side;
    look.symbol = isActive ? theme.accent.onAccent : theme.text.secondary;
    return look;
}

OriginPillLook originPillLook(bool isAccented, const ResolvedTheme& theme) {
    if (isAccented) {
        return {theme.accent.bright, faded(theme.accent.accent, 0.2)};
    }
    return {theme.text.secondary, theme.overlays.fill};
}

} // namespace kestrune
