/*
 * Supplies the base colours of the light and dark themes, derives a dark set tinted by an accent,
 * and adjusts accents for text and fills. The light and dark sets are built on first use and then
 * shared by reference, while the tinted set is computed from the dark one on each call. Both dark
 * variants take their status and overlay tones from the onDark functions, so a change there shows
 * in both.
 */
#include "VeskUI/Design/BaseTones.hpp"

#include <algorithm>

namespace kestrune {

namespace {

Tone hex(std::uint32_t value, double alpha = 1) {
    return Tone::fromHex(value, alpha);
}

// Multiplies the tone's own alpha instead of replacing it: a factor of 0.07 turns alpha 1 into
// 0.07 and alpha 0.5 into 0.035.
Tone scaledAlpha(const Tone& tone, double factor) {
    auto unit = [](double value) { return std::clamp(value, 0.0, 1.0); };
    return {unit(tone.red), unit(tone.green), unit(tone.blue), unit(tone.alpha * factor)};
}

BaseTones makeLight() {
    constexpr std::uint32_t tint = 0x1D1D22;
    // The surfaces, text and status values are matched by position, here and in makeDark, so
    // reordering the members of those structs would swap colours without a compile error.
    return {
        .surfaces = {hex(0xE3E3E8),
                     hex(0xECECEF),
                     hex(0xF5F5F7),
                     hex(0xFFFFFF),
                     hex(0xFFFFFF),
                     {hex(0xF6F6F8), hex(0xF1F1F4), hex(0xEDEDF0)}},
        .text = {hex(0x1D1D1F), hex(0x56565C), hex(0x68686F), hex(0xFFFFFF)},
        .status = {hex(0x14773F), hex(0x9C5200), hex(0xC4284F), hex(0x8A6000)},
        .overlays = {.tint = hex(tint),
                     .fill = hex(tint, 0.05),
                     .fillHover = hex(tint, 0.08),
                     .fillPressed = hex(tint, 0.13),
                     .hairline = hex(tint, 0.10),
                     .stroke = hex(tint, 0.16),
                     .edgeTop = hex(tint, 0.08),
                     .edgeBottom = hex(tint, 0.15),
                     .shadow = hex(0x000000, 0.4),
                     .cardFill = 0.92,
                     .cardShadow = 0.09,
                     .switchTrack = hex(tint, 0.2),
                     .switchKnob = hex(0xFFFFFF)},
    };
}

BaseTones makeDark() {
    return {
        .surfaces = {hex(0x101012),
                     hex(0x18181B),
                     hex(0x1F1F23),
                     hex(0x26262A),
                     hex(0x323237),
                     {hex(0x1F1F23), hex(0x18181B), hex(0x131315)}},
        .text = {hex(0xF5F5F7), hex(0xB4B4BC), hex(0x94949C), hex(0x141416)},
        .status = StatusTones::onDark(),
        .overlays = OverlayTones::onDark(hex(0xEBEBF5), hex(0x101012), hex(0xB4B4BC), 0.86),
    };
}

} // namespace

const StatusTones& StatusTones::onDark() {
    static const StatusTones tones{hex(0x52E0A4), hex(0xFFB45C), hex(0xFF6F91), hex(0xFFD466)};
    return tones;
}

// Nearly everything derives from the tint; well colours only the switch track and knob only the
// switch knob.
OverlayTones OverlayTones::onDark(const Tone& tint, const Tone& well, const Tone& knob, double cardFill) {
    return {.tint = tint,
            .fill = scaledAlpha(tint, 0.07),
            .fillHover = scaledAlpha(tint, 0.12),
            .fillPressed = scaledAlpha(tint, 0.18),
            .hairline = scaledAlpha(tint, 0.10),
            .stroke = scaledAlpha(tint, 0.17),
            .edgeTop = scaledAlpha(tint, 0.22),
            .edgeBottom = scaledAlpha(tint, 0.07),
            .shadow = hex(0x000000),
            .cardFill = cardFill,
            .cardShadow = 0.3,
            .switchTrack = scaledAlpha(well, 0.7),
            .switchKnob = knob};
}

const BaseTones& BaseTones::light() {
    static const BaseTones tones = makeLight();
    return tones;
}

const BaseTones& BaseTones::dark() {
    static const BaseTones tones = makeDark();
    return tones;
}

BaseTones BaseTones::tintedDark(const Tone& accent) {
    // A saturation of 0.45 gives half strength, and from 0.9 upwards the tint is at full strength.
    double strength = std::min(accent.saturation() / 0.9, 1.0);
    const BaseTones& dark = BaseTones::dark();
    // A grey accent has no hue worth mixing in, so the plain dark set is returned unchanged.
    if (strength <= 0) {
        return dark;
    }
    double hue = accent.hueTowardShadow(0.3, 12);
    // The accent decides only the hue and the strength of the mix. Saturation and lightness are
    // fixed for each tone, so a bright accent doesn't brighten the surfaces.
    auto tinted = [&](const Tone& base, double saturation, double lightness) {
        return base.mixed(hslTone(hue, saturation, lightness), strength);
    };
    SurfaceTones surfaces{
        .abyss = tinted(dark.surfaces.abyss, 0.53, 0.033),
        .base = tinted(dark.surfaces.base, 0.53, 0.059),
        .raised = tinted(dark.surfaces.raised, 0.52, 0.106),
        .surface = tinted(dark.surfaces.surface, 0.47, 0.133),
        .surfaceHigh = tinted(dark.surfaces.surfaceHigh, 0.45, 0.184),
        .backdrop = {},
    };
    // Filled in afterwards because the backdrop reuses three of the tones just computed, running
    // from the lightest of them to the darkest.
    surfaces.backdrop = {surfaces.raised, surfaces.base, surfaces.abyss};
    TextTones text{
        .primary = tinted(dark.text.primary, 1.0, 0.97),
        .secondary = tinted(dark.text.secondary, 0.28, 0.733),
        .tertiary = tinted(dark.text.tertiary, 0.21, 0.584),
        .ink = tinted(dark.text.ink, 0.58, 0.094),
    };
    Tone tint = tinted(dark.overlays.tint, 1.0, 0.855);
    return {.surfaces = surfaces,
            .text = text,
            .status = StatusTones::onDark(),
            .overlays = OverlayTones::onDark(tint, surfaces.abyss, text.secondary, 0.74)};
}

namespace accent_rules {

Tone text(const Tone& accent, ThemeScheme scheme, const SurfaceTones& surfaces) {
    if (scheme == ThemeScheme::light) {
        return accent.ensuringContrast(4.6, surfaces.base);
    }
    // Lifts the accent by 0.12 but to no less than 0.74: a lightness of 0.5 becomes 0.74, and 0.7
    // becomes 0.82. Contrast is then measured on surfaceHigh, the lightest of the dark surfaces
    // and so the hardest for light text.
    double lightness = std::max(accent.lightness() + 0.12, 0.74);
    return accent.with(std::nullopt, lightness).ensuringContrast(4.6, surfaces.surfaceHigh);
}

Tone hot(const Tone& accent, ThemeScheme scheme) {
    if (scheme == ThemeScheme::dark) {
        // The cap matters for vivid accents: 0.95 times 1.1 is 1.045, which becomes 1.
        return hslTone(accent.hue() + 15, std::min(accent.saturation() * 1.1, 1.0), 0.9);
    }
    return accent.with(std::nullopt, std::max(accent.lightness(), 0.7));
}

// Both ends of the fill are checked against the dark text. Darkening by 0.06 can cost the lower
// one its contrast, and restoring that may change its brightness again, so the last comparison
// keeps the bottom from ending up more luminous than the top.
DarkTextFills fillsUnderDarkText(const Tone& accent) {
    Tone top = accent.ensuringContrast(4.6, darkText);
    Tone lower = top.with(std::nullopt, top.lightness() - 0.06);
    Tone candidate = lower.ensuringContrast(4.6, darkText);
    Tone bottom = top.luminance() < candidate.luminance() ? top : candidate;
    return {top, bottom, darkText};
}

// saturation is a factor and drop an amount subtracted from the lightness. Both results are
// clamped: saturation 0.8 times 1.5 stops at 1, and lightness 0.1 less 0.2 stops at 0.
Tone deepened(const Tone& tone, double saturation, double drop) {
    return hslTone(tone.hueTowardShadow(0.12, 3.5), std::clamp(tone.saturation() * saturation, 0.0, 1.0),
                   std::clamp(tone.lightness() - drop, 0.0, 1.0));
}

} // namespace accent_rules

} // namespace kestrune
