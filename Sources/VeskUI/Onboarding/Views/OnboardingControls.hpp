#pragma once

// The controls the onboarding's steps share: the footer with its back and advance buttons, and the
// pill button of a step's main action.

#include "VeskUI/Onboarding/OnboardingFlow.hpp"

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kestrune {

class IconButton;
class PillButton;

// The object name of every step's "Back", by which a step come back to finds its own.
inline constexpr const char* onboardingBackButtonName = "onboardingBack";

IconButton* onboardingBackButton(std::function<void()> action);

// The parts of a footer row for the layout: back, a flexible space, advance.
struct OnboardingFooter {
    IconButton* back;
    IconButton* advance;

    static OnboardingFooter make(const OnboardingStep& step, OnboardingAdvance advance,
                                 std::function<void()> onBack, std::function<void()> onAdvance);
    std::vector<QWidget*> parts() const;
};

// Its title with the symbol after it; Return presses it.
PillButton* onboardingPrimaryButton(const QString& title, std::string symbolName,
                                    std::function<void()> action);

} // namespace kestrune
