/*
 * Makes edits to a configuration by value: the functions leave their argument alone and return an
 * edited copy, so a caller has to keep the result or the edit is lost. Edits to a profile go
 * through editingProfile() or replacing(), edits to a top-level field through setting() with a
 * pointer to the member. Requests that cannot apply, such as removing the global profile or
 * pinning an unknown one, return the configuration as it was. Adding a profile also returns the
 * identifier to go on with, whether new or already there.
 */
#include "VeskRules/Editing/ConfigurationEditing.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"

#include <algorithm>
#include <utility>

namespace kestrune {

namespace {

// Blank text counts as none, so a stored name, title or emoji is not an empty string: " Jogos "
// becomes "Jogos" and " " becomes nullopt.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string trimmed = text::trimmed(*text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    return trimmed;
}

AddedProfile appending(const Configuration& configuration, Profile profile) {
    // The identifier is copied out before the profile is moved into the list.
    AddedProfile added{configuration, profile.id};
    added.configuration.profiles.push_back(std::move(profile));
    return added;
}

} // namespace

Configuration settingAction(const Configuration& configuration, const std::optional<Action>& action,
                            KeyControl control, const Uuid& profileID) {
    return editingProfile(configuration, profileID, [&](Profile& profile) {
        // In the global profile `original` means the same as no entry, so it is erased; elsewhere
        // it is stored, because there it overrides what the global profile sets. With f5 set
        // globally, nullopt lets a profile inherit that action, while `original` gives the key
        // back its own function.
        if (!action || (profile.isGlobal() && *action == Action::original())) {
            profile.keys.erase(control);
        } else {
            profile.keys.insert_or_assign(control, *action);
        }
    });
}

Configuration settingKnobRotation(const Configuration& configuration,
                                  const std::optional<KnobRotation>& rotation, const Uuid& profileID) {
    return editingProfile(configuration, profileID,
                          [&](Profile& profile) { profile.knobRotation = rotation; });
}

// Matches by identifier, so the profile passed in must keep its id; with no match the result
// equals the input.
Configuration replacing(const Configuration& configuration, const Profile& profile) {
    Configuration copy = configuration;
    std::ranges::replace_if(
        copy.profiles, [&](const Profile& each) { return each.id == profile.id; }, profile);
    return copy;
}

AddedProfile addingAppProfile(const Configuration& configuration, const AppReference& app,
                              UuidGenerator& ids) {
    // Wrapping the bundle ID in an optional selects the lookup by app. An app that is already
    // covered gets the covering profile's id, and no new identifier is drawn.
    if (const Profile* covering = configuration.profile(std::optional<std::string>(app.bundleID))) {
        return {configuration, covering->id};
    }
    Profile profile;
    profile.id = ids.next();
    profile.kind = ProfileKind::app(app);
    return appending(configuration, std::move(profile));
}

AddedProfile addingNamedProfile(const Configuration& configuration, std::string_view name,
                                UuidGenerator& ids) {
    Profile profile;
    profile.id = ids.next();
    profile.kind = ProfileKind::custom({});
    profile.customName = trimmedOrNone(std::string(name));
    return appending(configuration, std::move(profile));
}

Configuration removingProfile(const Configuration& configuration, const Uuid& profileID) {
    const Profile* found = configuration.profile(profileID);
    if (found == nullptr || found->isGlobal()) {
        return configuration;
    }
    Configuration copy = configuration;
    std::erase_if(copy.profiles, [&](const Profile& profile) { return profile.id == profileID; });
    // A pin left on the removed profile would name one that is gone, a state
    // settingPinnedProfile() also refuses to create.
    if (copy.pinnedProfileID == profileID) {
        copy.pinnedProfileID.reset();
    }
    return copy;
}

Configuration settingProfileIdentity(const Configuration& configuration,
                                     const std::optional<std::string>& name,
                                     const std::optional<std::string>& emoji, const Uuid& profileID) {
    // Both fields are written, so nullopt for one clears it; to change only the name, pass the
    // current emoji along.
    return editingProfile(configuration, profileID, [&](Profile& profile) {
        profile.customName = trimmedOrNone(name);
        profile.emoji = trimmedOrNone(emoji);
    });
}

Configuration settingProfileTitle(const Configuration& configuration, const std::optional<std::string>& title,
                                  const Uuid& profileID) {
    return editingProfile(configuration, profileID,
                          [&](Profile& profile) { profile.title = trimmedOrNone(title); });
}

Configuration settingProfileStyle(const Configuration& configuration,
                                  const std::optional<ProfileStyle>& style, const Uuid& profileID) {
    return editingProfile(configuration, profileID, [&](Profile& profile) {
        // A default style is stored as none, so a plain look has one stored form.
        profile.style = style && !style->isDefault() ? style : std::nullopt;
    });
}

Configuration addingApp(const Configuration& configuration, const AppReference& app, const Uuid& profileID) {
    const Profile* found = configuration.profile(profileID);
    // The app must not be covered by a profile yet, this one included, which keeps it from being
    // listed twice; to move an app, remove it from its profile first.
    if (found == nullptr || !found->isCustom() ||
        configuration.profile(std::optional<std::string>(app.bundleID)) != nullptr) {
        return configuration;
    }
    // Dereferencing customApps() relies on the isCustom() check above.
    std::vector<AppReference> apps = *found->kind.customApps();
    apps.push_back(app);
    Profile edited = *found;
    edited.kind = ProfileKind::custom(std::move(apps));
    return replacing(configuration, edited);
}

Configuration removingApp(const Configuration& configuration, std::string_view bundleID,
                          const Uuid& profileID) {
    const Profile* found = configuration.profile(profileID);
    if (found == nullptr || !found->isCustom()) {
        return configuration;
    }
    // Removing the last app leaves a custom profile with an empty list, just as
    // addingNamedProfile() creates one; a bundle ID that is not listed changes nothing.
    std::vector<AppReference> apps = *found->kind.customApps();
    std::erase_if(apps, [&](const AppReference& app) { return app.bundleID == bundleID; });
    Profile edited = *found;
    edited.kind = ProfileKind::custom(std::move(apps));
    return replacing(configuration, edited);
}

Configuration settingPinnedProfile(const Configuration& configuration, const std::optional<Uuid>& profileID) {
    // nullopt passes this check and unpins.
    if (profileID && configuration.profile(*profileID) == nullptr) {
        return configuration;
    }
    return setting(configuration, &Configuration::pinnedProfileID, profileID);
}

Configuration settingUsage(const Configuration& configuration, HIDUsage usage, PhysicalInput input) {
    // inputMap.setting() yields a map holding the change, and that map replaces the old one whole.
    return setting(configuration, &Configuration::inputMap, configuration.inputMap.setting(usage, input));
}

Configuration settingDevice(const Configuration& configuration, const std::optional<DeviceIdentity>& device) {
    return setting(configuration, &Configuration::device, device);
}

Configuration settingOnboardingCompleted(const Configuration& configuration, bool completed) {
    return setting(configuration, &Configuration::hasCompletedOnboarding, completed);
}

Configuration settingShowsModeHUD(const Configuration& configuration, bool shows) {
    return setting(configuration, &Configuration::showsModeHUD, shows);
}

Configuration settingSmoothScrolling(const Configuration& configuration, bool smooth) {
    return setting(configuration, &Configuration::smoothScrolling, smooth);
}

Configuration settingAppearance(const Configuration& configuration, const AppearanceSettings& appearance) {
    return setting(configuration, &Configuration::appearance, appearance);
}

Configuration settingLanguage(const Configuration& configuration, AppLanguage language) {
    return setting(configuration, &Configuration::language, language);
}

Configuration settingDictationLanguage(const Configuration& configuration,
                                       const std::optional<DictationLanguage>& language) {
    // nullopt means no language is chosen, leaving dictation to follow the interface language.
    return setting(configuration, &Configuration::dictationLanguage, language);
}

Configuration settingDictationAllowsServers(const Configuration& configuration, bool allows) {
    return setting(configuration, &Configuration::dictationAllowsServers, allows);
}

Configuration settingDictationCleansText(const Configuration& configuration, bool cleans) {
    return setting(configuration, &Configuration::dictationCleansText, cleans);
}

} // namespace kestrune
