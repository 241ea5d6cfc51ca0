/*
 * Edits profiles, their apps and their key and knob actions by passing apply a function that
 * derives a new configuration from the current one. Adding a profile also moves the selection to
 * it, through selectAdded. The last methods list what has changed in the selected profile and undo
 * it, one control at a time or all together.
 */
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <algorithm>

namespace kestrune {

void AppStore::setAction(const std::optional<Action>& action, KeyControl control) {
    setAction(action, control, selectedProfile().id);
}

void AppStore::setAction(const std::optional<Action>& action, KeyControl control, const Uuid& profileID) {
    // An action the control does not allow is dropped silently. An empty action skips this test
    // and is passed on to settingAction.
    if (action && !action->isAllowed(control)) {
        return;
    }
    apply([&](const Configuration& current) { return settingAction(current, action, control, profileID); });
}

void AppStore::setKnobRotation(const std::optional<KnobRotation>& rotation) {
    const Uuid profileID = selectedProfile().id;
    apply([&](const Configuration& current) { return settingKnobRotation(current, rotation, profileID); });
}

void AppStore::addProfile(const AppReference& app) {
    // Computed outside apply because the new profile's id is needed as well as the configuration.
    const AddedProfile added = addingAppProfile(configuration.value(), app, ids_);
    selectAdded(added.configuration, added.profileID);
}

Uuid AppStore::addNamedProfile(std::string_view name) {
    const AddedProfile added = addingNamedProfile(configuration.value(), name, ids_);
    selectAdded(added.configuration, added.profileID);
    return added.profileID;
}

void AppStore::selectAdded(const Configuration& added, const Uuid& profileID) {
    // The configuration goes in first, so that the id selected next belongs to a profile that
    // exists. The control selection is cleared because it was made for the earlier profile.
    apply([&](const Configuration&) { return added; });
    selectedProfileID.set(profileID);
    selectedControl.set(std::nullopt);
}

void AppStore::addApp(const AppReference& app, const Uuid& profileID) {
    apply([&](const Configuration& current) { return addingApp(current, app, profileID); });
}

void AppStore::removeApp(std::string_view bundleID, const Uuid& profileID) {
    apply([&](const Configuration& current) { return removingApp(current, bundleID, profileID); });
}

void AppStore::setPinnedProfile(const std::optional<Uuid>& profileID) {
    apply([&](const Configuration& current) { return settingPinnedProfile(current, profileID); });
}

void AppStore::setProfileTitle(const std::optional<std::string>& title, const Uuid& profileID) {
    apply([&](const Configuration& current) { return settingProfileTitle(current, title, profileID); });
}

void AppStore::setProfileStyle(const std::optional<ProfileStyle>& style, const Uuid& profileID) {
    apply([&](const Configuration& current) { return settingProfileStyle(current, style, profileID); });
}

void AppStore::setProfileIdentity(const std::optional<std::string>& name,
                                  const std::optional<std::string>& emoji, const Uuid& profileID) {
    apply([&](const Configuration& current) {
        return settingProfileIdentity(current, name, emoji, profileID);
    });
}

void AppStore::removeProfile(const Uuid& profileID) {
    apply([&](const Configuration& current) { return removingProfile(current, profileID); });
}

std::vector<ChangedControl> AppStore::changedControls() const {
    // The qualifier is required: inside the class, the member of the same name hides the free
    // function.
    return kestrune::changedControls(configuration.value(), selectedProfileID.value());
}

bool AppStore::canUndoAllChanges() const {
    // One undoable change is enough for true; with no changes at all the result is false.
    return std::ranges::any_of(changedControls(), &ChangedControl::canUndo);
}

void AppStore::undoChange(const ControlID& control) {
    const Uuid profileID = selectedProfileID.value();
    apply([&](const Configuration& current) { return undoingChange(current, control, profileID); });
}

void AppStore::undoAllChanges() {
    // Taken before apply, so the edit works on the profile that was selected when the undo was
    // asked for.
    const Uuid profileID = selectedProfileID.value();
    apply([&](const Configuration& current) { return undoingAllChanges(current, profileID); });
    selectedControl.set(std::nullopt);
}

} // namespace kestrune
