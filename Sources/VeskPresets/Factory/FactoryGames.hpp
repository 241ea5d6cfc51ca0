#pragma once

// The built-in presets for game launchers and stores, voice chat, live streaming, cloud and remote
// play, one game's default keys, and one preset for any game.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryGames {
    static const FactoryPreset& steam();
    static const FactoryPreset& discord();
    static const FactoryPreset& epicGames();
    static const FactoryPreset& battleNet();
    static const FactoryPreset& geforceNow();
    static const FactoryPreset& xboxCloud();
    static const FactoryPreset& minecraft();
    static const FactoryPreset& twitch();
    static const FactoryPreset& parsec();
    static const FactoryPreset& moonlight();
    static const FactoryPreset& appleGames();
    static const FactoryPreset& generic();

    static const FactoryList& all();
};

} // namespace kestrune
