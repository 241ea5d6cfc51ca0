/*
 * Settles the drawn knob's look from who owns its rotation, its current mode, the hover amount and
 * the press colour. Ownership is resolved first into the tint and the borrowed and faint flags;
 * icon, glow, wash and opacities are then read from those, so the assignments cannot be freely
 * reordered.
 */
#include "VeskUI/Keyboard/KnobFaceStyle.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Keyboard/KeycapStyle.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// A cycle shows at most this many dots.
constexpr std::size_t knobMaxDots = 6;

} // namespace

KnobFaceLook knobFaceLook(const KnobPresentation& presentation, double hover,
                          const std::optional<Tone>& keyColor, const KeyboardTones& tones,
                          const ResolvedTheme& theme) {
    KnobFaceLook look;
    const bool ownsRotation = presentation.origin == ControlOrigin::overridden;
    look.isBorrowed = presentation.isAppProfile && !ownsRotation;
    // A knob with no rotation that is not borrowed gets the weak icon but keeps its underglow at
    // full strength.
    look.isFaint = look.isBorrowed || !presentation.rotation;
    if (ownsRotation) {
        look.tint = theme.accent.deep;
    }
    look.icon = look.tint ? theme.accent.onAccent : tones.activeLegend;
    const double strength = look.isBorrowed ? 0.28 : 1.0;
    look.underglow = keyColor ? faded(*keyColor, 0.6 * strength) : faded(tones.activeUnderglow, strength);
    look.hoverWash = look.tint ? clearTone : keycapHoverWash(theme, hover);
    look.iconGlow = look.tint || look.isFaint ? clearTone : tones.legendGlow;
    look.iconOpacity = look.isFaint ? 0.45 : 1;
    if (presentation.pressColor) {
        look.colorMark = keycapColorMark(*presentation.pressColor, tones);
    }
    look.rimOpacity = look.isBorrowed ? 0.7 : 1;
    // With no current mode the volume symbol stands in.
    look.symbolName =
        std::string(presentation.currentMode ? presentation.currentMode->function.symbolName()
                                             : KnobFunction::of(KnobFunctionKind::volume).symbolName());
    // A single mode gets no dots and leaves the icon in place. Eight modes give six dots, none of
    // them lit while the seventh is current.
    if (presentation.rotation && presentation.rotation->cycles() &&
        presentation.rotation->modes().size() >= 2) {
        const auto modes = presentation.rotation->modes();
        for (std::size_t index = 0; index < std::min(modes.size(), knobMaxDots); ++index) {
            look.dots.push_back(presentation.currentMode && modes[index].id == presentation.currentMode->id);
        }
        look.iconDrop = 0.03;
    }
    return look;
}

} // namespace kestrune
