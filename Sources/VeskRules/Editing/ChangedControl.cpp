/*
 * Compares a profile's own settings with its resolved bindings to list the controls that differ
 * from the keyboard's own function, and undoes such differences by clearing the own setting.
 * changedControls() passes keys through changedKey(), while the knob rotation is judged apart.
 * Undoing returns an edited copy, or the configuration as it was when there is nothing to remove.
 */
#include "VeskRules/Editing/ChangedControl.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

namespace {

using Origin = ChangedControl::Origin;

// An own entry wins over an inherited one. Outside the global profile an entry of `original`
// counts as own too, because it can mask a global action on that key; without the entry the same
// key would be reported as global.
std::optional<Origin> changedKey(KeyControl key, const Profile& profile, const ResolvedBindings& resolved) {
    if (const auto own = profile.keys.find(key); own != profile.keys.end()) {
        if (!profile.isGlobal() || own->second != Action::original()) {
            return Origin::own;
        }
    }
    if (resolved.isInherited(key) && resolved.action(key) != Action::original()) {
        return Origin::global;
    }
    return std::nullopt;
}

} // namespace

std::vector<ChangedControl> changedControls(const Configuration& configuration, const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    if (profile == nullptr) {
        return {};
    }
    const ResolvedBindings resolved = ProfileResolver::resolve(configuration, profileID);
    std::vector<ChangedControl> changes;
    const auto addKey = [&](KeyControl key) {
        if (const std::optional<Origin> origin = changedKey(key, *profile, resolved)) {
            changes.push_back({ControlID::key(key), *origin});
        }
    };
    for (const KeyControl key : boardKeys()) {
        addKey(key);
    }
    if (profile->knobRotation) {
        changes.push_back({ControlID::knobRotation(), Origin::own});
    } else if (resolved.isRotationInherited()) {
        changes.push_back({ControlID::knobRotation(), Origin::global});
    }
    // Added apart from the board keys so that the press follows the rotation in the list.
    addKey(KeyControl::knobPress);
    return changes;
}

Configuration undoingChange(const Configuration& configuration, const ControlID& control,
                            const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    if (profile == nullptr) {
        return configuration;
    }
    // A control that yields no key is handled as the knob rotation below.
    if (const std::optional<KeyControl> key = control.control()) {
        return profile->keys.contains(*key) ? settingAction(configuration, std::nullopt, *key, profileID)
                                            : configuration;
    }
    return profile->knobRotation ? settingKnobRotation(configuration, std::nullopt, profileID)
                                 : configuration;
}

Configuration undoingAllChanges(const Configuration& configuration, const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    if (profile == nullptr || (profile->keys.empty() && !profile->knobRotation)) {
        return configuration;
    }
    Profile cleared = *profile;
    cleared.keys.clear();
    cleared.knobRotation.reset();
    return replacing(configuration, cleared);
}

} // namespace kestrune
