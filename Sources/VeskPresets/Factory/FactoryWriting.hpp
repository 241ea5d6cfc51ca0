#pragma once

// The built-in presets for writing and study: eight writing, flash-card and PDF apps, and writing
// without distractions under a calm light.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryWriting {
    static const FactoryPreset& bear();
    static const FactoryPreset& scrivener();
    static const FactoryPreset& ulysses();
    static const FactoryPreset& iaWriter();
    static const FactoryPreset& dayOne();
    static const FactoryPreset& typora();
    static const FactoryPreset& anki();
    static const FactoryPreset& pdfExpert();
    static const FactoryPreset& distractionFree();

    // The nine, in the order above.
    static const FactoryList& all();
};

} // namespace kestrune
