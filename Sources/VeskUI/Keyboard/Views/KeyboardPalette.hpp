/*
 * Holds one `QColor` for each tone it takes over, filled together by the constructor and kept by
 * value, so a palette is a snapshot: tones that change later need a new one.
 */
#pragma once

// The keyboard's tones as the colours the drawing paints with.

#include "VeskUI/Design/KeyboardTones.hpp"

#include <QColor>

namespace kestrune {

struct KeyboardPalette {
    QColor caseTop, caseBottom, caseLipTop, caseLipBottom, caseLipGlow, caseHighlight;
    QColor plateTop, plateBottom, plateEdge;
    QColor passiveTop, passiveBottom, passiveSideTop, passiveSideBottom, passiveLegend;
    QColor activeTop, activeBottom, activeSideTop, activeSideBottom, activeLegend, activeLabel;
    QColor faceHighlight, keyShadow, groundShadow;
    QColor knobRimLight, knobRimDark, knobKnurl;
    QColor backlightTop, backlightBottom, passiveUnderglow, activeUnderglow, legendGlow, halo, underglowStrip;

    // Explicit, so that tones are not converted unnoticed where a palette is expected.
    explicit KeyboardPalette(const KeyboardTones& tones);
};

} // namespace kestrune
