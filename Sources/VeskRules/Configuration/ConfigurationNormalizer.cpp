/*
 * Refuses a configuration whose structure is broken and quietly repairs the rest. The refusals
 * come first, so the repairs can count on one global profile and distinct profile identifiers. The
 * repairs build on each other: duplicates are merged before apps are claimed, and the pin is
 * checked once the list of profiles is final. decodeCurrent compares the result with what went in
 * to learn whether anything was repaired, so a configuration already in form must come out equal.
 */
#include "VeskRules/Configuration/ConfigurationNormalizer.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace kestrune {

namespace {

std::optional<std::string> structureProblem(const std::vector<Profile>& profiles) {
    // No global profile is refused just as two are.
    if (std::ranges::count_if(profiles, &Profile::isGlobal) != 1) {
        return "A configuração deve ter exatamente um perfil de Todos os apps.";
    }
    std::unordered_set<Uuid> ids;
    for (const Profile& profile : profiles) {
        if (!ids.insert(profile.id).second) {
            return "Dois perfis têm o mesmo identificador.";
        }
    }
    return std::nullopt;
}

// The first profile completed by the second: its own entries win, the second only fills gaps.
void fill(Profile& first, Profile&& second) {
    // merge() moves over only the keys that the first profile lacks; entries for a key both have
    // stay behind in the second and are lost with it.
    first.keys.merge(second.keys);
    first.keyColors.merge(second.keyColors);
    first.boardColors.merge(second.boardColors);
    // The second's rules go to the end, so the cut to the maximum takes them before any of the
    // first's, as long as the first is within the maximum itself.
    std::ranges::move(second.scheduleRules, std::back_inserter(first.scheduleRules));
    if (first.scheduleRules.size() > Profile::maxScheduleRules) {
        first.scheduleRules.resize(Profile::maxScheduleRules);
    }
    if (!first.knobRotation) {
        first.knobRotation = std::move(second.knobRotation);
    }
}

// Profiles for apps A, B, A become A, B: the third fills gaps in the first, and the order of first
// appearance is kept. Profiles without a single app of their own are never merged.
std::vector<Profile> mergingDuplicateAppProfiles(std::vector<Profile> profiles) {
    std::vector<Profile> merged;
    merged.reserve(profiles.size());
    for (Profile& profile : profiles) {
        // Points into the profile, so it must not be used once the profile has been moved from
        // below.
        const AppReference* app = profile.app();
        const auto earlier =
            app == nullptr ? merged.end() : std::ranges::find_if(merged, [&](const Profile& kept) {
                return kept.app() != nullptr && kept.app()->bundleID == app->bundleID;
            });
        if (earlier == merged.end()) {
            merged.push_back(std::move(profile));
        } else {
            fill(*earlier, std::move(profile));
        }
    }
    return merged;
}

// An app with a profile of its own leaves every group; an app in several groups stays in the first.
void claimApps(std::vector<Profile>& profiles) {
    // Two passes, because an app's own profile may stand after the group that lists it. With
    // groups [A, B] and [B, C] and a later profile for A, the groups become [B] and [C].
    std::unordered_set<std::string> claimed;
    for (const Profile& profile : profiles) {
        if (const AppReference* app = profile.app()) {
            claimed.insert(app->bundleID);
        }
    }
    for (Profile& profile : profiles) {
        if (const std::vector<AppReference>* apps = profile.kind.customApps()) {
            std::vector<AppReference> kept;
            for (const AppReference& app : *apps) {
                if (claimed.insert(app.bundleID).second) {
                    kept.push_back(app);
                }
            }
            // The new list is built apart, since apps points into the kind replaced here. A group
            // that loses its last app stays, empty.
            profile.kind = ProfileKind::custom(std::move(kept));
        }
    }
}

std::optional<KnobRotation> repaired(const KnobRotation& rotation) {
    std::vector<KnobMode> modes(rotation.modes().begin(), rotation.modes().end());
    for (KnobMode& mode : modes) {
        mode.sensitivity = KnobMode::clampedSensitivity(mode.sensitivity);
    }
    // Relies on a fixed rotation having a mode; only a cycle is tested for being empty.
    if (!rotation.cycles()) {
        return KnobRotation::fixed(std::move(modes.front()));
    }
    if (modes.empty()) {
        return std::nullopt;
    }
    return KnobRotation::cycle(std::move(modes));
}

void repair(Profile& profile) {
    if (profile.isGlobal()) {
        // The other profiles keep their `original` entries.
        std::erase_if(profile.keys,
                      [](const auto& entry) { return entry.second.kind() == ActionKind::original; });
    }
    if (profile.knobRotation) {
        profile.knobRotation = repaired(*profile.knobRotation);
    }
}

// A rule refers to its scheme by identifier alone, so the known ones are collected first and rules
// that match none are erased.
void dropRulesOfMissingSchemes(Configuration& configuration) {
    std::unordered_set<Uuid> schemes;
    for (const KeyLightScheme& scheme : configuration.keyLightSchemes) {
        schemes.insert(scheme.id);
    }
    for (Profile& profile : configuration.profiles) {
        std::erase_if(profile.scheduleRules,
                      [&](const ScheduleRule& rule) { return !schemes.contains(rule.schemeID); });
    }
}

} // namespace

std::expected<Configuration, ConfigurationStoreError>
ConfigurationNormalizer::normalize(Configuration configuration) {
    // The checks stop at the first problem, so one sentence is given even when several things are
    // broken.
    std::optional<std::string> problem = structureProblem(configuration.profiles);
    if (!problem && configuration.device) {
        problem = configuration.device->firstProblem();
    }
    if (!problem) {
        problem = configuration.inputMap.firstProblem();
    }
    if (problem) {
        return std::unexpected(ConfigurationStoreError::invalid(std::move(*problem)));
    }

    configuration.profiles = mergingDuplicateAppProfiles(std::move(configuration.profiles));
    claimApps(configuration.profiles);
    std::ranges::for_each(configuration.profiles, repair);
    // Must follow the merging: a pin on a duplicate that was merged away finds no profile any more
    // and is cleared.
    if (configuration.pinnedProfileID && configuration.profile(*configuration.pinnedProfileID) == nullptr) {
        configuration.pinnedProfileID.reset();
    }
    configuration.deviceNickname = normalizedNickname(configuration.deviceNickname);
    configuration.inputMap = configuration.inputMap.fillingMissingInputs(InputMap::factory());
    configuration.routines = normalizedRoutines(std::move(configuration.routines));
    dropRulesOfMissingSchemes(configuration);
    return configuration;
}

} // namespace kestrune
