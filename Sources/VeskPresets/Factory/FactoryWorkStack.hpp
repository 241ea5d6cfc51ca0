#pragma once

// Built-in presets for web apps used in the browser, listed with the work group.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryWorkStack {
    static const FactoryPreset& googleSlides();
    static const FactoryPreset& hubspot();

    // `googleSlides`, then `hubspot`.
    static const FactoryList& work();
};

} // namespace kestrune
