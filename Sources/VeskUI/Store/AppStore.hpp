#pragma once

// The window's store: the running application's configuration, status and failure notice as the
// window shows them, the state of the windows, and the areas' façades and sub-stores it composes,
// which the window hands to the areas' views (no view of an area takes the store). Every change to
// the configuration goes through `apply`, which the running application's configuration carries out
// and which the façades are given; the store keeps the selection valid whenever the configuration
// changes.
//
// Operations that views call never throw: a failure becomes the passing failure notice and the
// operation answers false or nothing. Main loop only.
//
// The observed fields are public: the window reads them, subscribes to them and assigns the ones
// that are its to assign (the selection, the window's places). Each tells its observers only when an
// assignment changes its value. Assigning `configuration` directly (the design fixtures do)
// notifies and keeps the selection valid but neither saves nor tells anyone else; the application
// changes it through `apply`.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/ControlID.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/LightKeySelection.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Onboarding/OnboardingAccess.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"
#include "VeskUI/Services/InterfaceTime.hpp"
#include "VeskUI/Services/WindowNavigation.hpp"
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"
#include "VeskUI/Settings/SettingsAreaAccess.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppRuntime;
class AppServices;
class Clock;
class Executor;
class UuidGenerator;

class AppStore final {
public:
    using Change = ConfigurationAccess::Change;

    // Shows the running application's configuration, starting on the global profile with no control
    // selected, the keyboard area with its functions view, the lights panel on its themes tab and
    // the settings on the keyboard page. Registers the interface's translation tables (once per
    // process). New profiles take identifiers from `ids`. `runtime` outlives the store.
    AppStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids, const InterfaceTime& time);
    ~AppStore();
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    // The running application's configuration.
    Observable<Configuration>& configuration;
    // The window.
    Observable<Uuid> selectedProfileID;
    Observable<std::optional<ControlID>> selectedControl;
    Observable<SettingsPage> settingsPage{SettingsPage::keyboard};
    Observable<MainArea> mainArea{MainArea::keyboard};
    Observable<KeyboardView> keyboardView{KeyboardView::functions};
    Observable<LightsSection> lightsSection{LightsSection::themes};
    Observable<bool> isHelpPresented{false};
    // The light keys picked for painting on the lights tab.
    Observable<LightKeySelection> lightSelection;
    // The running application's: what the coordinator keeps current, the one failure shown to the
    // user, why the configuration file could not be used at start-up and the backup offered then.
    Observable<AppStatus>& status;
    Observable<KeyboardBatteryStatus>& battery;
    Observable<std::optional<AppReference>>& frontmostApp;
    Observable<KnobModeState>& modeState;
    Observable<std::optional<FailureNotice>>& failureNotice;
    Observable<std::optional<ConfigurationLoadProblem>>& configurationProblem;
    Observable<std::optional<RestorableBackup>>& restorableBackup;
    // A colour scheme forced by hand, the running application's.
    Observable<std::optional<KeyLightManualOverride>>& manualKeyLightOverride;

    // The one way the application changes the configuration. `change` gets the current one; a
    // result equal to it is neither stored, saved nor announced. Otherwise the result is stored,
    // the global profile is selected (and the control cleared) when the selected profile is gone,
    // the services save it (saving reports its own failures), and the key-colour follower and the
    // key-light scheduler hear of it.
    void apply(const Change& change);
    // Installs a whole configuration (restore, start from scratch, an accepted import): applied as
    // above, then the global profile selected, the control, the configuration problem and the
    // restorable backup cleared, whether or not it changed.
    void replaceConfiguration(const Configuration& replacement);

    // Brings the main window forward with its help sheet open (kept as it is when already open).
    void presentHelp();

    // Leaves the presets area for the keyboard; elsewhere nothing changes.
    void closePresets();

    // The profile being edited: the selected one, else the global profile.
    Profile selectedProfile() const { return profiles_.selectedProfile(); }
    std::optional<RGBColor> selectedProfileAccent() const;

    // What the areas' views are given of the window's places: the area shown, the settings page,
    // the help, and opening the presets area with no entry open.
    WindowNavigation navigation();

    // The areas' façades and sub-stores.
    SettingsStore& settings() { return settings_; }
    DeviceStore& device() { return device_; }
    ProfilesStore& profiles() { return profiles_; }
    RoutinesStore& routines() { return routines_; }
    ConfigurationFilesStore& configurationFiles() { return configurationFiles_; }
    LightsStore& lights() { return lights_; }
    KeyLightsStore& keyLights() { return keyLights_; }
    PresetsStore& presets() { return presets_; }
    // What the onboarding's steps are given, and the settings area.
    OnboardingAccess onboarding();
    SettingsAreaAccess settingsArea();
    AppServices& services() const { return services_; }
    // The running application the window shows: its key colours' writers (the follower, the
    // time-band scheduler, the painted-colour writes and the writer of the plan last written).
    AppRuntime& runtime() const { return runtime_; }
    // The main loop and the clock of the store's timed work, for views that keep time with it.
    Executor& mainLoop() const { return time_.mainLoop; }
    const Clock& clock() const { return time_.clock; }

private:
    AppRuntime& runtime_;
    AppServices& services_;
    InterfaceTime time_;
    LightsStore lights_;
    KeyLightsStore keyLights_;
    PresetsStore presets_;
    SettingsStore settings_;
    DeviceStore device_;
    ProfilesStore profiles_;
    RoutinesStore routines_;
    ConfigurationFilesStore configurationFiles_;
    Subscription selectionKeeper_;
    // The running application writes the colours of the profile shown.
    Subscription paintedProfileKeeper_;

    // What the areas' façades are given of the configuration.
    ConfigurationAccess configurationAccess();
    // The global profile is selected, and the control cleared, when the selected profile is gone.
    void keepSelectionIn(const Configuration& current);
    // What installing a whole configuration resets.
    void selectGlobalAfterReplacing(const Configuration& replacement);
    void installImport(const Configuration& installable);
};

} // namespace kestrune
