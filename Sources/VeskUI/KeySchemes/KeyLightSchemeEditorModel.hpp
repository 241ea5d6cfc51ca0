#pragma once

// The values of the colour scheme editor's sections: the keys it colours, the choices for the keys
// it leaves without a colour, and the brightness it is written with.

#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

struct KeyLightScheme;

namespace KeyLightSchemeEditorModel {

// One choice for the keys without a colour: none follows the configuration's own rule. `id` tells
// the choices apart in a segmented control.
struct OtherKeysChoice {
    std::string_view id;
    std::optional<OtherKeysLight> value;
    std::string_view title; // a translation key
    std::string_view symbolName;
};

// The lit keys, F1 to F12 then Del, PgUp, PgDn and End: the knob press has no light.
std::span<const KeyControl> keys();

// "Padrão", "Manter como estão", "Apagar", in this order.
std::span<const OtherKeysChoice> otherKeysChoices();
const OtherKeysChoice& otherKeysChoice(const std::optional<OtherKeysLight>& value);
// The choice of that id; none for an id no choice has.
const OtherKeysChoice* otherKeysChoice(std::string_view id);

// The level the brightness choice and its slider show: 5 without a brightness of the scheme's own,
// else its brightness, at least 1 (the editor never offers 0).
int shownBrightness(const KeyLightScheme& scheme);
// "Brilho %d de 9" with the level shown, translated.
std::string brightnessTitle(const KeyLightScheme& scheme);

} // namespace KeyLightSchemeEditorModel

} // namespace kestrune
