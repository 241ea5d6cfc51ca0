/*
 * Derives every tone of the drawn keyboard from the few colours a theme gives for keycaps, case,
 * legends and backlight. Key and case materials come first, as lightness steps around their source
 * colour. The legend inks then need the finished key faces to measure contrast against, and the
 * shadows need to know whether keys and case count as light. The backlight depends on none of
 * these. keyboardTones runs the steps in that order and copies the results into one flat struct.
 */
#include "VeskUI/Design/KeyboardTones.hpp"

#include "VeskUI/Design/ThemeTones.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace kestrune {

namespace {

// Scales the alpha a tone already has instead of replacing it, and clamps the product to 0 to 1.
Tone withAlphaTimes(const Tone& tone, double factor) {
    return {tone.red, tone.green, tone.blue, std::clamp(tone.alpha * factor, 0.0, 1.0)};
}

Tone whiteWithAlpha(double alpha) {
    return {1, 1, 1, alpha};
}

// A material keeps its source's hue and one saturation; only the lightness varies.
struct Material {
    double hue;
    double saturation;
    // The clamp lets callers add offsets freely: a lightness of 0.05 with an offset of -0.07
    // becomes 0.
    Tone shade(double lightness) const { return hslTone(hue, saturation, std::clamp(lightness, 0.0, 1.0)); }
};

struct KeyMaterials {
    bool isLight;
    Tone activeTop, activeBottom, activeSideTop, activeSideBottom;
    Tone passiveTop, passiveBottom, passiveSideTop, passiveSideBottom;
    Tone faceHighlight;

    explicit KeyMaterials(const Tone& keycap) {
        const double lightness = keycap.lightness();
        const double saturation = keycap.saturation();
        // A lightness of exactly 0.5 counts as light, and the same flag later steers the legend
        // inks and the key shadow.
        isLight = lightness >= 0.5;
        // Light keycaps get darker sides; dark ones lighter faces and a tinted highlight.
        const Material material{keycap.hue(), isLight ? saturation : 0.72 * saturation};
        // The order is top, bottom, side top and side bottom, first for active keys and then for
        // passive ones; the lines below index it by position. A light keycap at 0.9 gets an active
        // top of 0.92 and a passive top of 0.84, and a dark one at 0.1 gets 0.295 and 0.18.
        const std::array<double, 8> offsets =
            isLight ? std::array{0.02, -0.01, -0.12, -0.27, -0.06, -0.09, -0.19, -0.33}
                    : std::array{0.195, 0.127, 0.035, -0.06, 0.08, 0.045, 0.004, -0.07};
        // Only the light branch needs the cap: 0.98 would reach 1, which is pure white in HSL and
        // loses the keycap's hue.
        activeTop = material.shade(isLight ? std::min(lightness + offsets[0], 0.99) : lightness + offsets[0]);
        activeBottom = material.shade(lightness + offsets[1]);
        activeSideTop = material.shade(lightness + offsets[2]);
        activeSideBottom = material.shade(lightness + offsets[3]);
        passiveTop = material.shade(lightness + offsets[4]);
        passiveBottom = material.shade(lightness + offsets[5]);
        passiveSideTop = material.shade(lightness + offsets[6]);
        passiveSideBottom = material.shade(lightness + offsets[7]);
        // The dark highlight boosts the keycap's saturation: 0.3 becomes 0.75, and anything from
        // 0.4 up is held at 1.
        faceHighlight =
            isLight ? whiteWithAlpha(0.7)
                    : withAlphaTimes(hslTone(keycap.hue(), std::min(2.5 * saturation, 1.0), 0.855), 0.42);
    }
};

struct CaseMaterials {
    bool isLight;
    Tone caseTop, caseBottom, lipTop, lipBottom, plateTop, plateBottom, knobRimLight, knobRimDark, highlight;

    // The case is judged light or dark on its own lightness, apart from the keycaps, so a light
    // case can carry dark keys.
    explicit CaseMaterials(const Tone& body) {
        const double lightness = body.lightness();
        const double saturation = body.saturation();
        const double hue = body.hue();
        isLight = lightness >= 0.5;
        const Material material{hue, 0.75 * saturation};
        if (isLight) {
            // For a light case at 0.9 the top is 0.94 and the bottom 0.87, the lip runs from 0.78
            // to 0.65 and the plate from 0.6 to 0.65. The plate is thus darker at its top than at
            // its bottom.
            caseTop = material.shade(std::min(lightness + 0.04, 0.99));
            caseBottom = material.shade(lightness - 0.03);
            lipTop = material.shade(lightness - 0.12);
            lipBottom = material.shade(lightness - 0.25);
            plateTop = material.shade(lightness - 0.3);
            plateBottom = material.shade(lightness - 0.25);
            knobRimLight = material.shade(std::min(lightness + 0.05, 1.0));
            knobRimDark = material.shade(lightness - 0.35);
            highlight = whiteWithAlpha(0.6);
        } else {
            caseTop = material.shade(lightness + 0.065);
            caseBottom = material.shade(lightness - 0.013);
            lipTop = material.shade(lightness - 0.045);
            lipBottom = material.shade(lightness - 0.096);
            // The plate sits in shadow: it keeps the case's full saturation, close to black.
            plateTop = hslTone(hue, saturation, std::min(lightness * 0.5, 0.025));
            // The plate scales the lightness instead of subtracting from it, so a very dark case
            // still keeps a gradient. A case at 0.04 gives 0.02 and 0.032, while one at 0.1
            // reaches both caps, 0.025 and 0.05.
            plateBottom = hslTone(hue, saturation, std::min(lightness * 0.8, 0.05));
            knobRimLight = material.shade(lightness + 0.32);
            knobRimDark = material.shade(lightness - 0.035);
            highlight = withAlphaTimes(hslTone(hue, std::min(2 * saturation, 1.0), 0.855), 0.3);
        }
    }
};

// Every legend is text: it reads at 4.5 : 1 over the whole face it sits on, a little above so that
// rounding to the screen's 8 bits keeps it there.
constexpr double legendContrast = 4.6;
// How much further the configurable keys' legends stand out than the others' when the look's own
// inks would not set them apart.
constexpr double activeLegendLead = 1.25;

struct LegendInks {
    Tone activeLegend, activeLabel, passiveLegend;

    // The order matters here: the label and the passive legend are worked out from the active
    // legend's lightness after its contrast has been ensured, and the last step compares the two
    // finished legends.
    LegendInks(const Tone& legend, const KeyMaterials& keys, bool isLit) {
        // The sign points away from the face: darker on light keys, lighter on dark ones. When
        // lit, a legend at 0.3 on light keys starts from 0.19, and one at 0.7 on dark keys from
        // 0.81.
        const double sign = keys.isLight ? -1 : 1;
        const double offset = isLit ? 0.11 * sign : 0;
        // Unlit legends keep 35% of their saturation, so they look greyer than lit ones.
        const double factor = isLit ? 1 : 0.35;
        const double hue = legend.hue();
        const double saturation = legend.saturation();
        const std::array activeFace{keys.activeTop, keys.activeBottom};
        const std::array passiveFace{keys.passiveTop, keys.passiveBottom};
        activeLegend = hslTone(hue, saturation * factor, legend.lightness() + offset)
                           .ensuringContrast(legendContrast, activeFace);
        const double activeLightness = activeLegend.lightness();
        // Subtracting along the sign moves the label 0.14 back towards the face, which makes it
        // quieter than the legend until the contrast floor stops it.
        activeLabel = hslTone(hue, saturation * 0.57 * factor, activeLightness - 0.14 * sign)
                          .ensuringContrast(legendContrast, activeFace);
        // The passive legend starts 45% of the way from its face to the active legend: a face at
        // 0.2 and a legend at 0.8 give 0.47.
        const double passiveLightness = keys.passiveTop.lightness();
        passiveLegend =
            hslTone(hue, saturation * 0.18, passiveLightness + (activeLightness - passiveLightness) * 0.45)
                .ensuringContrast(legendContrast, passiveFace);
        // The configurable keys' legends must stand out more than the others': the passive ones are
        // text as well, so it is the configurable ones that move.
        const double passiveContrast = contrastRatio(passiveLegend, keys.passiveTop);
        // An equal contrast counts as not standing out. If the passive legend has 5 : 1, the
        // active one is then asked for 6.25 : 1. The label keeps the tone it was given above.
        if (contrastRatio(activeLegend, keys.activeTop) <= passiveContrast) {
            activeLegend = activeLegend.ensuringContrast(passiveContrast * activeLegendLead, activeFace);
        }
    }
};

struct Backlight {
    Tone caseLipGlow = clearTone, top = clearTone, bottom = clearTone, passiveUnderglow = clearTone,
         activeUnderglow = clearTone, legendGlow = clearTone, halo = clearTone, underglowStrip = clearTone;

    // Without a colour every tone stays clear. With a colour but no glow, the lip, the backlight
    // gradient and the underglows are still set, and only the legend glow, the halo and the strip
    // stay clear.
    Backlight(std::optional<Tone> colour, bool glow, ThemeScheme scheme) {
        if (!colour) {
            return;
        }
        const Tone& c = *colour;
        // A saturation of 0.5 becomes 0.55, and the cap at 1 stops a strong colour from going out
        // of range.
        const Tone vivid = c.with(std::min(1.1 * c.saturation(), 1.0), std::nullopt);
        const Tone bright = vivid.with(std::nullopt, vivid.lightness() + 0.03);
        const Tone deep = c.with(std::nullopt, c.lightness() - 0.12);
        caseLipGlow = withAlphaTimes(c, 0.7);
        top = withAlphaTimes(c, 0.46);
        bottom = withAlphaTimes(deep, 0.15);
        passiveUnderglow = withAlphaTimes(bright, 0.24);
        activeUnderglow = withAlphaTimes(bright, 0.62);
        if (glow) {
            legendGlow = withAlphaTimes(bright, 0.75);
            halo = withAlphaTimes(c, scheme == ThemeScheme::dark ? 0.24 : 0.12);
            underglowStrip = bright;
        }
    }
};

struct Shade {
    Tone keyShadow, groundShadow, plateEdge, knobKnurl;

    // All four are plain black and differ only in alpha, which is lower on light keys, a light
    // case or a light scheme so that the shadows do not look heavy there.
    Shade(bool keysAreLight, bool caseIsLight, ThemeScheme scheme)
        : keyShadow{0, 0, 0, keysAreLight ? 0.28 : 0.6}
        , groundShadow{0, 0, 0, scheme == ThemeScheme::dark ? 0.55 : 0.22}
        , plateEdge{0, 0, 0, caseIsLight ? 0.35 : 0.7}
        , knobKnurl{0, 0, 0, caseIsLight ? 0.3 : 0.55} {}
};

} // namespace

// suppressLookBacklight removes only the look's backlight tones. The legends still take their lit
// inks, since those follow isLit alone.
KeyboardTones ResolvedTheme::keyboardTones(bool isLit, bool suppressLookBacklight) const {
    const KeyMaterials keys(Tone::of(keyboard.keycapColor));
    const CaseMaterials body(Tone::of(keyboard.caseColor));
    const LegendInks inks(Tone::of(keyboard.legendColor), keys, isLit);
    std::optional<Tone> backlightColour;
    // All three conditions must hold, so a theme with no backlight colour gets clear backlight
    // tones even when lit.
    if (isLit && !suppressLookBacklight && keyboard.backlight) {
        backlightColour = Tone::of(*keyboard.backlight);
    }
    const Backlight glow(backlightColour, glows, scheme);
    const Shade shade(keys.isLight, body.isLight, scheme);
    // Designated initialisers must follow the declaration order of KeyboardTones, so a member
    // moved there has to move here too.
    return {
        .caseTop = body.caseTop,
        .caseBottom = body.caseBottom,
        .caseLipTop = body.lipTop,
        .caseLipBottom = body.lipBottom,
        .caseLipGlow = glow.caseLipGlow,
        .caseHighlight = body.highlight,
        .plateTop = body.plateTop,
        .plateBottom = body.plateBottom,
        .plateEdge = shade.plateEdge,
        .passiveTop = keys.passiveTop,
        .passiveBottom = keys.passiveBottom,
        .passiveSideTop = keys.passiveSideTop,
        .passiveSideBottom = keys.passiveSideBottom,
        .passiveLegend = inks.passiveLegend,
        .activeTop = keys.activeTop,
        .activeBottom = keys.activeBottom,
        .activeSideTop = keys.activeSideTop,
        .activeSideBottom = keys.activeSideBottom,
        .activeLegend = inks.activeLegend,
        .activeLabel = inks.activeLabel,
        .faceHighlight = keys.faceHighlight,
        .keyShadow = shade.keyShadow,
        .groundShadow = shade.groundShadow,
        .knobRimLight = body.knobRimLight,
        .knobRimDark = body.knobRimDark,
        .knobKnurl = shade.knobKnurl,
        .backlightTop = glow.top,
        .backlightBottom = glow.bottom,
        .passiveUnderglow = glow.passiveUnderglow,
        .activeUnderglow = glow.activeUnderglow,
        .legendGlow = glow.legendGlow,
        .halo = glow.halo,
        .underglowStrip = glow.underglowStrip,
    };
}

} // namespace kestrune
