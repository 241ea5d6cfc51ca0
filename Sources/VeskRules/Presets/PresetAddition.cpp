/*
 * Works on a copy of the configuration and returns it with a record of what was added. With
 * `replace`, the preset's apps are freed first, because both the new profile's name and the apps
 * it may take are worked out from the profiles that remain. The profile is appended next and the
 * colour schemes last, and both draw their IDs from the same generator. The helpers compare names
 * in lower case, so names that differ only in case count as equal.
 */
#include "VeskRules/Presets/PresetAddition.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetProfiles.hpp"

#include <algorithm>
#include <set>

namespace kestrune {

namespace {

bool servedByAny(const Configuration& configuration, const AppReference& app) {
    return std::ranges::any_of(configuration.profiles,
                               [&](const Profile& profile) { return profile.applies(app.bundleID); });
}

// For each of the preset's apps, the first profile that serves it gives it up: an app profile is
// removed (with the pin on it), a group only loses the entries that are that app.
Configuration removingProfilesCovering(const Configuration& configuration,
                                       std::span<const AppReference> apps) {
    Configuration changed = configuration;
    // Each app is looked up in the configuration as already changed, so a profile removed for an
    // earlier app is not found again.
    for (const AppReference& app : apps) {
        const auto serving = std::ranges::find_if(
            changed.profiles, [&](const Profile& profile) { return profile.applies(app.bundleID); });
        if (serving == changed.profiles.end()) {
            continue;
        }
        // This has to be a copy: assigning to `changed` below invalidates `serving`, and the loop
        // over the group's entries must not run over a list that is being changed.
        const Profile profile = *serving;
        if (!profile.isCustom()) {
            changed = removingProfile(changed, profile.id);
            continue;
        }
        // A group entry may serve the app under its other name (its macOS identifier).
        for (const AppReference& entry : profile.apps()) {
            if (AppIdentity::sameApp(entry.bundleID, app.bundleID)) {
                changed = removingApp(changed, entry.bundleID, profile.id);
            }
        }
    }
    return changed;
}

// Gives the wanted name if it is free, otherwise the first free number from 2: with "work" and
// "Work (2)" taken, "Work" becomes "Work (3)". The loop ends because the set of taken names is
// finite.
std::string uniqueProfileName(const Configuration& configuration, const std::string& wanted) {
    std::set<std::string> taken;
    for (const Profile& profile : configuration.profiles) {
        taken.insert(text::lowerCased(profile.displayName()));
    }
    if (!taken.contains(text::lowerCased(wanted))) {
        return wanted;
    }
    for (std::size_t n = 2;; ++n) {
        std::string candidate = wanted + " (" + std::to_string(n) + ")";
        if (!taken.contains(text::lowerCased(candidate))) {
            return candidate;
        }
    }
}

// An app profile needs a preset of app scope with exactly one app that is still free. Everything
// else becomes a group, possibly an empty one, as when `keepBoth` leaves the preset's only app
// with its present profile.
ProfileKind kind(const PresetDocument& preset, std::vector<AppReference> free) {
    if (preset.scope == PresetScope::app && preset.apps.size() == 1 && free.size() == 1) {
        return ProfileKind::app(std::move(free.front()));
    }
    return ProfileKind::custom(std::move(free));
}

std::string uniqueSchemeName(const Configuration& configuration, std::string_view wanted) {
    std::set<std::string> taken;
    for (const KeyLightScheme& scheme : configuration.keyLightSchemes) {
        taken.insert(text::lowerCased(scheme.name));
    }
    // The name is cleaned before it is compared, so the check runs on the form that would be
    // stored.
    std::string cleaned = KeyLightScheme::cleaned(wanted);
    if (!taken.contains(text::lowerCased(cleaned))) {
        return cleaned;
    }
    for (std::size_t n = 2;; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The name is shortened, never the suffix, so the number survives: " (2)" takes 4
        // characters from the maximum length and " (10)" takes 5. The suffix is plain ASCII, so
        // its byte size equals its character count.
        std::string candidate =
            text::characterPrefix(cleaned, KeyLightScheme::maxNameLength - suffix.size()) + suffix;
        if (!taken.contains(text::lowerCased(candidate))) {
            return candidate;
        }
    }
}

std::optional<int> clampedBrightness(const std::optional<std::int64_t>& brightness) {
    if (!brightness) {
        return std::nullopt;
    }
    // Clamping happens in 64 bits, before the narrowing to int, so a huge number ends at the
    // maximum instead of wrapping.
    return static_cast<int>(
        std::clamp<std::int64_t>(*brightness, KeyLightScheme::minBrightness, KeyLightScheme::maxBrightness));
}

void addingSchemes(PresetAddition& addition, const PresetDocument& preset, AppLanguage language,
                   std::span<const std::string> preferredLanguages, UuidGenerator& ids) {
    Configuration& configuration = addition.configuration;
    for (const PresetLightScheme& scheme : preset.lightSchemes) {
        // The limit is tested again for each scheme as the list grows: with room for two and a
        // preset of four, two are added and two counted as skipped.
        if (configuration.keyLightSchemes.size() >= Configuration::maxKeyLightSchemes) {
            ++addition.skippedSchemes;
            continue;
        }
        // The name is checked against the schemes added so far, so two schemes of one name within
        // the preset also end up with different names.
        const std::string name =
            uniqueSchemeName(configuration, preset.schemeName(scheme, language, preferredLanguages));
        KeyLightScheme added(ids.next(), name, scheme.colors, scheme.otherKeys,
                             clampedBrightness(scheme.brightness));
        // The name is read before the move on the next line, which may leave it empty.
        addition.addedSchemes.push_back(added.name);
        configuration.keyLightSchemes.push_back(std::move(added));
    }
}

} // namespace

std::vector<PresetConflict> presetConflicts(const Configuration& configuration,
                                            const PresetDocument& preset) {
    std::vector<PresetConflict> conflicts;
    if (!preset.hasProfileContent()) {
        return conflicts;
    }
    for (const Profile& profile : configuration.profiles) {
        std::vector<AppReference> served;
        // An app that several profiles serve is listed in the conflict of each of them.
        std::ranges::copy_if(preset.apps, std::back_inserter(served),
                             [&](const AppReference& app) { return profile.applies(app.bundleID); });
        if (!served.empty()) {
            conflicts.push_back({profile.id, profile.displayName(), std::move(served)});
        }
    }
    return conflicts;
}

PresetAddition addingPreset(const Configuration& configuration, const PresetDocument& preset,
                            AppLanguage language, PresetAddPolicy policy, const AppNamePolicy& appNames,
                            UuidGenerator& ids, std::span<const std::string> preferredLanguages) {
    PresetAddition addition;
    const bool makesProfile = preset.hasProfileContent();
    addition.configuration = policy == PresetAddPolicy::replace && makesProfile
                                 ? removingProfilesCovering(configuration, preset.apps)
                                 : configuration;
    if (makesProfile) {
        Configuration& base = addition.configuration;
        // The name is chosen after any removal, so the new profile can take the name of the one it
        // replaces without a number.
        const std::string name = uniqueProfileName(base, preset.nameIn(language, preferredLanguages));
        std::vector<AppReference> free;
        // Apps that a remaining profile still serves are left out, so the new profile does not
        // compete for them.
        std::ranges::copy_if(preset.apps, std::back_inserter(free),
                             [&](const AppReference& app) { return !servedByAny(base, app); });
        const Profile profile =
            naming(PresetProfiles::makeProfile(preset, kind(preset, std::move(free)), name, ids), appNames);
        addition.profileID = profile.id;
        addition.profileName = name;
        base.profiles.push_back(profile);
    }
    // Schemes are added under either policy, even when the preset gives no profile.
    addingSchemes(addition, preset, language, preferredLanguages, ids);
    return addition;
}

} // namespace kestrune
