#pragma once

#include "VeskUI/Design/ThemeTones.hpp"

#include <vector>

namespace kestrune {

// The one place views take their colours from. Nothing is kept: every token reads the theme last
// published into ThemeState, so a change of appearance reaches each view at its next redraw.
namespace Palette {

Tone abyss();
Tone base();
Tone raised();
Tone surface();
Tone surfaceHigh();
Tone textPrimary();
Tone textSecondary();
Tone textTertiary();
Tone neutral(); // always textTertiary
Tone ink();
Tone positive();
Tone warning();
Tone danger();
Tone caution();
Tone fill();
Tone fillHover();
Tone fillPressed();
Tone hairline();
Tone stroke();
Tone shadow();
Tone accent();
Tone accentBright();
Tone accentFill();
Tone accentDeep();
Tone glow();
Tone hot();
Tone onAccent();

ThemeScheme scheme();
// The window's background: the base surface.
Tone windowBackground();
// 0 without glow; 1 in the dark scheme, 0.8 in the light one.
double glowStrength();
double glowStrength(const ResolvedTheme& theme);
std::vector<Tone> backdrop();
ResolvedTheme theme();

} // namespace Palette

} // namespace kestrune
