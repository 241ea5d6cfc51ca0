// The notes of a meeting rather than the call itself, kept apart from the call presets.

#include "VeskPresets/Factory/FactoryMeetings.hpp"
#include "VeskPresets/Factory/FactoryNotation.hpp"
#include "VeskPresets/PresetPalette.hpp"

namespace kestrune {

namespace {

using namespace PresetPalette;
using namespace FactoryNotation;
using enum KeyControl;

} // namespace

const FactoryPreset& FactoryMeetings::granola() {
    // No application identifier is given here, which is why the description asks the user to pin
    // the profile on Granola.
    static const FactoryPreset preset =
        Preset::situation("Granola", "granola", "", PresetCategory::meetings, {},
                          {"Negrito, itálico e sublinhado nas notas. Fixe o perfil no Granola.",
                           "Bold, italic and underline in the notes. Pin the profile on Granola.",
                           "Negrita, cursiva y subrayado en las notas. Fija el perfil en Granola."},
                          [](PresetBuilder& builder) {
                              // These are the usual macOS formatting chords, and they share one
                              // colour because they form one group.
                              const Row rows[] = {
                                  {f1, keys("⌘B"), "Negrito|Bold|Negrita", green},
                                  {f2, keys("⌘I"), "Itálico|Italic|Cursiva", green},
                                  {f3, keys("⌘U"), "Sublinhado|Underline|Subrayado", green},
                              };
                              builder.keys(rows);
                              // The enum name is written out because this file brings in only the
                              // KeyControl names with using enum; a bare scrollVertical, as used
                              // in the game presets, would not compile here. The second argument
                              // of fixed is left to its default.
                              builder.knob(PresetKnob::fixed(knob(KnobFunctionKind::scrollVertical)));
                              builder.accent("#111111", ProfileTypeDesign::standard);
                          });
    return preset;
}

} // namespace kestrune
