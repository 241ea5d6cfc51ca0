/*
 * Builds the buttons shared by the onboarding's steps and wires each to the action its step hands
 * over. Back and advance come from one helper, so they match in size, while OnboardingFooterLook
 * decides how advance looks for a given step. The buttons are made without a parent, so the caller
 * has to place them in a layout.
 */
#include "VeskUI/Onboarding/Views/OnboardingControls.hpp"

#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"

namespace kestrune {

namespace {

IconButton* onboardingFooterButton(std::string symbolName, const QString& title, IconProminence prominence,
                                   std::function<void()> action) {
    auto* button = new IconButton(std::move(symbolName), title, prominence, 46);
    button->setFixedSize(46, 46);
    // The button owns the action and is also the connection's context, so both go when it is
    // deleted.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

} // namespace

IconButton* onboardingBackButton(std::function<void()> action) {
    IconButton* back = onboardingFooterButton("chevron.left", qTranslated("Voltar"), IconProminence::quiet(),
                                              std::move(action));
    back->setObjectName(QLatin1String(onboardingBackButtonName));
    return back;
}

OnboardingFooter OnboardingFooter::make(const OnboardingStep& step, OnboardingAdvance advance,
                                        std::function<void()> onBack, std::function<void()> onAdvance) {
    const OnboardingFooterLook look = OnboardingFooterLook::of(step, advance);
    IconButton* forward = onboardingFooterButton(
        "arrow.right", qTranslated(look.title),
        look.isProminent ? IconProminence::accent() : IconProminence::quiet(), std::move(onAdvance));
    // Return is given to advance only when the look asks for it, leaving it free for a step's own
    // primary button.
    if (look.isDefault) {
        makeReturnDefault(forward);
    }
    return {onboardingBackButton(std::move(onBack)), forward};
}

std::vector<QWidget*> OnboardingFooter::parts() const {
    // The null entry stands for the flexible space that pushes the two buttons apart.
    return {back, nullptr, advance};
}

PillButton* onboardingPrimaryButton(const QString& title, std::string symbolName,
                                    std::function<void()> action) {
    auto* button = new PillButton(title, true);
    button->setControlSize(ControlSize::large);
    button->setSymbol(std::move(symbolName), PillButton::SymbolPlace::trailing);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    makeReturnDefault(button);
    return button;
}

} // namespace kestrune
