#pragma once

// The onboarding's steps, each drawn in the step layout: the welcome, one step per permission, the
// choice of the keyboard and the recap. A step reads what it is given whenever what it shows may
// have changed; the container gives it the moves back and on, and the keyboard's step the session
// that keeps what it lists and finds.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Onboarding/OnboardingAccess.hpp"
#include "VeskUI/Onboarding/OnboardingSession.hpp"
#include "VeskUI/Onboarding/Views/OnboardingControls.hpp"
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace kestrune {

class DeviceChoiceList;
class DeviceDetectionListener;
class PillButton;

// What the container hands a step.
struct OnboardingMoves {
    std::function<void()> back;
    std::function<void()> forward;
};

class OnboardingWelcomeStep final : public QWidget {
public:
    explicit OnboardingWelcomeStep(std::function<void()> onContinue, QWidget* parent = nullptr);
    OnboardingStepLayout& stepLayout() const { return *layout_; }
    PillButton* start() const { return start_; }

private:
    OnboardingStepLayout* layout_;
    PillButton* start_;
};

class OnboardingPermissionStep final : public QWidget {
public:
    OnboardingPermissionStep(OnboardingAccess access, AppPermission permission, OnboardingMoves moves,
                             QWidget* parent = nullptr);
    OnboardingStepLayout& stepLayout() const { return *layout_; }
    const OnboardingPermissionContent& shown() const { return shown_; }
    const OnboardingFooter& footer() const { return footer_; }
    // "Permitir", or the way back to the permission that comes first; none while granted.
    QAbstractButton* action() const { return action_; }
    // None unless the permission stays denied.
    QLabel* staleGrantHint() const { return staleGrantHint_; }

private:
    void render();

    OnboardingAccess access_;
    AppPermission permission_;
    OnboardingMoves moves_;
    OnboardingStepLayout* layout_;
    OnboardingPermissionContent shown_{};
    OnboardingFooter footer_{};
    QAbstractButton* action_ = nullptr;
    QLabel* staleGrantHint_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

class OnboardingDeviceStep final : public QWidget {
public:
    static constexpr std::chrono::seconds pollInterval{2};

    // The session outlives the step.
    OnboardingDeviceStep(OnboardingAccess access, OnboardingSession& session, OnboardingMoves moves,
                         QWidget* parent = nullptr);
    ~OnboardingDeviceStep() override;
    OnboardingStepLayout& stepLayout() const { return *layout_; }
    DeviceChoiceList* list() const { return list_; }
    const OnboardingFooter& footer() const { return footer_; }
    const std::vector<DeviceSummary>& devices() const { return session_.devices(); }
    const DeviceDetectionListener& detection() const { return *detection_; }
    // The footer's advance: stores the keyboard to confirm when it is new, then moves on.
    void confirmAndContinue();

private:
    void poll();
    void render();

    // What the hint above the list says.
    struct HintContent {
        bool canDetect = false;
        std::optional<std::string> detectedName;
        bool operator==(const HintContent&) const = default;
    };

    OnboardingAccess access_;
    OnboardingSession& session_;
    OnboardingMoves moves_;
    OnboardingStepLayout* layout_;
    QWidget* hint_ = nullptr;
    HintContent hintContent_;
    DeviceChoiceList* list_;
    DeviceDetectionListener* detection_;
    OnboardingFooter footer_{};
    OnboardingAdvance advance_ = OnboardingAdvance::skip;
    std::vector<Subscription> subscriptions_;
};

class OnboardingDoneStep final : public QWidget {
public:
    OnboardingDoneStep(OnboardingAccess access, std::function<void()> onBack, QWidget* parent = nullptr);
    OnboardingStepLayout& stepLayout() const { return *layout_; }
    PillButton* finish() const { return finish_; }
    const OnboardingRecap& recap() const { return recap_; }

private:
    void render();

    OnboardingAccess access_;
    OnboardingStepLayout* layout_;
    PillButton* finish_;
    OnboardingRecap recap_{};
    std::vector<Subscription> subscriptions_;
};

// How often the permission, device and done steps ask for the status while shown.
inline constexpr std::chrono::milliseconds onboardingStatusInterval{1500};

} // namespace kestrune
