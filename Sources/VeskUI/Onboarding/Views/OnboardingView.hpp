#pragma once

// The first-run onboarding, which the main window shows in place of its areas until it is done:
// progress dots, the current step, and moves between steps that fade the new step in, over a
// backdrop of its own. It opens at the step that fits what is in place when it is made; later
// changes of the permissions or the keyboard never move it by themselves. Its session keeps what the
// steps chose and found while they come and go.

#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Onboarding/OnboardingAccess.hpp"
#include "VeskUI/Onboarding/OnboardingFlow.hpp"
#include "VeskUI/Onboarding/OnboardingSession.hpp"

#include <QWidget>
#include <optional>

namespace kestrune {

// One capsule per step, the current one wide; read out as one element.
class OnboardingProgressDots final : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingProgressDots(OnboardingStep current, QWidget* parent = nullptr);
    void setCurrent(OnboardingStep current);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnboardingStep current_;
    // The current capsule's place, moving with the smooth spring.
    AnimatedValue place_;
};

class OnboardingView final : public QWidget {
    Q_OBJECT

public:
    // Without an initial step it opens where the status and the keyboard configured say.
    explicit OnboardingView(OnboardingAccess access, std::optional<OnboardingStep> initial = std::nullopt,
                            QWidget* parent = nullptr);
    ~OnboardingView() override;

    const OnboardingStep& step() const { return session_.step(); }
    QWidget* stepView() const { return stepView_; }
    OnboardingProgressDots* dots() const { return dots_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The session's step, in place of the one shown.
    void showStep();
    void move(bool (OnboardingSession::*towards)());

    OnboardingAccess access_;
    OnboardingSession session_;
    QWidget* backdrop_;
    OnboardingProgressDots* dots_;
    QWidget* stepView_ = nullptr;
    // Whether the step about to show was reached by "Back".
    bool cameBack_ = false;
};

} // namespace kestrune
