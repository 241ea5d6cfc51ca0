/*
 * Finds which profile supplies the function shown for a key or the knob, and carries out the edits
 * offered next to it. Both resolve methods take the same path: settle the shown profile, resolve
 * its bindings, then derive the chip, the copy offer, the return offer and the live override from
 * that result. The copying and returning functions take no origin; they test the same conditions
 * again on the configuration they receive and return it unchanged when one fails. The writes
 * themselves go through settingAction and settingKnobRotation.
 */
#include "VeskRules/Editing/FunctionOrigin.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"

namespace kestrune {

namespace {

Profile shownProfile(const Configuration& configuration, const Uuid& selectedProfileID) {
    const Profile* selected = configuration.profile(selectedProfileID);
    return selected != nullptr ? *selected : configuration.globalProfile();
}

// Wrapping the bundle identifier in an optional selects the lookup by app instead of the one by
// Uuid. Callers take null to mean that the app has no profile yet.
const Profile* firstProfileFor(const Configuration& configuration, const AppReference& app) {
    return configuration.profile(std::optional<std::string>(app.bundleID));
}

std::optional<FunctionOriginChip> chipOf(const BindingSource& source, const Configuration& configuration) {
    if (!source.profileID()) {
        return std::nullopt;
    }
    const Profile* profile = configuration.profile(*source.profileID());
    if (profile == nullptr) {
        return std::nullopt;
    }
    // Tested before the pin, so a global profile that is also pinned still yields the global chip.
    if (profile->isGlobal()) {
        return FunctionOriginChip::global();
    }
    if (configuration.pinnedProfileID == profile->id) {
        return FunctionOriginChip::pinned(profile->displayName());
    }
    return FunctionOriginChip::app(profile->displayName());
}

// The display name of the profile behind a live binding that differs from what is shown, unless
// it is the shown profile itself.
std::optional<std::string> overridingName(const Configuration& configuration,
                                          const std::optional<Uuid>& ownerID, const Uuid& shownID) {
    // Without an owner no profile sets the live function, so there is no name to give even though
    // the value differs.
    if (!ownerID || *ownerID == shownID) {
        return std::nullopt;
    }
    const Profile* owner = configuration.profile(*ownerID);
    if (owner == nullptr) {
        return std::nullopt;
    }
    return owner->displayName();
}

// Depends on the configuration and the frontmost app alone; the profile selected in the editor
// plays no part. That independence lets resolve compare what is shown with what is in effect.
ResolvedBindings liveBindings(const Configuration& configuration, const AppReference& frontmost) {
    const Profile live = ProfileResolver::activeProfile(configuration, frontmost.bundleID);
    return ProfileResolver::resolve(configuration, live.id);
}

} // namespace

// Example: the global profile is shown with action A on f5, and the frontmost app's profile, which
// is active, sets B there. The chip is global, no copy is offered because that profile already
// sets f5, no return is offered because the shown profile is global, and B differing from A puts
// the app profile's name in liveOverrideName.
KeyFunctionOrigin KeyFunctionOrigin::resolve(const Configuration& configuration,
                                             const Uuid& selectedProfileID, KeyControl key,
                                             const std::optional<AppReference>& frontmost) {
    const Profile shown = shownProfile(configuration, selectedProfileID);
    // Uses shown.id, not selectedProfileID, so that an unknown selection resolves as the global
    // profile here and in the checks below.
    const Resolved<Action> entry = ProfileResolver::resolve(configuration, shown.id).key(key);

    KeyFunctionOrigin origin;
    origin.chip = chipOf(entry.source, configuration);
    if (frontmost && !entry.source.isKeyboardDefault()) {
        const Profile* target = firstProfileFor(configuration, *frontmost);
        // Looks at the profile's own entries, not at its resolved bindings: a key it merely takes
        // over from the global profile can still be customised.
        if (target == nullptr || !target->keys.contains(key)) {
            origin.customizeApp = frontmost;
            origin.actionToCopy = entry.value;
        }
    }
    if (!shown.isGlobal()) {
        if (const auto own = shown.keys.find(key); own != shown.keys.end()) {
            origin.canReturnToGlobal = true;
            origin.removedAction = own->second;
        }
    }
    if (frontmost) {
        const Resolved<Action> live = liveBindings(configuration, *frontmost).key(key);
        // Compares values, not sources. Two profiles that give the key the same action count as no
        // override.
        if (live.value != entry.value) {
            origin.liveOverrideName = overridingName(configuration, live.source.profileID(), shown.id);
        }
    }
    return origin;
}

KnobFunctionOrigin KnobFunctionOrigin::resolve(const Configuration& configuration,
                                               const Uuid& selectedProfileID,
                                               const std::optional<AppReference>& frontmost) {
    const Profile shown = shownProfile(configuration, selectedProfileID);
    const std::optional<Resolved<KnobRotation>> entry =
        ProfileResolver::resolve(configuration, shown.id).rotation;

    KnobFunctionOrigin origin;
    // An empty entry plays the part that the keyboard default plays for keys: no chip and nothing
    // to copy.
    if (entry) {
        origin.chip = chipOf(entry->source, configuration);
    }
    if (frontmost && entry) {
        const Profile* target = firstProfileFor(configuration, *frontmost);
        if (target == nullptr || !target->knobRotation) {
            origin.customizeApp = frontmost;
            origin.rotationToCopy = entry->value;
        }
    }
    if (!shown.isGlobal() && shown.knobRotation) {
        origin.canReturnToGlobal = true;
        origin.removedRotation = shown.knobRotation;
    }
    if (frontmost) {
        const ResolvedBindings live = liveBindings(configuration, *frontmost);
        // Drops the source so that only the rotations are compared. Two absent rotations are
        // equal, while an absent and a present one differ.
        const auto valueOf = [](const std::optional<Resolved<KnobRotation>>& resolved) {
            return resolved ? std::optional<KnobRotation>(resolved->value) : std::nullopt;
        };
        if (valueOf(live.rotation) != valueOf(entry)) {
            // The owner is asked of the bindings as a whole because live.rotation may be empty
            // here, when only the shown profile has a rotation.
            origin.liveOverrideName = overridingName(configuration, live.rotationOwner(), shown.id);
        }
    }
    return origin;
}

Configuration copyingKeyAction(const Configuration& configuration, KeyControl key, const Uuid& shownProfileID,
                               const AppReference& app, UuidGenerator& ids) {
    const Resolved<Action> entry = ProfileResolver::resolve(configuration, shownProfileID).key(key);
    // Checked before addingAppProfile, so a refused copy does not leave an empty app profile
    // behind.
    if (entry.source.isKeyboardDefault()) {
        return configuration;
    }
    const AddedProfile target = addingAppProfile(configuration, app, ids);
    // The lookup must use target.configuration, since a profile just added exists only there. A
    // key already present means that the profile was found rather than added, so returning the
    // original loses nothing.
    if (target.configuration.profile(target.profileID)->keys.contains(key)) {
        return configuration;
    }
    return settingAction(target.configuration, entry.value, key, target.profileID);
}

Configuration returningKeyToGlobal(const Configuration& configuration, KeyControl key,
                                   const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    // The global test matters because settingAction without an action removes the entry: on the
    // global profile, that would delete the function that other profiles fall back to.
    if (profile == nullptr || profile->isGlobal() || !profile->keys.contains(key)) {
        return configuration;
    }
    return settingAction(configuration, std::nullopt, key, profileID);
}

// Copies the rotation as resolved, so one that the shown profile takes over from the global
// profile is written into the app's profile as its own.
Configuration copyingKnobRotation(const Configuration& configuration, const Uuid& shownProfileID,
                                  const AppReference& app, UuidGenerator& ids) {
    const std::optional<Resolved<KnobRotation>> entry =
        ProfileResolver::resolve(configuration, shownProfileID).rotation;
    if (!entry) {
        return configuration;
    }
    const AddedProfile target = addingAppProfile(configuration, app, ids);
    if (target.configuration.profile(target.profileID)->knobRotation) {
        return configuration;
    }
    return settingKnobRotation(target.configuration, entry->value, target.profileID);
}

Configuration returningKnobToGlobal(const Configuration& configuration, const Uuid& profileID) {
    const Profile* profile = configuration.profile(profileID);
    // In the global profile, clearing the rotation would leave the knob with none, as nothing lies
    // behind it to fall back to.
    if (profile == nullptr || profile->isGlobal() || !profile->knobRotation) {
        return configuration;
    }
    return settingKnobRotation(configuration, std::nullopt, profileID);
}

} // namespace kestrune
