#pragma once

#include "VeskRules/Translation.hpp"

namespace kestrune {

// The onboarding's texts: its steps, the permissions it asks for and the recap.
struct OnboardingStrings {
    static TranslationTable table();
};

} // namespace kestrune
