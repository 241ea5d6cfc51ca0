#pragma once

// The built-in presets that carry lighting only: one per-key scheme each, named like the preset,
// with no key functions, labels, key colours, knob or accent.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryLights {
    static const FactoryPreset& night();
    static const FactoryPreset& focus();
    static const FactoryPreset& office();
    static const FactoryPreset& minimalWhite();
    static const FactoryPreset& greenTerminal();
    static const FactoryPreset& coffee();
    static const FactoryPreset& relax();
    static const FactoryPreset& rainbow();
    static const FactoryPreset& gamer();
    static const FactoryPreset& cyberpunk();
    static const FactoryPreset& neonPink();
    static const FactoryPreset& spotify();
    static const FactoryPreset& sunset();
    static const FactoryPreset& ocean();
    static const FactoryPreset& forest();
    static const FactoryPreset& volcano();
    static const FactoryPreset& aurora();
    static const FactoryPreset& ice();

    // The eighteen styles in the order the catalog offers them (not the order above).
    static const FactoryList& all();
};

} // namespace kestrune
