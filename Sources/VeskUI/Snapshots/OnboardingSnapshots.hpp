#pragma once

// The design screens of the first-run onboarding: every step, in the states that change it.

#include "VeskUI/Snapshots/SnapshotScreen.hpp"

#include <vector>

namespace kestrune {

struct OnboardingSnapshots {
    // The screens in their fixed order, built anew on every call.
    static std::vector<SnapshotScreen> screens();
};

} // namespace kestrune
