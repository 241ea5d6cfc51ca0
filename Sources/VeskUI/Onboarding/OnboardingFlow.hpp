#pragma once

// The first-run onboarding as plain values: its five steps in their order, the step it opens at,
// moving on and back, the footer's advance button, what the permission step shows, which keyboard
// the device step confirms, and the recap's lines.

#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRuntime/AppStatus.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

class OnboardingStep {
public:
    enum class Kind { permission, welcome, device, done };

    static OnboardingStep permission(AppPermission permission) { return {Kind::permission, permission}; }
    static OnboardingStep welcome() { return {Kind::welcome}; }
    static OnboardingStep device() { return {Kind::device}; }
    static OnboardingStep done() { return {Kind::done}; }

    Kind kind() const { return kind_; }
    // The step's permission; none but for a permission step.
    std::optional<AppPermission> askedPermission() const;
    // Its name, the Portuguese source text the progress dots read out.
    std::string_view shortTitle() const;

    bool operator==(const OnboardingStep&) const = default;

private:
    OnboardingStep(Kind kind, AppPermission permission = AppPermission::accessibility)
        : kind_(kind)
        , permission_(permission) {}

    Kind kind_;
    AppPermission permission_;
};

// Moving on with the step's requirement met, or without it.
enum class OnboardingAdvance { proceed, skip };

struct OnboardingFlow {
    // The welcome, a step per permission in their order, the keyboard, the recap.
    static std::span<const OnboardingStep> steps();
    // Both permissions missing: the welcome; one: its step; none: the recap with a keyboard chosen,
    // else the keyboard's choice.
    static OnboardingStep initialStep(const AppStatus& status, bool hasDevice);
    // 1 to 5; a step not in the list counts as 1.
    static int position(const OnboardingStep& step);
    static std::optional<OnboardingStep> next(const OnboardingStep& step);
    static std::optional<OnboardingStep> previous(const OnboardingStep& step);
};

// The footer's advance button.
struct OnboardingFooterLook {
    std::string_view title;
    bool isProminent;
    // Return presses it.
    bool isDefault;

    static OnboardingFooterLook of(const OnboardingStep& step, OnboardingAdvance advance);
    bool operator==(const OnboardingFooterLook&) const = default;
};

// What a permission step shows for the permission's state.
struct OnboardingPermissionContent {
    enum class Kind {
        granted,
        // Another permission comes first: a way back to it, no request.
        prerequisite,
        request,
    };
    Kind kind;
    std::optional<AppPermission> prerequisite;
    // The hint for a permission that stays denied although the user may have granted it.
    bool showsStaleGrantHint;
    OnboardingAdvance advance;

    static OnboardingPermissionContent of(const AppStatus& status, AppPermission permission);
    bool operator==(const OnboardingPermissionContent&) const = default;
};

// Which listed device the keyboard step offers and what moving on stores.
struct OnboardingDeviceChoice {
    // The listed device the configuration names, else the listed device that just sent a key.
    std::optional<DeviceSummary> deviceToConfirm;
    bool hasConfiguredKeyboard;

    static OnboardingDeviceChoice of(std::span<const DeviceSummary> devices,
                                     const std::optional<DeviceIdentity>& configured,
                                     const std::optional<ActiveDevice>& lastActive);
    OnboardingAdvance advance() const;
    // What "Continuar" stores before moving on: the device to confirm, unless the configuration
    // already names one with its vendor and product ID (a name alone never causes a write).
    static std::optional<DeviceIdentity> toStore(const std::optional<DeviceSummary>& deviceToConfirm,
                                                 const std::optional<DeviceIdentity>& configured);
};

// The last step's summary.
struct OnboardingRecap {
    struct Row {
        // Portuguese source texts, except a keyboard's name, which is shown as it is.
        std::string_view title;
        std::string value;
        bool isValueTranslated;
        bool isDone;
        bool operator==(const Row&) const = default;
    };

    bool isReady;
    std::string_view title;
    // Translated one by one, then joined by a space.
    std::vector<std::string_view> infoSentences;
    std::vector<Row> rows;

    static OnboardingRecap of(const AppStatus& status, const std::optional<DeviceIdentity>& device);
};

} // namespace kestrune
