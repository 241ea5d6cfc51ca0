/*
 * Works out colours, opacities and measures for keycaps and their selection ring from state, tones
 * and theme; it paints nothing. A configurable look starts from the active colours, takes its
 * underglow from the key's own colour or the simulated light, then settles the hover wash. The
 * legend ink comes last, through rememberedReadable, because it is chosen against the finished
 * colours and wash; changing either afterwards would leave a legend fitted to a face that is not
 * the one drawn.
 */
#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Keyboard/RememberedInk.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrune {

namespace {

// Below this a light is too faint to show.
constexpr double faintestLight = 0.02;
// The configurable and passive keys glow at this share of their light.
constexpr double keyLightStrength = 0.7;

// The values are positional and must follow the field order of KeycapColors. Nearly all are Tones,
// so a swapped pair would still compile and paint the wrong part.
KeycapColors activeColors(const KeyboardTones& tones, Tone underglow, std::optional<Tone> tint) {
    return {tones.activeSideTop, tones.activeSideBottom, tones.activeTop, tones.activeBottom,
            tones.faceHighlight, tones.keyShadow,        underglow,       tint};
}

} // namespace

Tone toneOf(KeyColor color, double opacity) {
    return Tone{color.red / 255.0, color.green / 255.0, color.blue / 255.0, opacity};
}

KeycapColors KeycapColors::glowing(const std::optional<SimulatedLight>& light, double strength) const {
    // Leaving early also keeps the division by alpha below away from zero.
    if (!light || light->alpha <= faintestLight) {
        return *this;
    }
    // The light's channels are already multiplied by its alpha, so dividing gives the bare colour
    // back: red 0.3 at alpha 0.5 becomes 0.6. The clamp holds a quotient that lands just outside
    // the range.
    const auto channel = [&](double premultiplied) {
        return std::clamp(premultiplied / light->alpha, 0.0, 1.0);
    };
    KeycapColors lit = *this;
    lit.underglow =
        Tone{channel(light->red), channel(light->green), channel(light->blue), light->alpha * strength};
    return lit;
}

Tone KeycapColors::face() const {
    const Tone middle = faceTop.mixed(faceBottom, 0.5);
    if (!tint) {
        return middle;
    }
    // The tint's opacity serves as the mixing share, so the tint itself goes in opaque; otherwise
    // its alpha would enter the mix twice. A tint at 0.25 takes the face a quarter of the way to
    // its colour.
    Tone opaqueTint = *tint;
    opaqueTint.alpha = 1;
    return middle.mixed(opaqueTint, tint->alpha);
}

Tone KeycapColors::readable(const Tone& ink, const Tone& wash) const {
    // Above 3 : 1, so that a legend drawn at its shade of opacity still reads at 3 : 1.
    constexpr double legendContrast = 3.5;
    // A legend spans the middle of the face, from 35 % to 65 % of its height.
    constexpr double legendTop = 0.35, legendBottom = 0.65;
    const Tone lit = face();
    // The layers stack as painted: face, sheen, wash. The sheen runs from light to dark, so the
    // ink is tested at both ends of the legend's span. An untinted face has no sheen and needs a
    // single background.
    const std::array sheened{wash.over(tintedFaceSheen(legendTop).over(lit)),
                             wash.over(tintedFaceSheen(legendBottom).over(lit))};
    Tone readableInk = tint ? ink.ensuringContrast(legendContrast, sheened)
                            : ink.ensuringContrast(legendContrast, wash.over(lit));
    // Only the colour is adjusted for contrast; the caller's opacity is put back, so a label asked
    // for at 0.88 stays at 0.88.
    readableInk.alpha = ink.alpha;
    return readableInk;
}

// Halfway down, the white end weighs 20.5/255 and the black end 23/255, which gives a grey of
// about 0.47 at alpha 0.17. Both ends have some opacity, so for heights from 0 to 1 the divisor is
// never zero.
Tone tintedFaceSheen(double height) {
    const double top = tintedFaceSheenTop.alpha * (1 - height), bottom = tintedFaceSheenBottom.alpha * height;
    const double alpha = top + bottom;
    const auto channel = [&](double upper, double lower) { return (upper * top + lower * bottom) / alpha; };
    return {channel(tintedFaceSheenTop.red, tintedFaceSheenBottom.red),
            channel(tintedFaceSheenTop.green, tintedFaceSheenBottom.green),
            channel(tintedFaceSheenTop.blue, tintedFaceSheenBottom.blue), alpha};
}

// What the top gains the bottom loses, so the two add up to 0.17 units at any press. With a unit
// of 100 they go from 3.5 and 13.5 at rest to 7 and 10 when fully pressed.
KeycapFaceInsets keycapFaceInsets(double unit, double press) {
    const double travel = 0.035 * press;
    return {unit * 0.075, unit * 0.075, unit * (0.035 + travel), unit * (0.135 - travel)};
}

KeycapDropShadow keycapDropShadow(double unit, bool isPressed) {
    return isPressed ? KeycapDropShadow{unit * 0.02, unit * 0.015}
                     : KeycapDropShadow{unit * 0.035, unit * 0.035};
}

// At rest every key gets the same clearTone, whatever the accent, so rememberedReadable sees one
// wash value instead of one per theme.
Tone keycapHoverWash(const ResolvedTheme& theme, double amount) {
    return amount > 0 ? faded(theme.accent.accent, 0.18 * amount) : clearTone;
}

// The 2-point floor takes over below a unit of about 44.
double keyColorRimWidth(double unit) {
    return std::max(unit * 0.045, 2.0);
}

// Both ends of the active face's gradient are passed, so the mark is judged against the whole
// face; a tint on the key plays no part.
KeyColorMark keycapColorMark(KeyColor color, const KeyboardTones& tones) {
    const std::array faces{tones.activeTop, tones.activeBottom};
    return KeyColorMark::on(color, faces);
}

SelectionRingLook selectionRingLook(double unit, double selection, bool isFocused,
                                    const ResolvedTheme& theme) {
    // A focused key's line is the selected one's: at 1.5 points and 60 % it was lost on the dark case.
    const double line = isFocused ? 1.0 : selection;
    // Line and opacity follow focus or selection, but the glow follows selection alone, so a key
    // that is focused and not selected gets its glow at amount 0. Unfocused at selection 0.5, the
    // line is 1.75 points wide, its stroke 0.8 strong and the ring half opaque.
    return {
        .outset = std::max(unit * 0.06, 2.5),
        .lineWidth = std::lerp(1.5, 2.0, line),
        .stroke = faded(theme.accent.bright, std::lerp(0.6, 1.0, line)),
        .glow = neonGlow(theme.accent.glow, unit * 0.22, selection, Palette::glowStrength(theme)),
        .opacity = isFocused ? 1.0 : selection,
    };
}

ConfigurableKeycapLook configurableKeycapLook(const KeyPresentation& presentation,
                                              ConfigurableKeycapState state,
                                              const std::optional<Tone>& keyColor,
                                              const std::optional<SimulatedLight>& light,
                                              const KeyboardTones& tones, const ResolvedTheme& theme) {
    const ControlOrigin origin = presentation.origin;
    const bool isOriginal = presentation.action.kind() == ActionKind::original;
    ConfigurableKeycapLook look;
    look.isTinted = origin == ControlOrigin::overridden;
    look.isDimmed = presentation.isAppProfile && origin != ControlOrigin::overridden;

    const double strength = look.isDimmed ? 0.28 : 1.0;
    // Hover lifts the underglow by up to 35 %: at hover 0.5 the factor is 1.175, and a dimmed key
    // multiplies that by 0.28.
    KeycapColors colors =
        activeColors(tones, faded(tones.activeUnderglow, strength * std::lerp(1.0, 1.35, state.hover)),
                     look.isTinted ? std::optional(theme.accent.deep) : std::nullopt);
    // A key with its own colour glows in it, whatever the simulation shows.
    if (keyColor) {
        colors.underglow = faded(*keyColor, look.isDimmed ? 0.3 : 0.6);
    }
    // Passing no light keeps the key's own colour, since glowing replaces the underglow outright.
    // For the same reason a visible light discards the hover and dimming factors set above.
    look.colors = colors.glowing(keyColor ? std::nullopt : light, keyLightStrength);
    // The wash gives way as the selection comes in: full hover at selection 0.25 leaves 0.75 of
    // it. A tinted key answers hover through brightness instead, so the accent is not laid over
    // its own tint.
    look.wash = look.isTinted ? clearTone : keycapHoverWash(theme, state.hover * (1 - state.selection));
    look.brightness = look.isTinted ? 0.06 * state.hover : 0;

    look.legend = rememberedReadable(look.colors, look.isTinted ? theme.accent.onAccent : tones.activeLegend,
                                     look.wash);
    look.label = rememberedReadable(
        look.colors, look.isTinted ? faded(theme.accent.onAccent, 0.88) : tones.activeLabel, look.wash);
    look.legendGlow = !look.isTinted && !presentation.isAppProfile ? tones.legendGlow : clearTone;
    // An overridden key shows its glyph even when its action is the original one; a global or
    // inherited key with the original action keeps the plain legend.
    look.showsGlyph =
        origin == ControlOrigin::overridden ||
        ((origin == ControlOrigin::global || origin == ControlOrigin::inheritedFromGlobal) && !isOriginal);
    look.glyphOpacity = look.isDimmed ? 0.42 : 1;
    look.cornerOpacity = look.isDimmed ? 0.7 : 1;
    look.plainLegendOpacity = look.isDimmed ? 0.5 : 0.86;
    // A problem outranks the inherited mark, as there is room for one marker.
    if (state.hasProblem) {
        look.marker = KeycapMarker::problem;
    } else if (origin == ControlOrigin::inheritedFromGlobal && !isOriginal) {
        look.marker = KeycapMarker::inherited;
    }
    look.colorMark =
        presentation.color ? std::optional(keycapColorMark(*presentation.color, tones)) : std::nullopt;
    look.colorMarkOpacity = look.isDimmed ? 0.7 : 1;
    return look;
}

KeycapColors passiveKeycapColors(const KeyboardTones& tones, const std::optional<SimulatedLight>& light) {
    const KeycapColors colors{tones.passiveSideTop,
                              tones.passiveSideBottom,
                              tones.passiveTop,
                              tones.passiveBottom,
                              faded(tones.faceHighlight, 0.4),
                              faded(tones.keyShadow, 0.6),
                              tones.passiveUnderglow,
                              std::nullopt};
    // The passive underglow set above survives only when the light is absent or too faint.
    return colors.glowing(light, keyLightStrength);
}

std::optional<ModifierFace> ModifierFace::of(PCModifierKey key, ModifierSwapStatus status) {
    const std::optional<MacModifier> modifier = face(status, key);
    if (!modifier) {
        return std::nullopt;
    }
    return ModifierFace{key, *modifier, status};
}

std::string_view ModifierFace::pcName() const {
    return pcKey == PCModifierKey::win ? "Win" : "Alt";
}

// The Portuguese sentences double as lookup keys for the rows in ModifierStrings, so a change of
// wording has to be made in both places.
std::string ModifierFace::help() const {
    const std::string acts = L10n::tr("A tecla %@ age como %@", pcName(), desktopKeyName(modifier));
    // Any status other than swapped reads as not done yet. ModifierFace::of returns no face for an
    // unknown status, which keeps that case from getting here through it.
    const std::string_view swap = status == ModifierSwapStatus::swapped
                                      ? "A troca de Alt e Win já foi feita neste teclado."
                                      : "A troca de Alt e Win ainda não foi feita neste teclado.";
    return acts + ". " + L10n::tr(swap);
}

// Here too everything but swapped, unknown included, takes the warning mark.
ModifierMarkLook modifierMarkLook(ModifierSwapStatus status, const ResolvedTheme& theme) {
    if (status == ModifierSwapStatus::swapped) {
        return {"checkmark.circle.fill", theme.status.positive};
    }
    return {"exclamationmark.circle.fill", theme.status.warning};
}

double passiveLegendSize(std::string_view legend) {
    return text::characterCount(legend) < 2 ? 0.23 : 0.165;
}

// Two characters such as "F5" still get the larger size; "F12" drops to 0.15.
double lightLegendSize(std::string_view legend) {
    return text::characterCount(legend) < 3 ? 0.2 : 0.15;
}

LightKeycapLook lightKeycapLook(const std::optional<KeyColor>& color,
                                const std::optional<SimulatedLight>& light, bool isSelected, double hover,
                                const KeyboardTones& tones, const ResolvedTheme& theme) {
    // A given light wins even when it yields no colour: the painted colour is then ignored, not
    // used as a fallback.
    const std::optional<KeyColor> shown = light ? light->keyColor() : color;
    const double intensity = light ? light->alpha : 1.0;
    LightKeycapLook look;
    // Faintness is tested first, so a nearly dark light draws the key as passive even if it has a
    // colour. Without a light the intensity is 1 and this branch is skipped.
    if (intensity <= faintestLight) {
        look.colors = passiveKeycapColors(tones, std::nullopt);
        look.legend = tones.passiveLegend;
    } else if (!shown) {
        look.colors = activeColors(tones, faded(tones.activeUnderglow, 0.3), std::nullopt);
        look.legend = tones.activeLegend;
        look.opacity = 0.78;
    } else {
        // The intensity becomes the tint's opacity, so a light at 0.4 colours the face by 40 % and
        // the active legend ink still suits it; from 0.5 on the accent's ink is the starting
        // point.
        look.colors = activeColors(tones, toneOf(*shown, intensity * 0.8), toneOf(*shown, intensity));
        look.legend = intensity < 0.5 ? tones.activeLegend : theme.accent.onAccent;
    }
    look.wash = isSelected ? clearTone : keycapHoverWash(theme, hover);
    // The ink picked above is only a proposal, adjusted here once colours and wash are final.
    look.legend = rememberedReadable(look.colors, look.legend, look.wash);
    return look;
}

} // namespace kestrune
