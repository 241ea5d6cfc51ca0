#pragma once

// The profiles and what they bind: each edit is one change of the configuration, and an edit the
// configuration refuses (an action the key does not take, an app another profile covers, the
// global profile removed) changes and saves nothing. The key and knob edits change the profile
// being edited: the selected one, else the global profile. Also the moves of a function between
// the frontmost app's own profile and all apps, each undoable in one step, and the undoing of the
// selected profile's changes; and what the running application has in force for the app in front:
// its bindings and the mode its knob is in. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/ControlID.hpp"
#include "VeskRules/Editing/ChangedControl.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskUI/Design/OriginBadge.hpp"
#include "VeskUI/Profiles/KnobCycleStash.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppRuntime;
class AppServices;
struct ResolvedBindings;
class UuidGenerator;

// What of the window the profiles' edits read and move: the selection.
struct ProfileSelection {
    Observable<Uuid>& profileID;
    Observable<std::optional<ControlID>>& control;
};

class ProfilesStore {
public:
    // New profiles and knob modes take identifiers from `ids`. Everything given outlives the store.
    ProfilesStore(ConfigurationAccess configuration, ProfileSelection selection, const AppRuntime& runtime,
                  AppServices& services, UuidGenerator& ids);
    ProfilesStore(const ProfilesStore&) = delete;
    ProfilesStore& operator=(const ProfilesStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    // The running application's: the app in front, and the mode each knob rotation is in.
    const Observable<std::optional<AppReference>>& frontmostApp() const;
    const Observable<KnobModeState>& modeState() const;
    // The window's selection: the profile shown, and the control whose panel is open.
    Observable<Uuid>& selectedProfileID() const { return selection_.profileID; }
    Observable<std::optional<ControlID>>& selectedControl() const { return selection_.control; }
    // The apps' icons.
    AppServices& services() const { return services_; }
    // Where the editors' new identifiers (a knob mode added to a cycle) come from.
    UuidGenerator& identifiers() const { return ids_; }
    // The cycles the rotation editor brings back, kept while the application runs.
    KnobCycleStash& knobCycles() { return knobCycles_; }

    // The undo of the last move of a function between an app's profile and all apps.
    Observable<std::optional<FunctionOriginUndo>> functionOriginUndo;

    // The profile being edited: the selected one, else the global profile.
    Profile selectedProfile() const;
    // The selected profile's bindings, falling back to the global profile's.
    ResolvedBindings bindings() const;
    // The running application's: the bindings of the profile in force for the frontmost app, and
    // the mode the knob is in for it (none without a rotation).
    ResolvedBindings liveBindings() const;
    std::optional<KnobMode> currentKnobMode() const;

    void setAction(const std::optional<Action>& action, KeyControl control);
    // The same for a named profile, selected or not; nothing changes when it is gone.
    void setAction(const std::optional<Action>& action, KeyControl control, const Uuid& profileID);
    void setKnobRotation(const std::optional<KnobRotation>& rotation);
    // Selects the app's profile, new or found, and clears the selected control.
    void addProfile(const AppReference& app);
    // Selects the new group and clears the selected control.
    Uuid addNamedProfile(std::string_view name);
    void addApp(const AppReference& app, const Uuid& profileID);
    void removeApp(std::string_view bundleID, const Uuid& profileID);
    void setPinnedProfile(const std::optional<Uuid>& profileID);
    void setProfileTitle(const std::optional<std::string>& title, const Uuid& profileID);
    void setProfileStyle(const std::optional<ProfileStyle>& style, const Uuid& profileID);
    void setProfileIdentity(const std::optional<std::string>& name, const std::optional<std::string>& emoji,
                            const Uuid& profileID);
    void removeProfile(const Uuid& profileID);

    // A customisation copies what the selected profile shows into the frontmost app's profile
    // (created when missing; nothing without a frontmost app); a return removes the selected
    // profile's own one.
    void customizeKeyForFrontApp(KeyControl key);
    void returnKeyToGlobal(KeyControl key);
    void customizeKnobForFrontApp();
    void returnKnobToGlobal();
    // Offered only while the configuration is still the one the last move left.
    bool canUndoFunctionOrigin() const;
    void undoFunctionOrigin();

    // The selected profile's controls that differ from the keyboard's own, set there or inherited.
    std::vector<ChangedControl> changedControls() const;
    // Some change is the profile's own; inherited ones cannot be undone here.
    bool canUndoAllChanges() const;
    void undoChange(const ControlID& control);
    void undoAllChanges();

private:
    ConfigurationAccess configuration_;
    ProfileSelection selection_;
    const AppRuntime& runtime_;
    AppServices& services_;
    UuidGenerator& ids_;
    KnobCycleStash knobCycles_;

    const Configuration& configurationNow() const { return configuration_.configuration.value(); }
    // Installs an added (or found) profile and selects it.
    void selectAdded(const Configuration& added, const Uuid& profileID);
    void commitOriginEdit(const Configuration& edited);
};

} // namespace kestrune
