#pragma once

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppLanguage.hpp"
#include "VeskRules/Appearance/AppearanceSettings.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/Dictation/DictationLanguage.hpp"
#include "VeskRules/InputMap.hpp"
#include "VeskRules/KeyLights/KeyLightScheme.hpp"
#include "VeskRules/KeyLights/LightRuleKind.hpp"
#include "VeskRules/KeyLights/LightStyle.hpp"
#include "VeskRules/KeyLights/OtherKeysLight.hpp"
#include "VeskRules/Routines/Routine.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

class UuidGenerator;

// The one document of everything the user sets, saved as the configuration file. Profile lookups
// scan `profiles` in order and take the first match.
struct Configuration {
    static constexpr std::int64_t currentSchemaVersion = 9;
    static constexpr std::size_t maxKeyLightSchemes = 24;
    static constexpr std::size_t maxLightStyles = kestrune::maxLightStyles;

    std::int64_t schemaVersion = currentSchemaVersion;
    std::optional<DeviceIdentity> device;
    InputMap inputMap = InputMap::factory();
    std::vector<Profile> profiles;
    bool hasCompletedOnboarding = false;
    bool showsModeHUD = true;
    bool smoothScrolling = true;
    AppearanceSettings appearance = AppearanceSettings::defaults();
    AppLanguage language = AppLanguage::system;
    std::optional<Uuid> pinnedProfileID;
    std::vector<Routine> routines;
    std::optional<std::string> deviceNickname;
    // None: dictation follows the interface language.
    std::optional<DictationLanguage> dictationLanguage;
    bool dictationAllowsServers = false;
    bool dictationCleansText = true;
    OtherKeysLight otherKeysLight = OtherKeysLight::keep;
    bool keyColorsFollowApp = false;
    std::vector<KeyLightScheme> keyLightSchemes;
    bool keyLightSchedulingEnabled = false;
    LightRuleOrder keyLightPrecedence = defaultLightRuleOrder();
    std::vector<LightStyle> lightStyles;

    // A new configuration: one global profile (fresh identifier) whose knob press steps the knob's
    // five factory modes.
    static Configuration factory(UuidGenerator& ids);

    // The copy that keeps the document's invariants: a light-rule order of exactly the two kinds
    // (else the default) and at most 24 light styles.
    Configuration constrained() const;

    // The first global profile; without one, an empty global profile with the all-zero identifier.
    Profile globalProfile() const;
    // The app and custom profiles, in order.
    std::vector<Profile> appProfiles() const;
    const Profile* profile(const Uuid& id) const;
    // The first profile that applies to the app; none without a bundle identifier.
    const Profile* profile(const std::optional<std::string>& bundleID) const;
    // The pinned profile when the pin names one.
    const Profile* pinnedProfile() const;
    // The configured dictation language, else the interface language resolved.
    DictationLanguage effectiveDictationLanguage(std::span<const std::string> preferredLanguages) const;

    bool operator==(const Configuration&) const = default;
};

} // namespace kestrune
