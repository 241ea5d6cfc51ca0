#include "VeskUI/Profiles/ProfileBarPresentation.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/ProfileWording.hpp"

namespace kestrune {

namespace {

std::optional<std::string> frontmostBundleID(const std::optional<AppReference>& app) {
    return app ? std::optional(app->bundleID) : std::nullopt;
}

} // namespace

Uuid liveProfileID(const Configuration& configuration, const std::optional<AppReference>& frontmostApp) {
    return ProfileResolver::activeProfile(configuration, frontmostBundleID(frontmostApp)).id;
}

std::vector<Profile> profileBarOrder(const Configuration& configuration) {
    std::vector<Profile> order{configuration.globalProfile()};
    std::ranges::move(configuration.appProfiles(), std::back_inserter(order));
    return order;
}

ProfileChipPresentation::Colours ProfileChipPresentation::colours(bool isSelected, bool isHovering,
                                                                  const ResolvedTheme& theme) {
    if (isSelected) {
        return {faded(theme.accent.accent, 0.22), faded(theme.accent.bright, 0.5)};
    }
    return {isHovering ? theme.overlays.fillHover : theme.overlays.fill, theme.overlays.hairline};
}

std::string ProfileChipPresentation::helpText(const Profile& profile, const ProfileChipState& state) {
    if (state.isPinned) {
        return L10n::tr("%@ · fixado", profile.displayName());
    }
    if (state.isLive) {
        return L10n::tr("%@ · em uso agora", profile.displayName());
    }
    return profile.displayName();
}

std::string ProfileChipPresentation::accessibilityLabel(const Profile& profile,
                                                        const ProfileChipState& state) {
    std::string label = profile.isGlobal() ? L10n::tr("Perfil de todos os apps")
                                           : ProfileWording::title(profile.displayName());
    if (state.isPinned) {
        label += ", " + L10n::tr("fixado");
    }
    if (state.isLive) {
        label += ", " + L10n::tr("em uso agora");
    }
    return label;
}

LiveProfileLine LiveProfileLine::of(const Configuration& configuration,
                                    const std::optional<AppReference>& frontmostApp) {
    if (const Profile* pinned = configuration.pinnedProfile()) {
        return {Kind::pinned, {}, pinned->displayName()};
    }
    if (!frontmostApp) {
        return {};
    }
    const Profile inForce = ProfileResolver::activeProfile(configuration, frontmostApp->bundleID);
    return {Kind::following, frontmostApp->name, inForce.displayName()};
}

std::string LiveProfileLine::sentence() const {
    switch (kind) {
    case Kind::pinned:
        return ProfileWording::saysProfile(profileName)
                   ? L10n::tr("O %@ está fixado e vale em qualquer app", profileName)
                   : L10n::tr("O perfil %@ está fixado e vale em qualquer app", profileName);
    case Kind::following:
        return ProfileWording::saysProfile(profileName)
                   ? L10n::tr("%@ está na frente e usa o %@", appName, profileName)
                   : L10n::tr("%@ está na frente e usa o perfil %@", appName, profileName);
    case Kind::none:
        break;
    }
    return {};
}

FrontmostAppChoice FrontmostAppChoice::of(const Configuration& configuration,
                                          const std::optional<AppReference>& frontmostApp) {
    if (!frontmostApp) {
        return {false, std::nullopt, L10n::tr("Nenhum app em primeiro plano.")};
    }
    const std::string info = L10n::tr(
        "Cria o perfil do app que está na frente. Ele entra em ação sozinho quando o app está na frente.");
    if (configuration.profile(frontmostBundleID(frontmostApp)) != nullptr) {
        return {false, L10n::tr("Já tem perfil"), info};
    }
    return {true, frontmostApp->name, info};
}

} // namespace kestrune
