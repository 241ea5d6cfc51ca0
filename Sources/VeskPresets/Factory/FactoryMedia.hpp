#pragma once

// The built-in presets for music and podcast players, video players and sites, e-book readers, a
// photo library and image viewers.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryMedia {
    static const FactoryPreset& spotify();
    static const FactoryPreset& appleMusic();
    static const FactoryPreset& podcasts();
    static const FactoryPreset& appleTV();
    static const FactoryPreset& iina();
    static const FactoryPreset& vlc();
    static const FactoryPreset& youtube();
    static const FactoryPreset& netflix();
    static const FactoryPreset& kindle();
    static const FactoryPreset& books();
    static const FactoryPreset& photos();
    static const FactoryPreset& preview();
    static const FactoryPreset& quickTime();

    static const FactoryList& all();
};

} // namespace kestrune
