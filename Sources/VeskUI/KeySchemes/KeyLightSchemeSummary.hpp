#pragma once

// What a colour scheme's row says of it, its first few colours and a one-line summary, and the
// colour its time bands are drawn in.

#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskUI/Design/Tone.hpp"

#include <string>
#include <vector>

namespace kestrune {

struct KeyLightScheme;

namespace KeyLightSchemeSummary {

// The scheme's colours in the order of the controls, at most four; the knob press's among them.
std::vector<KeyColor> dotColors(const KeyLightScheme& scheme);
// How many keys it colours ("5 teclas", "1 tecla", "sem cores"), then its brightness when it has one
// ("Brilho 7 de 9"), translated. The knob press has no light of its own, so its colour is not counted.
std::vector<std::string> detailParts(const KeyLightScheme& scheme);
// The parts joined by " · ": "5 teclas · Brilho 7 de 9".
std::string detail(const KeyLightScheme& scheme);
// The colour its bands take on the timeline: its first colour in the order of the controls, else
// (no scheme, or one without colours) the accent.
Tone tint(const KeyLightScheme* scheme);

} // namespace KeyLightSchemeSummary

} // namespace kestrune
