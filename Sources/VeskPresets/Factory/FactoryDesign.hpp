#pragma once

// The built-in presets for design, photo, layout and 3D apps; the group closes with the video and
// audio presets.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryDesign {
    static const FactoryPreset& figma();
    static const FactoryPreset& sketch();
    static const FactoryPreset& photoshop();
    static const FactoryPreset& illustrator();
    static const FactoryPreset& lightroomClassic();
    static const FactoryPreset& affinityDesigner();
    static const FactoryPreset& affinityPhoto();
    static const FactoryPreset& affinityPublisher();
    static const FactoryPreset& pixelmatorPro();
    static const FactoryPreset& blender();
    static const FactoryPreset& cinema4D();
    static const FactoryPreset& canva();
    static const FactoryPreset& figmaWeb();

    // The presets above in order, then every video and audio preset.
    static const FactoryList& all();
};

} // namespace kestrune
