/*
 * Carries out the window's profile edits on the shared configuration. Most edits pass a function
 * from the current configuration to the edited one to configuration_.apply; additions and function
 * moves work out the whole result first, because they also need the new identifier or a
 * comparison. Reads go through configurationNow(), the selection decides which profile is meant,
 * and the live values come from the running application instead. Moves between an app's profile
 * and all apps also record a before and after pair, which the one-step undo checks before it
 * restores anything.
 */
#include "VeskUI/Profiles/ProfilesStore.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRuntime/AppRuntime.hpp"

#include <algorithm>

namespace kestrune {

ProfilesStore::ProfilesStore(ConfigurationAccess configuration, ProfileSelection selection,
                             const AppRuntime& runtime, AppServices& services, UuidGenerator& ids)
    : configuration_(std::move(configuration))
    , selection_(selection)
    , runtime_(runtime)
    , services_(services)
    , ids_(ids) {}

const Observable<std::optional<AppReference>>& ProfilesStore::frontmostApp() const {
    return runtime_.frontmostApp;
}

const Observable<KnobModeState>& ProfilesStore::modeState() const {
    return runtime_.modeState;
}

// Returns a copy, so a caller can hold it across edits. A selection that names a profile no longer
// in the configuration gives the global one.
Profile ProfilesStore::selectedProfile() const {
    if (const Profile* selected = configurationNow().profile(selection_.profileID.value())) {
        return *selected;
    }
    return configurationNow().globalProfile();
}

ResolvedBindings ProfilesStore::bindings() const {
    return ProfileResolver::resolve(configurationNow(), selection_.profileID.value());
}

ResolvedBindings ProfilesStore::liveBindings() const {
    return runtime_.liveBindings();
}

std::optional<KnobMode> ProfilesStore::currentKnobMode() const {
    return runtime_.currentKnobMode();
}

void ProfilesStore::setAction(const std::optional<Action>& action, KeyControl control) {
    // Takes the identifier from selectedProfile() rather than from the selection, so a stale
    // selection edits the global profile.
    setAction(action, control, selectedProfile().id);
}

void ProfilesStore::setAction(const std::optional<Action>& action, KeyControl control,
                              const Uuid& profileID) {
    // Only a present action is checked against the key; an empty one passes, whatever the key.
    if (action && !action->isAllowed(control)) {
        return;
    }
    configuration_.apply(
        [&](const Configuration& current) { return settingAction(current, action, control, profileID); });
}

void ProfilesStore::setKnobRotation(const std::optional<KnobRotation>& rotation) {
    const Uuid profileID = selectedProfile().id;
    // The function refers to local variables, as in the other edits here, so it must run before
    // apply returns.
    configuration_.apply(
        [&](const Configuration& current) { return settingKnobRotation(current, rotation, profileID); });
}

void ProfilesStore::addProfile(const AppReference& app) {
    // Worked out before apply because both the configuration and the profile's identifier are
    // needed afterwards.
    const AddedProfile added = addingAppProfile(configurationNow(), app, ids_);
    selectAdded(added.configuration, added.profileID);
}

Uuid ProfilesStore::addNamedProfile(std::string_view name) {
    const AddedProfile added = addingNamedProfile(configurationNow(), name, ids_);
    selectAdded(added.configuration, added.profileID);
    return added.profileID;
}

void ProfilesStore::selectAdded(const Configuration& added, const Uuid& profileID) {
    // Ignores the current configuration and installs the given one whole, so it must have been
    // made from the latest state, as both callers do just before.
    configuration_.apply([&](const Configuration&) { return added; });
    // Follows the apply so that observers of the selection find the profile; the other way round,
    // selectedProfile() would give them the global one.
    selection_.profileID.set(profileID);
    selection_.control.set(std::nullopt);
}

void ProfilesStore::addApp(const AppReference& app, const Uuid& profileID) {
    configuration_.apply([&](const Configuration& current) { return addingApp(current, app, profileID); });
}

void ProfilesStore::removeApp(std::string_view bundleID, const Uuid& profileID) {
    configuration_.apply(
        [&](const Configuration& current) { return removingApp(current, bundleID, profileID); });
}

void ProfilesStore::setPinnedProfile(const std::optional<Uuid>& profileID) {
    configuration_.apply(
        [&](const Configuration& current) { return settingPinnedProfile(current, profileID); });
}

void ProfilesStore::setProfileTitle(const std::optional<std::string>& title, const Uuid& profileID) {
    configuration_.apply(
        [&](const Configuration& current) { return settingProfileTitle(current, title, profileID); });
}

void ProfilesStore::setProfileStyle(const std::optional<ProfileStyle>& style, const Uuid& profileID) {
    configuration_.apply(
        [&](const Configuration& current) { return settingProfileStyle(current, style, profileID); });
}

void ProfilesStore::setProfileIdentity(const std::optional<std::string>& name,
                                       const std::optional<std::string>& emoji, const Uuid& profileID) {
    configuration_.apply([&](const Configuration& current) {
        return settingProfileIdentity(current, name, emoji, profileID);
    });
}

void ProfilesStore::removeProfile(const Uuid& profileID) {
    knobCycles_.forget(profileID);
    // The selection is not moved here; while it still names the removed profile, selectedProfile()
    // gives the global one.
    configuration_.apply([&](const Configuration& current) { return removingProfile(current, profileID); });
}

void ProfilesStore::customizeKeyForFrontApp(KeyControl key) {
    // The app is dereferenced below, so an empty value has to leave first.
    if (!frontmostApp().value()) {
        return;
    }
    commitOriginEdit(
        copyingKeyAction(configurationNow(), key, selectedProfile().id, *frontmostApp().value(), ids_));
}

void ProfilesStore::returnKeyToGlobal(KeyControl key) {
    commitOriginEdit(returningKeyToGlobal(configurationNow(), key, selectedProfile().id));
}

void ProfilesStore::customizeKnobForFrontApp() {
    if (!frontmostApp().value()) {
        return;
    }
    commitOriginEdit(
        copyingKnobRotation(configurationNow(), selectedProfile().id, *frontmostApp().value(), ids_));
}

void ProfilesStore::returnKnobToGlobal() {
    commitOriginEdit(returningKnobToGlobal(configurationNow(), selectedProfile().id));
}

void ProfilesStore::commitOriginEdit(const Configuration& edited) {
    // A move that changes nothing keeps the earlier undo, which may still be valid.
    if (edited == configurationNow()) {
        return;
    }
    // Copied before the apply, which replaces the value that configurationNow() refers to.
    Configuration before = configurationNow();
    configuration_.apply([&](const Configuration&) { return edited; });
    // The after state is read back from the store rather than taken from the argument, so the
    // later comparison is with what was really installed.
    functionOriginUndo.set(FunctionOriginUndo{std::move(before), configurationNow()});
}

bool ProfilesStore::canUndoFunctionOrigin() const {
    // Compares by value: a later edit withdraws the undo, and setting things back to exactly the
    // same configuration offers it again.
    return functionOriginUndo.value() && functionOriginUndo.value()->after == configurationNow();
}

void ProfilesStore::undoFunctionOrigin() {
    if (!canUndoFunctionOrigin()) {
        return;
    }
    // Copied out first, since the next line destroys the stored pair.
    Configuration before = functionOriginUndo.value()->before;
    // Cleared before the apply, so observers of the configuration no longer find an undo that is
    // already being used.
    functionOriginUndo.set(std::nullopt);
    // Moves the saved configuration out, so this function can give it only once.
    configuration_.apply([&](const Configuration&) { return std::move(before); });
}

std::vector<ChangedControl> ProfilesStore::changedControls() const {
    // The namespace is spelled out because the member of the same name hides the free function.
    return kestrune::changedControls(configurationNow(), selection_.profileID.value());
}

bool ProfilesStore::canUndoAllChanges() const {
    // False for an empty list, and also when the listed changes are all inherited.
    return std::ranges::any_of(changedControls(), &ChangedControl::canUndo);
}

void ProfilesStore::undoChange(const ControlID& control) {
    // Uses the selection's identifier as it stands, like changedControls(), so the undo is aimed
    // at the profile whose changes are listed.
    const Uuid profileID = selection_.profileID.value();
    configuration_.apply(
        [&](const Configuration& current) { return undoingChange(current, control, profileID); });
}

void ProfilesStore::undoAllChanges() {
    const Uuid profileID = selection_.profileID.value();
    configuration_.apply([&](const Configuration& current) { return undoingAllChanges(current, profileID); });
    // Clears the selected control as well, which undoing a single change leaves alone.
    selection_.control.set(std::nullopt);
}

} // namespace kestrune
