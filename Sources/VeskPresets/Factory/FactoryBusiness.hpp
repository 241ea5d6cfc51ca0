#pragma once

// The built-in presets for business work: each puts the web pages of outside services, a few apps
// and a few system commands of one kind of working day on the F-keys.

#include "VeskPresets/Preset.hpp"

namespace kestrune {

struct FactoryBusiness {
    static const FactoryPreset& salesPipeline();
    static const FactoryPreset& customerSupport();
    static const FactoryPreset& stripe();
    static const FactoryPreset& financeReview();
    static const FactoryPreset& calendlyAndCalendar();
    static const FactoryPreset& contractsAndProposals();
    static const FactoryPreset& founderDay();
    static const FactoryPreset& growthMetrics();
    static const FactoryPreset& networkAndHiring();

    // The nine, in the order above.
    static const FactoryList& all();
};

} // namespace kestrune
