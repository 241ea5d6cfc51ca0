/*
 * Turns appearance settings and the desktop's scheme and accent into one complete theme. The
 * scheme is settled first, since it picks the base tones; the accent's variants are then derived
 * from one raw colour and adjusted for contrast against those surfaces. Later accent tones build
 * on earlier ones, so the order of the steps in resolve matters.
 */
#include "VeskUI/Design/ThemeResolver.hpp"

#include "VeskUI/Design/BaseTones.hpp"

#include <algorithm>

namespace kestrune {

namespace {

const Tone white{1, 1, 1, 1};

ThemeScheme schemeForMode(AppearanceMode mode, ThemeScheme systemScheme) {
    switch (mode) {
    case AppearanceMode::light:
        return ThemeScheme::light;
    case AppearanceMode::dark:
        return ThemeScheme::dark;
    case AppearanceMode::system:
        break;
    }
    return systemScheme;
}

Tone withAlphaScaled(const Tone& tone, double factor) {
    auto unit = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return {unit(tone.red), unit(tone.green), unit(tone.blue), unit(tone.alpha * factor)};
}

// An outline that must show on its own is read at 3 : 1; a little above, so that rounding to the
// screen's 8 bits keeps it there.
constexpr double controlEdgeContrast = 3.1;

// Never returns an empty list: without backdrop stops the plain surface tone stands in, and
// withControlEdge relies on that when it calls front().
std::vector<Tone> cardGroundsOf(const SurfaceTones& surfaces, const OverlayTones& overlays) {
    std::vector<Tone> grounds;
    for (const Tone& stop : surfaces.backdrop) {
        grounds.push_back(withAlphaScaled(surfaces.surface, overlays.cardFill).over(stop));
    }
    if (grounds.empty()) {
        grounds.push_back(surfaces.surface);
    }
    return grounds;
}

// The scheme's own stroke, made as strong as an outline that stands alone must be.
OverlayTones withControlEdge(OverlayTones overlays, const SurfaceTones& surfaces) {
    const std::vector<Tone> grounds = cardGroundsOf(surfaces, overlays);
    // Contrast is measured without alpha, so a translucent stroke is first flattened onto a
    // ground, then adjusted against all of them.
    overlays.controlEdge =
        overlays.stroke.over(grounds.front()).ensuringContrast(controlEdgeContrast, grounds);
    return overlays;
}

} // namespace

ResolvedTheme ThemeResolver::resolve(const AppearanceSettings& settings, ThemeScheme systemScheme,
                                     RGBColor systemAccent) {
    ThemeScheme scheme = schemeForMode(settings.mode, systemScheme);
    bool dark = scheme == ThemeScheme::dark;
    Tone raw = Tone::of(settings.accent.value_or(systemAccent));
    // Glow changes the base tones in the dark scheme only.
    BaseTones base = !dark           ? BaseTones::light()
                     : settings.glow ? BaseTones::tintedDark(raw)
                                     : BaseTones::dark();

    AccentTones tones;
    tones.accent = dark ? raw.ensuringContrast(3.0, base.surfaces.surfaceHigh)
                        : raw.ensuringContrast(2.0, base.surfaces.base);
    Tone fillSource = dark ? tones.accent : raw.ensuringContrast(1.4, base.surfaces.surface);
    // White text is kept when it already reads at 3 : 1 on the source, and the fill is then
    // darkened until it reads at 4.6 : 1. A source of luminance 0.25 gives 1.05 / 0.30 = 3.5 and
    // ends at about 0.178 or lower; one of 0.4 gives 2.3 and takes the dark text branch.
    if (contrastRatio(white, fillSource) >= 3.0) {
        tones.fill = accent_rules::deepened(fillSource, 0.9, 0).ensuringContrast(4.6, white);
        tones.deep = accent_rules::deepened(tones.fill, 0.85, 0.08);
        tones.onAccent = white;
    } else {
        auto fills = accent_rules::fillsUnderDarkText(fillSource);
        tones.fill = fills.top;
        tones.deep = fills.bottom;
        tones.onAccent = fills.text;
    }
    tones.bright = accent_rules::text(tones.accent, scheme, base.surfaces);
    if (settings.glow) {
        // std::nullopt keeps that component as it is. A saturation of 0.95 would become 1.045,
        // hence the cap at 1.
        Tone saturated = tones.accent.with(std::min(tones.accent.saturation() * 1.1, 1.0), std::nullopt);
        tones.glow = saturated.with(std::nullopt, saturated.lightness() + 0.03);
    } else {
        tones.glow = clearTone;
    }
    tones.hot = accent_rules::hot(tones.accent, scheme);
    Tone haze = !settings.glow ? clearTone
                : dark         ? withAlphaScaled(tones.deep, 0.2)
                               : withAlphaScaled(tones.accent, 0.07);

    return {.scheme = scheme,
            .glows = settings.glow,
            .surfaces = std::move(base.surfaces),
            .text = base.text,
            .status = base.status,
            .overlays = withControlEdge(base.overlays, base.surfaces),
            .accent = tones,
            .haze = haze,
            .keyboard = settings.keyboard};
}

std::vector<Tone> ResolvedTheme::cardGrounds() const {
    return cardGroundsOf(surfaces, overlays);
}

const ResolvedTheme& ResolvedTheme::fallback() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the language makes this initialisation thread-safe.
    static const ResolvedTheme theme =
        ThemeResolver::resolve(AppearanceSettings::defaults(), ThemeScheme::light, fallbackAccent);
    return theme;
}

} // namespace kestrune
