#pragma once

// What the dictation display draws for a state, without drawing it: the glyph's symbol and tint
// by phase, the listening ring and the level meter's bars, and the sentence spoken for the card.

#include "VeskRules/Dictation/Dictation.hpp"
#include "VeskUI/Design/ThemeTones.hpp"

#include <array>
#include <string>
#include <string_view>

namespace kestrune {

// The level the drawing works with: a reading that is not a number counts as silence.
double dictationShownLevel(double level);

struct DictationGlyphLook {
    std::string_view symbolName;
    Tone tint;
    bool operator==(const DictationGlyphLook&) const = default;
};
DictationGlyphLook dictationGlyphLook(const DictationPhase& phase, const ResolvedTheme& theme);

// The ring around the glyph while listening; it pulses with the voice.
struct DictationRingLook {
    double opacity = 0; // above 1 for a level above 1: painted opaque
    double scale = 1;
    bool operator==(const DictationRingLook&) const = default;
};
DictationRingLook dictationRingLook(double level);

namespace DictationMeterShape {

inline constexpr std::size_t barCount = 41;
inline constexpr double barWidth = 4;
inline constexpr double barSpacing = 3;
inline constexpr double tallestBar = 22;

// One weight per bar, a symmetric hump from about 0.0015 at the ends to 1 in the middle.
const std::array<double, barCount>& profile();
// 3 to 22 points, for the level clamped to 0…1.
double barHeight(double level, double weight);
// The same for every bar; above 1 for a level above 1.
double barOpacity(double level);

} // namespace DictationMeterShape

// The heading and the detail joined by ", ", leaving out whichever is empty.
std::string dictationSpokenLabel(const DictationState& state);

} // namespace kestrune
