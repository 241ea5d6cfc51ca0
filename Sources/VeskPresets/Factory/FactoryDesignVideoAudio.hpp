#pragma once

// The built-in presets for video editing, motion graphics, music, audio editing and streaming apps.
// They are listed at the end of the design group, not as a group of their own.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryDesignVideoAudio {
    static const FactoryPreset& premierePro();
    static const FactoryPreset& afterEffects();
    static const FactoryPreset& finalCutPro();
    static const FactoryPreset& davinciResolve();
    static const FactoryPreset& iMovie();
    static const FactoryPreset& capCut();
    static const FactoryPreset& logicPro();
    static const FactoryPreset& garageBand();
    static const FactoryPreset& abletonLive();
    static const FactoryPreset& flStudio();
    static const FactoryPreset& audacity();
    static const FactoryPreset& obsStudio();

    static const FactoryList& all();
};

} // namespace kestrune
