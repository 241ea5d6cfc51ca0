#pragma once

// The JSON object of a preset, as the "preset" member of a preset file carries it. Reading forgives
// damage in the lists and maps (apps, key actions, labels, colours, light schemes): a bad item is
// left out with a Portuguese sentence in the run's issue log. The identity (id, name, emoji) and
// the structured settings (knob, style, translations) must be sound, or the whole document fails.
// Writing leaves out absent values and empty collections; "description" is always written.

#include "Platform/Json/Json.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

namespace kestrune {

class JsonReader;

Json encode(const PresetKnobMode& mode);
PresetKnobMode decodePresetKnobMode(const JsonReader& reader);

Json encode(const PresetKnob& knob);
// Modes of an unknown knob-function kind are left out with their sentence; any other damage fails.
PresetKnob decodePresetKnob(const JsonReader& reader);

Json encode(const PresetLightScheme& scheme);
PresetLightScheme decodePresetLightScheme(const JsonReader& reader);

Json encode(const PresetTranslation& translation);
PresetTranslation decodePresetTranslation(const JsonReader& reader);

Json encode(const PresetDocument& document);
PresetDocument decodePresetDocument(const JsonReader& reader);

} // namespace kestrune
