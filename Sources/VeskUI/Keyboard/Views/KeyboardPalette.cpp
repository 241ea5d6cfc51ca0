/*
 * Converts a set of keyboard tones into paint colours in one pass, each tone going through
 * `colorOf` into the member of the same name, so that painting code can use ready `QColor` values.
 */
#include "VeskUI/Keyboard/Views/KeyboardPalette.hpp"

#include "VeskUI/Design/Views/Kit.hpp"

namespace kestrune {

// The initialisers follow the order of the declarations, which is the order the members are built
// in whatever is written here. A colour added to the struct needs its own line: without one it
// still compiles, but stays a default `QColor`, which is invalid.
KeyboardPalette::KeyboardPalette(const KeyboardTones& tones)
    : caseTop(colorOf(tones.caseTop))
    , caseBottom(colorOf(tones.caseBottom))
    , caseLipTop(colorOf(tones.caseLipTop))
    , caseLipBottom(colorOf(tones.caseLipBottom))
    , caseLipGlow(colorOf(tones.caseLipGlow))
    , caseHighlight(colorOf(tones.caseHighlight))
    , plateTop(colorOf(tones.plateTop))
    , plateBottom(colorOf(tones.plateBottom))
    , plateEdge(colorOf(tones.plateEdge))
    , passiveTop(colorOf(tones.passiveTop))
    , passiveBottom(colorOf(tones.passiveBottom))
    , passiveSideTop(colorOf(tones.passiveSideTop))
    , passiveSideBottom(colorOf(tones.passiveSideBottom))
    , passiveLegend(colorOf(tones.passiveLegend))
    , activeTop(colorOf(tones.activeTop))
    , activeBottom(colorOf(tones.activeBottom))
    , activeSideTop(colorOf(tones.activeSideTop))
    , activeSideBottom(colorOf(tones.activeSideBottom))
    , activeLegend(colorOf(tones.activeLegend))
    , activeLabel(colorOf(tones.activeLabel))
    , faceHighlight(colorOf(tones.faceHighlight))
    , keyShadow(colorOf(tones.keyShadow))
    , groundShadow(colorOf(tones.groundShadow))
    , knobRimLight(colorOf(tones.knobRimLight))
    , knobRimDark(colorOf(tones.knobRimDark))
    , knobKnurl(colorOf(tones.knobKnurl))
    , backlightTop(colorOf(tones.backlightTop))
    , backlightBottom(colorOf(tones.backlightBottom))
    , passiveUnderglow(colorOf(tones.passiveUnderglow))
    , activeUnderglow(colorOf(tones.activeUnderglow))
    , legendGlow(colorOf(tones.legendGlow))
    , halo(colorOf(tones.halo))
    , underglowStrip(colorOf(tones.underglowStrip)) {}

} // namespace kestrune
