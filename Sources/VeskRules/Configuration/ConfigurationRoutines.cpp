/*
 * Finds, edits and normalises routines and the keyboard's nickname. The editing functions work on
 * a copy and leave the configuration they are given as it was. Keys refer to routines by
 * identifier, so removal has to clean the profiles as well.
 */
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <algorithm>
#include <unordered_set>

namespace kestrune {

namespace {

// Any other kind of action gives false, whatever it holds.
bool runs(const Action& action, const Uuid& routineID) {
    const auto* run = action.as<Action::RunRoutine>();
    return run != nullptr && run->routineID == routineID;
}

std::optional<std::string> nonEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

// The pointer leads into the configuration given: it is null when nothing matches and dangles once
// that configuration or its list of routines changes.
const Routine* routine(const Configuration& configuration, const Uuid& id) {
    const auto found = std::ranges::find(configuration.routines, id, &Routine::id);
    return found == configuration.routines.end() ? nullptr : &*found;
}

Configuration settingRoutine(const Configuration& configuration, Routine routine) {
    Configuration changed = configuration;
    const auto found = std::ranges::find(changed.routines, routine.id, &Routine::id);
    // Looked up before the limit is tested, so editing works with 50 stored. A new routine is then
    // dropped without notice: the copy equals the original.
    if (found != changed.routines.end()) {
        *found = std::move(routine);
    } else if (changed.routines.size() < maxRoutines) {
        changed.routines.push_back(std::move(routine));
    }
    return changed;
}

Configuration removingRoutine(const Configuration& configuration, const Uuid& id) {
    if (routine(configuration, id) == nullptr) {
        return configuration;
    }
    Configuration changed = configuration;
    std::erase_if(changed.routines, [&](const Routine& routine) { return routine.id == id; });
    // Otherwise keys would go on naming a routine that is gone.
    for (Profile& profile : changed.profiles) {
        std::erase_if(profile.keys, [&](const auto& entry) { return runs(entry.second, id); });
    }
    return changed;
}

std::vector<RoutineKey> keysRunning(const Configuration& configuration, const Uuid& routineID) {
    std::vector<RoutineKey> keys;
    for (const Profile& profile : configuration.profiles) {
        // The map is ordered by control, which is the order the list wants.
        for (const auto& [control, action] : profile.keys) {
            if (runs(action, routineID)) {
                // Holds a copy of the whole profile, so the result stays valid after the
                // configuration changes.
                keys.push_back({profile, control});
            }
        }
    }
    return keys;
}

std::vector<Routine> normalizedRoutines(std::vector<Routine> routines) {
    std::vector<Routine> kept;
    kept.reserve(std::min(routines.size(), maxRoutines));
    std::unordered_set<Uuid> seen;
    for (Routine& routine : routines) {
        if (kept.size() == maxRoutines) {
            break;
        }
        // Duplicates take no place in the limit: of 60 routines with 15 repeats, all 45 distinct
        // ones are kept.
        if (!seen.insert(routine.id).second) {
            continue;
        }
        routine.name = text::characterPrefix(text::trimmed(routine.name), RoutineLimits::maxNameLength);
        if (routine.emoji) {
            routine.emoji = nonEmpty(text::trimmed(*routine.emoji));
        }
        kept.push_back(std::move(routine));
    }
    return kept;
}

std::optional<std::string> normalizedNickname(const std::optional<std::string>& nickname) {
    if (!nickname) {
        return std::nullopt;
    }
    // The cut can end on a space: 31 letters, a space and more text are cut to 32 characters, and
    // the second trim leaves the 31 letters.
    return nonEmpty(text::trimmed(text::characterPrefix(text::trimmed(*nickname), maxDeviceNicknameLength)));
}

Configuration settingDeviceNickname(const Configuration& configuration,
                                    const std::optional<std::string>& nickname) {
    Configuration changed = configuration;
    changed.deviceNickname = normalizedNickname(nickname);
    return changed;
}

// Only an absent nickname gives way to the default. An empty one would be shown as empty, which is
// why normalizedNickname turns it into none.
std::string deviceDisplayName(const Configuration& configuration) {
    return configuration.deviceNickname.value_or(std::string(defaultDeviceName));
}

} // namespace kestrune
