#pragma once

// What the drawn knob looks like for the profile shown: faint when it only borrows the all-apps
// rotation or has none, tinted when the profile has its own, the current mode's symbol and up to
// six mode dots. Pure rules; every length is a fraction of the knob's unit.

#include "VeskUI/Design/KeyColorMark.hpp"
#include "VeskUI/Design/KeyboardTones.hpp"
#include "VeskUI/Design/ThemeTones.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

struct KnobFaceLook {
    bool isBorrowed = false; // an app profile shows a rotation it does not own
    bool isFaint = false;    // borrowed, or no rotation at all
    std::optional<Tone> tint;
    Tone icon;
    Tone underglow;
    Tone hoverWash; // clear while tinted or not hovered
    Tone iconGlow;  // clear while tinted or faint
    double iconOpacity = 1;
    double iconDrop = 0;                   // key units the symbol and dots move down
    std::optional<KeyColorMark> colorMark; // the knob press's own colour, as a rim on the cap
    double rimOpacity = 1;                 // the key-colour rim's
    std::string symbolName;
    // One entry per dot shown, whether it is the current mode's.
    std::vector<bool> dots;
    bool operator==(const KnobFaceLook&) const = default;
};

// `keyColor` is the knob press's colour, which then lights the knob; `hover` is how far the pointer
// has brought in the hover wash, 0 to 1.
KnobFaceLook knobFaceLook(const KnobPresentation& presentation, double hover,
                          const std::optional<Tone>& keyColor, const KeyboardTones& tones,
                          const ResolvedTheme& theme);

} // namespace kestrune
