#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <vector>

namespace kestrune {

KESTRUNE_ENUM(ThemeScheme, light, dark);

struct KeyboardTones;

// Background layers, deepest first; the backdrop is the window gradient's stops, top first.
struct SurfaceTones {
    Tone abyss, base, raised, surface, surfaceHigh;
    std::vector<Tone> backdrop;
    bool operator==(const SurfaceTones&) const = default;
};

struct TextTones {
    Tone primary, secondary, tertiary, ink;
    bool operator==(const TextTones&) const = default;
};

struct StatusTones {
    Tone positive, warning, danger, caution;
    // The status tones of the dark scheme.
    static const StatusTones& onDark();
    bool operator==(const StatusTones&) const = default;
};

struct OverlayTones {
    Tone tint, fill, fillHover, fillPressed, hairline, stroke, edgeTop, edgeBottom, shadow;
    double cardFill = 0;   // opacity of a card's surface tone
    double cardShadow = 0; // opacity of a card's shadow colour
    Tone switchTrack, switchKnob;
    // The edge of a control that sets itself apart from a card by its outline alone (a switch that
    // is off, a swatch as dark as the card): opaque, at 3 : 1 on the card. The theme resolves it.
    Tone controlEdge = clearTone;

    // The dark scheme's overlays: translucent shades of the tint, the switch track from the well.
    static OverlayTones onDark(const Tone& tint, const Tone& well, const Tone& knob, double cardFill);
    bool operator==(const OverlayTones&) const = default;
};

struct AccentTones {
    Tone accent, bright, fill, deep, glow, hot, onAccent;
    bool operator==(const AccentTones&) const = default;
};

// One resolved appearance.
struct ResolvedTheme {
    ThemeScheme scheme = ThemeScheme::light;
    bool glows = false;
    SurfaceTones surfaces;
    TextTones text;
    StatusTones status;
    OverlayTones overlays;
    AccentTones accent;
    Tone haze;
    KeyboardLook keyboard;

    // The default appearance on the light scheme with the fallback accent.
    static const ResolvedTheme& fallback();
    // The tones of the drawn keyboard in this theme's look. The look's backlight is left out when the
    // keyboard is not lit or when a light simulation is drawn over it.
    KeyboardTones keyboardTones(bool isLit, bool suppressLookBacklight) const;
    // A card's surface as it shows over each stop of the window's backdrop.
    std::vector<Tone> cardGrounds() const;
    bool operator==(const ResolvedTheme&) const = default;
};

// The accent used when the desktop offers none.
inline constexpr RGBColor fallbackAccent{0x007AFF};

} // namespace kestrune
