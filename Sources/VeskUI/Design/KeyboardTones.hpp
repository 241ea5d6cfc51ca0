#pragma once

#include "VeskUI/Design/Tone.hpp"

namespace kestrune {

// The tones the drawn keyboard is painted with. "Passive" keys are those the program does not
// configure; "active" ones are the configurable keys.
struct KeyboardTones {
    Tone caseTop, caseBottom, caseLipTop, caseLipBottom, caseLipGlow, caseHighlight;
    Tone plateTop, plateBottom, plateEdge;
    Tone passiveTop, passiveBottom, passiveSideTop, passiveSideBottom, passiveLegend;
    Tone activeTop, activeBottom, activeSideTop, activeSideBottom, activeLegend, activeLabel;
    Tone faceHighlight, keyShadow, groundShadow;
    Tone knobRimLight, knobRimDark, knobKnurl;
    Tone backlightTop, backlightBottom, passiveUnderglow, activeUnderglow, legendGlow, halo, underglowStrip;

    bool operator==(const KeyboardTones&) const = default;
};

} // namespace kestrune
