/*
 * Works out the onboarding's decisions from the values passed in, without reading or changing
 * anything else. One ordered table of steps gives the position and the moves back and on. The
 * permission and keyboard contents each yield an advance, proceed or skip, which the footer's look
 * is then made from. The recap judges the same status and keyboard once more at the end.
 */
#include "VeskUI/Onboarding/OnboardingFlow.hpp"

#include "VeskUI/Device/DeviceListing.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

// The order here is the order on screen: `position`, `next` and `previous` work only from indexes
// into it.
const std::array<OnboardingStep, 5> onboardingSteps{
    OnboardingStep::welcome(), OnboardingStep::permission(AppPermission::accessibility),
    OnboardingStep::permission(AppPermission::inputMonitoring), OnboardingStep::device(),
    OnboardingStep::done()};

// Equality covers the kind and the permission, which tells the two permission steps apart. The
// other steps carry the default permission, so they compare equal by kind.
std::optional<std::size_t> onboardingIndex(const OnboardingStep& step) {
    const auto found = std::ranges::find(onboardingSteps, step);
    if (found == onboardingSteps.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - onboardingSteps.begin());
}

std::string_view permissionStatusText(PermissionStatus status) {
    switch (status) {
    case PermissionStatus::granted:
        return "Concedida";
    case PermissionStatus::denied:
        return "Não concedida";
    case PermissionStatus::unknown:
        break;
    }
    return "Pendente";
}

} // namespace

std::optional<AppPermission> OnboardingStep::askedPermission() const {
    // `permission_` holds a default in the other steps, so the kind has to be checked before it
    // means anything.
    return kind_ == Kind::permission ? std::optional(permission_) : std::nullopt;
}

std::string_view OnboardingStep::shortTitle() const {
    switch (kind_) {
    case Kind::permission:
        return title(permission_);
    case Kind::welcome:
        return "Boas-vindas";
    case Kind::device:
        return "Seu R38";
    case Kind::done:
        break;
    }
    return "Pronto";
}

std::span<const OnboardingStep> OnboardingFlow::steps() {
    return onboardingSteps;
}

OnboardingStep OnboardingFlow::initialStep(const AppStatus& status, bool hasDevice) {
    // More than one missing permission opens the welcome; the keyboard matters only when none is
    // missing.
    const std::vector<AppPermission> missing = status.missingPermissions();
    if (missing.size() > 1) {
        return OnboardingStep::welcome();
    }
    if (missing.size() == 1) {
        return OnboardingStep::permission(missing.front());
    }
    return hasDevice ? OnboardingStep::done() : OnboardingStep::device();
}

int OnboardingFlow::position(const OnboardingStep& step) {
    // The keyboard step has index 3 and so position 4.
    return static_cast<int>(onboardingIndex(step).value_or(0)) + 1;
}

std::optional<OnboardingStep> OnboardingFlow::next(const OnboardingStep& step) {
    const auto index = onboardingIndex(step);
    // Nothing follows the recap: its index 4 plus one reaches the table's size of 5. An unknown
    // step has no successor either.
    if (!index || *index + 1 >= onboardingSteps.size()) {
        return std::nullopt;
    }
    return onboardingSteps[*index + 1];
}

std::optional<OnboardingStep> OnboardingFlow::previous(const OnboardingStep& step) {
    const auto index = onboardingIndex(step);
    if (!index || *index == 0) {
        return std::nullopt;
    }
    return onboardingSteps[*index - 1];
}

OnboardingFooterLook OnboardingFooterLook::of(const OnboardingStep& step, OnboardingAdvance advance) {
    if (advance == OnboardingAdvance::proceed) {
        return {"Continuar", true, true};
    }
    // Going on without the requirement is neither prominent nor the default, so Return does not
    // skip a step by accident.
    return {step.kind() == OnboardingStep::Kind::device ? "Escolher depois" : "Continuar sem permitir", false,
            false};
}

OnboardingPermissionContent OnboardingPermissionContent::of(const AppStatus& status,
                                                            AppPermission permission) {
    const PermissionStatus state = status.status(permission);
    // Checked before the prerequisite, so a permission already granted proceeds even if another
    // one would come first.
    if (state == PermissionStatus::granted) {
        return {Kind::granted, std::nullopt, false, OnboardingAdvance::proceed};
    }
    const std::optional<AppPermission> first = status.prerequisite(permission);
    return {first ? Kind::prerequisite : Kind::request, first, state == PermissionStatus::denied,
            OnboardingAdvance::skip};
}

OnboardingDeviceChoice OnboardingDeviceChoice::of(std::span<const DeviceSummary> devices,
                                                  const std::optional<DeviceIdentity>& configured,
                                                  const std::optional<ActiveDevice>& lastActive) {
    std::optional<DeviceSummary> confirmed = DeviceListing::chosenDevice(devices, configured);
    // The device last active is a fallback only; it never replaces a listed device that the
    // configuration names.
    if (!confirmed) {
        confirmed = DeviceListing::detectedDevice(lastActive, devices);
    }
    return {std::move(confirmed), configured.has_value()};
}

OnboardingAdvance OnboardingDeviceChoice::advance() const {
    // A configured keyboard that is not listed, for example one unplugged, leaves nothing to
    // confirm but still lets the user proceed.
    return deviceToConfirm || hasConfiguredKeyboard ? OnboardingAdvance::proceed : OnboardingAdvance::skip;
}

std::optional<DeviceIdentity>
OnboardingDeviceChoice::toStore(const std::optional<DeviceSummary>& deviceToConfirm,
                                const std::optional<DeviceIdentity>& configured) {
    // An empty result means there is nothing to write. With the same vendor but another product
    // ID, the new identity is returned.
    if (!deviceToConfirm) {
        return std::nullopt;
    }
    if (configured && configured->vendorID == deviceToConfirm->vendorID &&
        configured->productID == deviceToConfirm->productID) {
        return std::nullopt;
    }
    return deviceToConfirm->identity();
}

OnboardingRecap OnboardingRecap::of(const AppStatus& status, const std::optional<DeviceIdentity>& device) {
    OnboardingRecap recap;
    // Readiness asks for a chosen keyboard, not a connected one, since only the configured
    // identity is passed in.
    recap.isReady = status.missingPermissions().empty() && device.has_value();
    recap.title = recap.isReady ? "Tudo pronto" : "Quase pronto";
    recap.infoSentences = {"Clique em uma tecla no desenho e escolha o que ela faz."};
    if (!recap.isReady) {
        recap.infoSentences.push_back("O que falta aparece em um aviso na janela.");
    }
    for (AppPermission permission : allCases<AppPermission>()) {
        const PermissionStatus state = status.status(permission);
        // The qualified name is needed because a plain `title` would find the recap's own member.
        recap.rows.push_back({kestrune::title(permission), std::string(permissionStatusText(state)), true,
                              state == PermissionStatus::granted});
    }
    // The flag for translation is off for a keyboard's name and on for the fallback text.
    recap.rows.push_back(device ? Row{"Teclado", device->name, false, true}
                                : Row{"Teclado", "Nenhum escolhido", true, false});
    return recap;
}

} // namespace kestrune
