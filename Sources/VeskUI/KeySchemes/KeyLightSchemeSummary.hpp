#pragma once

// What a colour scheme's row says of it: the first few of its colours and a one-line summary.

#include "VeskRules/KeyLights/KeyColor.hpp"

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

} // namespace KeyLightSchemeSummary

} // namespace kestrune
