#pragma once

// The editing operations on a configuration. Each returns a changed copy and never fails: one that
// does not apply (an identifier that names no profile, a profile of the wrong kind, an app already
// covered) returns an equal configuration, which the caller detects by comparison. Texts the user
// types are trimmed of white space and line breaks, and an empty text is stored as absent.

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Configuration/Configuration.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrune {

class UuidGenerator;

// A configuration with a profile added or found, and that profile's identifier.
struct AddedProfile {
    Configuration configuration;
    Uuid profileID;

    bool operator==(const AddedProfile&) const = default;
};

// Puts the profile in the place of every profile with its identifier; never appends.
Configuration replacing(const Configuration& configuration, const Profile& profile);

// Applies `edit` to a copy of the profile and puts it back; unchanged when no profile has the id.
template <class Edit>
Configuration editingProfile(const Configuration& configuration, const Uuid& profileID, Edit&& edit) {
    const Profile* found = configuration.profile(profileID);
    if (found == nullptr) {
        return configuration;
    }
    Profile edited = *found;
    std::forward<Edit>(edit)(edited);
    return replacing(configuration, edited);
}

// A copy with one field set.
template <class Field, class Value>
Configuration setting(const Configuration& configuration, Field Configuration::* field, Value&& value) {
    Configuration copy = configuration;
    copy.*field = std::forward<Value>(value);
    return copy;
}

// Keys and knob. No action removes the control's entry; the global profile never stores
// `original` (it is what a control without entry does), while another profile stores it to give
// the key back its own function over the global profile's.
Configuration settingAction(const Configuration& configuration, const std::optional<Action>& action,
                            KeyControl control, const Uuid& profileID);
// No rotation lets the knob fall back to the global profile's (in the global profile, to none).
Configuration settingKnobRotation(const Configuration& configuration,
                                  const std::optional<KnobRotation>& rotation, const Uuid& profileID);

// Profiles. The first profile that already applies to the app is returned unchanged; otherwise an
// empty app profile is appended with an identifier from `ids`.
AddedProfile addingAppProfile(const Configuration& configuration, const AppReference& app,
                              UuidGenerator& ids);
// Appends an empty named group; no limit, duplicate names allowed.
AddedProfile addingNamedProfile(const Configuration& configuration, std::string_view name,
                                UuidGenerator& ids);
// Never the global profile; clears the pin when it named the removed profile.
Configuration removingProfile(const Configuration& configuration, const Uuid& profileID);
Configuration settingProfileIdentity(const Configuration& configuration,
                                     const std::optional<std::string>& name,
                                     const std::optional<std::string>& emoji, const Uuid& profileID);
Configuration settingProfileTitle(const Configuration& configuration, const std::optional<std::string>& title,
                                  const Uuid& profileID);
// The default look is stored as no style.
Configuration settingProfileStyle(const Configuration& configuration,
                                  const std::optional<ProfileStyle>& style, const Uuid& profileID);
// Only named groups take apps, and only apps that no profile covers yet.
Configuration addingApp(const Configuration& configuration, const AppReference& app, const Uuid& profileID);
// Only from named groups; a group that loses its last app stays, covering no app.
Configuration removingApp(const Configuration& configuration, std::string_view bundleID,
                          const Uuid& profileID);
// None unpins; an identifier that names no profile keeps the old pin.
Configuration settingPinnedProfile(const Configuration& configuration, const std::optional<Uuid>& profileID);

// Application-wide values, stored as given without checks.
Configuration settingUsage(const Configuration& configuration, HIDUsage usage, PhysicalInput input);
Configuration settingDevice(const Configuration& configuration, const std::optional<DeviceIdentity>& device);
Configuration settingOnboardingCompleted(const Configuration& configuration, bool completed);
Configuration settingShowsModeHUD(const Configuration& configuration, bool shows);
Configuration settingSmoothScrolling(const Configuration& configuration, bool smooth);
Configuration settingAppearance(const Configuration& configuration, const AppearanceSettings& appearance);
Configuration settingLanguage(const Configuration& configuration, AppLanguage language);
Configuration settingDictationLanguage(const Configuration& configuration,
                                       const std::optional<DictationLanguage>& language);
Configuration settingDictationAllowsServers(const Configuration& configuration, bool allows);
Configuration settingDictationCleansText(const Configuration& configuration, bool cleans);

} // namespace kestrune
