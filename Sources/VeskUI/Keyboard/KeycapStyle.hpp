#pragma once

// What every keycap of the drawn keyboard looks like in each state: the colours of its body, the
// simulated backlight spilling under it, and the rules of the configurable, passive and light
// keycaps and of the selection ring. Pure rules from the state, the keyboard's tones and the theme;
// the views only paint what these say. Every length is in key units times `unit` (points per key
// unit) unless it says points. A state the keys move into with a spring (hover, press, selection)
// is an amount from 0 (out of it) to 1 (in it), so that every step of the move is a look of its
// own.

#include "VeskRules/ModifierSwap.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/KeyColorMark.hpp"
#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/ThemeTones.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Lights/Simulation/SimulatedLight.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// A key colour as a tone of the drawing.
Tone toneOf(KeyColor color, double opacity = 1);

// The colours of one keycap's body.
struct KeycapColors {
    Tone sideTop, sideBottom; // the skirt, top to bottom
    Tone faceTop, faceBottom; // the top of the cap
    Tone highlight;           // the face's top-lit rim
    Tone shadow;              // the drop shadow
    Tone underglow;           // the light under the cap; fully clear for none
    std::optional<Tone> tint; // paints side and face when the key has a colour of its own

    // The same colours with the underglow of the key's simulated light: its colour without the
    // intensity, at the intensity times `strength`. A light of alpha 0.02 or less changes nothing.
    KeycapColors glowing(const std::optional<SimulatedLight>& light, double strength) const;
    // The middle of the face as it is painted: its gradient halfway, under the tint.
    Tone face() const;
    // The ink itself when it reads at 3 : 1 on the face as it is lit under the legend, else the
    // nearest lightness that does: whatever the light and the look, a legend stays readable on its
    // cap. The face is taken under the wash laid over it and, when tinted, under its sheen from
    // the top to the bottom of the legend.
    Tone readable(const Tone& ink, const Tone& wash = clearTone) const;

    bool operator==(const KeycapColors&) const = default;
};

// A tinted face is lit from above: over the tint lies a sheen from white at 16 % at its top to
// black at 18 % at its bottom.
inline constexpr Tone tintedFaceSheenTop{1, 1, 1, 41 / 255.0};
inline constexpr Tone tintedFaceSheenBottom{0, 0, 0, 46 / 255.0};
// The sheen at a height of the face, 0 its top and 1 its bottom, its ends blended as a painted
// gradient blends them (each weighted by its opacity).
Tone tintedFaceSheen(double height);

// The face's place inside the side: pressing moves it down without changing its size.
struct KeycapFaceInsets {
    double left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const KeycapFaceInsets&) const = default;
};
KeycapFaceInsets keycapFaceInsets(double unit, double press);

// The drop shadow tightens while pressed.
struct KeycapDropShadow {
    double radius = 0, offset = 0;
    bool operator==(const KeycapDropShadow&) const = default;
};
KeycapDropShadow keycapDropShadow(double unit, bool isPressed);

// The accent laid over a face under the pointer, at `amount` of its strength.
Tone keycapHoverWash(const ResolvedTheme& theme, double amount);

// The key-colour rim on a face: 0.045 u, never thinner than 2 points.
double keyColorRimWidth(double unit);
// A key colour as the rim draws it on a lit face, outlined where it would vanish on the face.
KeyColorMark keycapColorMark(KeyColor color, const KeyboardTones& tones);

// The ring around a selected or focused keycap or knob, standing outside it.
struct SelectionRingLook {
    double outset = 0;    // points outside the cap on every side
    double lineWidth = 0; // points
    Tone stroke;
    Glow glow;
    double opacity = 0; // the whole ring
    bool operator==(const SelectionRingLook&) const = default;
};
// Focus shows the ring's full line at once; the selection brings in the line and its glow.
SelectionRingLook selectionRingLook(double unit, double selection, bool isFocused,
                                    const ResolvedTheme& theme);

// A configurable key's corner mark: the action cannot run, or the function comes from all apps.
enum class KeycapMarker { none, problem, inherited };

// What the configurable keycap of the functions view shows.
struct ConfigurableKeycapLook {
    KeycapColors colors;
    Tone wash;              // over the face while hovered
    double brightness = 0;  // added to the whole cap
    bool isTinted = false;  // the shown app profile binds the key itself
    bool isDimmed = false;  // an app profile shows a function it does not own
    bool showsGlyph = true; // the function's glyph with the corner legend; else the legend alone
    Tone legend;            // glyph and plain legend
    Tone label;             // corner legend and the inherited marker
    Tone legendGlow;
    double glyphOpacity = 1;
    double cornerOpacity = 1;
    double plainLegendOpacity = 1;
    KeycapMarker marker = KeycapMarker::none;
    std::optional<KeyColorMark> colorMark; // the key's own colour, as a rim on the face
    double colorMarkOpacity = 1;
    bool operator==(const ConfigurableKeycapLook&) const = default;
};

struct ConfigurableKeycapState {
    bool hasProblem = false;
    double selection = 0;
    double hover = 0;
};

// `keyColor` is the key's own colour, which then lights it in place of the simulated light.
ConfigurableKeycapLook configurableKeycapLook(const KeyPresentation& presentation,
                                              ConfigurableKeycapState state,
                                              const std::optional<Tone>& keyColor,
                                              const std::optional<SimulatedLight>& light,
                                              const KeyboardTones& tones, const ResolvedTheme& theme);

// The passive keys' colours, lit by the simulated light.
KeycapColors passiveKeycapColors(const KeyboardTones& tones, const std::optional<SimulatedLight>& light);

// The modifier (Super or Alt) a Win or Alt key acts as, with the swap status it was read from.
struct ModifierFace {
    PCModifierKey pcKey = PCModifierKey::win;
    MacModifier modifier = MacModifier::command;
    ModifierSwapStatus status = ModifierSwapStatus::unknown;

    // None while the status is unknown: the key then shows its plain legend.
    static std::optional<ModifierFace> of(PCModifierKey key, ModifierSwapStatus status);
    // "Win" or "Alt", never translated.
    std::string_view pcName() const;
    // The translated sentence of what the key does and whether the swap is made.
    std::string help() const;
    bool operator==(const ModifierFace&) const = default;
};

// The status mark over a modifier legend.
struct ModifierMarkLook {
    std::string_view symbolName;
    Tone color;
    bool operator==(const ModifierMarkLook&) const = default;
};
ModifierMarkLook modifierMarkLook(ModifierSwapStatus status, const ResolvedTheme& theme);

// Legends of one character are drawn larger; `size` is in key units.
double passiveLegendSize(std::string_view legend);
double lightLegendSize(std::string_view legend);

// What a key of the lights view shows.
struct LightKeycapLook {
    KeycapColors colors;
    Tone legend;
    double opacity = 1; // an unpainted lit key is drawn dimmer than the painted ones
    Tone wash;
    bool operator==(const LightKeycapLook&) const = default;
};
// `color` is the key's painted colour; a simulated light, when given, takes its place.
LightKeycapLook lightKeycapLook(const std::optional<KeyColor>& color,
                                const std::optional<SimulatedLight>& light, bool isSelected, double hover,
                                const KeyboardTones& tones, const ResolvedTheme& theme);

} // namespace kestrune
