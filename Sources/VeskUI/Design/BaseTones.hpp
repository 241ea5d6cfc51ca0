#pragma once

#include "VeskUI/Design/ThemeTones.hpp"

namespace kestrune {

// The scheme-dependent tones a theme is resolved from.
struct BaseTones {
    SurfaceTones surfaces;
    TextTones text;
    StatusTones status;
    OverlayTones overlays;

    static const BaseTones& light();
    static const BaseTones& dark();
    // The dark set tinted toward the accent's hue, as strongly as the accent is saturated.
    static BaseTones tintedDark(const Tone& accent);

    bool operator==(const BaseTones&) const = default;
};

// The rules that derive the accent tones of a theme.
namespace accent_rules {

// The text placed on accent fills too light for white text.
inline const Tone darkText = Tone::fromHex(0x16161A);

// The accent used as text on the theme's surfaces.
Tone text(const Tone& accent, ThemeScheme scheme, const SurfaceTones& surfaces);
// A lighter highlight of the accent.
Tone hot(const Tone& accent, ThemeScheme scheme);

struct DarkTextFills {
    Tone top, bottom, text;
};
// Fills light enough to carry dark text; the bottom is never lighter than the top.
DarkTextFills fillsUnderDarkText(const Tone& accent);
// Hue nudged toward blue, saturation scaled, lightness dropped; opaque.
Tone deepened(const Tone& tone, double saturation, double drop);

} // namespace accent_rules

} // namespace kestrune
