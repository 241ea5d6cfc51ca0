#pragma once

// The built-in presets for software development.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryDevelopment {
    // Declared beside the web-suite presets; the development group lists it among its tools.
    static const FactoryPreset& chatGPT();
};

} // namespace kestrune
