/*
 * Turns a control's state and the resolved theme into tones, sizes, weights and opacities, and
 * paints nothing. The look functions build on faded, which thins a tone, and on neonGlow, which
 * makes two shadows from faded tones. Nothing is kept between calls, so a view asks again whenever
 * the state or the theme changes. Where several flags hold at once, the order of the tests decides
 * which one wins. pillLook knows nothing of destructive buttons: pillTint turns that flag into a
 * tint beforehand. pickerMatches stands apart, filtering a list by text.
 */
#include "VeskUI/Design/ControlStyles.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/SearchForm.hpp"

#include <algorithm>

namespace kestrune {

// Multiplies the alpha instead of replacing it, so a translucent tone stays in proportion: alpha
// 0.5 faded by 0.4 gives 0.2. The clamp keeps a factor above 1 from leaving the valid range.
Tone faded(const Tone& tone, double opacity) {
    return {tone.red, tone.green, tone.blue, std::clamp(tone.alpha * opacity, 0.0, 1.0)};
}

// With radius 7, intensity 0.55 and strength 1, the tight shadow gets opacity 0.3025 and radius
// 2.1, the wide one 0.176 and radius 7. Intensity 0 clears both tones but keeps the radii, so the
// result still differs from a default Glow.
Glow neonGlow(const Tone& colour, double radius, double intensity, double strength) {
    return {faded(colour, strength * intensity * 0.55), faded(colour, strength * intensity * 0.32),
            0.3 * radius, radius};
}

SwitchLook switchLook(bool isOn, bool isEnabled, bool isSmall, const ResolvedTheme& theme) {
    SwitchLook look;
    look.track = isSmall ? ItemSize{32, 19} : ItemSize{40, 23};
    // The knob is 5 shorter than the track: 14 in the small switch, 18 in the regular one.
    look.knobDiameter = look.track.height - 5;
    look.knobAtTrailingEnd = isOn;
    look.fillTop = isOn ? theme.accent.accent : theme.overlays.switchTrack;
    look.fillBottom = isOn ? theme.accent.deep : theme.overlays.switchTrack;
    // Only a switch that is both on and enabled glows; the others pass intensity 0.
    look.glow = neonGlow(theme.accent.glow, 7, isOn && isEnabled ? 0.55 : 0, Palette::glowStrength(theme));
    // Off, the track is as dark (or light) as the card: its edge alone shows where it is.
    look.border = isOn ? faded(theme.accent.hot, 0.35) : theme.overlays.controlEdge;
    look.knob = isOn ? theme.accent.onAccent : theme.overlays.switchKnob;
    look.opacity = isEnabled ? 1 : 0.42;
    return look;
}

// The swatch is laid over each ground before measuring, so a translucent one is judged by the
// colour it shows there. One ground with a contrast under 3 is enough to bring in the stronger
// control edge.
Tone swatchEdge(const Tone& swatch, const ResolvedTheme& theme) {
    const std::vector<Tone> grounds = theme.cardGrounds();
    const bool standsOut = std::ranges::all_of(grounds, [&](const Tone& ground) {
        return contrastRatio(swatch.over(ground), ground) >= swatchContrast;
    });
    return standsOut ? theme.overlays.stroke : theme.overlays.controlEdge;
}

SegmentLook choiceSegmentLook(bool isSelected, const ResolvedTheme& theme) {
    if (!isSelected) {
        return {std::nullopt, std::nullopt, theme.text.secondary, Theme::FontWeight::regular,
                theme.text.secondary};
    }
    return {faded(theme.accent.accent, 0.2), faded(theme.accent.accent, 0.65), theme.text.primary,
            Theme::FontWeight::semibold, theme.accent.bright};
}

// Being active raises a tinted fill from 0.14 to 0.24 opacity, and moves a quiet one from the
// hover fill to the pressed fill. The accent case leaves the switch for the final return, so every
// path yields a look.
PlateLook plateLook(const IconProminence& prominence, bool isActive, const ResolvedTheme& theme) {
    switch (prominence.kind) {
    case IconProminence::Kind::tinted: {
        const Tone fill = faded(prominence.tint, isActive ? 0.24 : 0.14);
        return {prominence.tint, fill, fill, faded(prominence.tint, 0.32), {}};
    }
    case IconProminence::Kind::quiet: {
        const Tone fill = isActive ? theme.overlays.fillPressed : theme.overlays.fillHover;
        return {theme.text.primary, fill, fill, theme.overlays.stroke, {}};
    }
    case IconProminence::Kind::accent:
        break;
    }
    return {theme.accent.onAccent, theme.accent.fill, theme.accent.deep, std::nullopt,
            neonGlow(theme.accent.glow, 9, 0.55, Palette::glowStrength(theme))};
}

// Prominence is tested first, then the tint, then quiet. Hovering therefore changes only the
// untinted, non-prominent looks, and isQuiet counts only there. A prominent button with a tint
// puts the ink text tone on a flat fill of that tint.
PlateLook mainIconLook(std::optional<Tone> tint, bool isProminent, bool isQuiet, bool isHovered,
                       const ResolvedTheme& theme) {
    if (isProminent) {
        if (tint) {
            return {theme.text.ink, *tint, *tint, std::nullopt, {}};
        }
        return {theme.accent.onAccent, theme.accent.fill, theme.accent.deep, std::nullopt, {}};
    }
    if (tint) {
        return {*tint, faded(*tint, 0.14), faded(*tint, 0.14), faded(*tint, 0.32), {}};
    }
    const Tone foreground = isHovered ? theme.text.primary : theme.text.secondary;
    if (isQuiet) {
        return isHovered ? PlateLook{foreground,
                                     theme.overlays.fillHover,
                                     theme.overlays.fillHover,
                                     theme.overlays.stroke,
                                     {}}
                         : PlateLook{foreground, clearTone, clearTone, std::nullopt, {}};
    }
    // The neutral plate is filled even at rest, so hovering moves it one step further, to the
    // pressed fill.
    const Tone fill = isHovered ? theme.overlays.fillPressed : theme.overlays.fillHover;
    return {foreground, fill, fill, theme.overlays.stroke, {}};
}

Tone panelTilePlate(bool isSelected, bool isHovered, const ResolvedTheme& theme) {
    if (isSelected) {
        return faded(theme.accent.accent, 0.14);
    }
    return isHovered ? theme.overlays.fillHover : clearTone;
}

FieldBorder fieldBorder(bool isInvalid, bool isLit, const ResolvedTheme& theme) {
    // The width follows isLit alone, so an invalid field still thickens from 1 to 2 when lit,
    // although its tone stays danger.
    const double width = isLit ? 2 : 1;
    if (isInvalid) {
        return {theme.status.danger, width};
    }
    return {isLit ? theme.accent.bright : theme.overlays.stroke, width};
}

// The region is in fractions of the screen: x 0.5, y 0, width 0.5, height 1 becomes x 13, y 2,
// width 11, height 14. A full region ends at 24 × 16, leaving the same margin of 2 on the far
// sides of windowDiagramSize.
Rect windowDiagramRegion(const ScreenRegion& region) {
    return {22 * region.x + 2, 14 * region.y + 2, 22 * region.width, 14 * region.height};
}

WindowDiagramColours windowDiagramColours(bool isActive, const ResolvedTheme& theme) {
    if (isActive) {
        return {faded(theme.accent.onAccent, 0.85), theme.accent.onAccent, theme.accent.deep};
    }
    return {theme.text.secondary, theme.accent.bright, theme.accent.onAccent};
}

// Five control sizes share three sets of metrics; regular leaves the switch for the final return.
PillMetrics pillMetrics(ControlSize size) {
    switch (size) {
    case ControlSize::mini:
    case ControlSize::small:
        return {{11, Theme::FontWeight::medium}, 10, 4};
    case ControlSize::large:
    case ControlSize::extraLarge:
        return {{13, Theme::FontWeight::semibold}, 18, 8};
    case ControlSize::regular:
        break;
    }
    return {{12, Theme::FontWeight::medium}, 12, 5};
}

// A tint of the button's own wins over the destructive flag; without either, the result is empty
// and pillLook falls back to its untinted looks.
std::optional<Tone> pillTint(std::optional<Tone> tint, bool isDestructive, const ResolvedTheme& theme) {
    if (tint) {
        return tint;
    }
    return isDestructive ? std::optional(theme.status.danger) : std::nullopt;
}

// A prominent pill shows a press by its brightness, the others by a stronger fill. With a tint,
// prominence returns early, leaving glow and border at their empty defaults.
PillLook pillLook(bool isProminent, std::optional<Tone> tint, bool isPressed, bool isEnabled,
                  const ResolvedTheme& theme) {
    PillLook look;
    look.opacity = isEnabled ? 1 : 0.42;
    if (isProminent) {
        look.brightness = isPressed ? -0.07 : 0;
        if (tint) {
            look.foreground = theme.text.ink;
            look.fillTop = look.fillBottom = *tint;
            return look;
        }
        look.foreground = theme.accent.onAccent;
        look.fillTop = theme.accent.fill;
        look.fillBottom = theme.accent.deep;
        // Disabling the pill puts out its glow as well as lowering its opacity.
        look.glow = neonGlow(theme.accent.glow, 9, isEnabled ? 0.62 : 0, Palette::glowStrength(theme));
        look.border = std::pair{faded(theme.accent.hot, 0.55), faded(theme.accent.hot, 0.05)};
        return look;
    }
    if (tint) {
        look.foreground = *tint;
        look.fillTop = look.fillBottom = faded(*tint, isPressed ? 0.22 : 0.13);
        look.border = std::pair{faded(*tint, 0.3), faded(*tint, 0.3)};
        return look;
    }
    look.foreground = theme.text.primary;
    look.fillTop = look.fillBottom = isPressed ? theme.overlays.fillPressed : theme.overlays.fillHover;
    look.border = std::pair{theme.overlays.stroke, theme.overlays.stroke};
    return look;
}

// Returns indices into searchTexts, not the texts themselves. The query is folded once and each
// text in turn with the same searchForm, so both sides compare alike.
std::vector<std::size_t> pickerMatches(std::string_view query, const std::vector<std::string>& searchTexts) {
    const std::string folded = searchForm(query);
    std::vector<std::size_t> matches;
    for (std::size_t index = 0; index < searchTexts.size(); ++index) {
        // Testing for an empty query first spares folding every text when all of them match
        // anyway.
        if (folded.empty() || searchForm(searchTexts[index]).find(folded) != std::string::npos) {
            matches.push_back(index);
        }
    }
    return matches;
}

} // namespace kestrune
