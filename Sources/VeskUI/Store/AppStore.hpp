#pragma once

// The window's store: the running application's configuration, status and failure notice as the
// window shows them, the state of the windows, and the areas' façades and sub-stores it composes (a view that
// needs only its area takes its façade). Every change to the configuration goes through `apply`, which the
// running application's configuration carries out and which the façades are given; the store keeps the
// selection valid whenever the configuration changes.
//
// Operations that views call never throw: a failure becomes the passing failure notice and the
// operation answers false or nothing. Main loop only.
//
// The observed fields are public: views read them, subscribe to them and assign the ones that are
// theirs to assign (the selection, the window's places). Each tells its observers only when an
// assignment changes its value. Assigning `configuration` directly (the design fixtures do)
// notifies and keeps the selection valid but neither saves nor tells anyone else; the application
// changes it through `apply`.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Battery/BatteryReading.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRules/ControlID.hpp"
#include "VeskRules/Editing/ChangedControl.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"
#include "VeskRules/KeyLights/KeyLightExplanation.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowHost.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollower.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"
#include "VeskRuntime/KeyLights/KeyLightScheduler.hpp"
#include "VeskRuntime/KeyLights/LightsWriteStatus.hpp"
#include "VeskUI/Design/OriginBadge.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Lights/KeyLightsState.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Lights/LightKeySelection.hpp"
#include "VeskUI/Lights/LightsStore.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"
#include "VeskUI/Onboarding/OnboardingAccess.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"
#include "VeskUI/Settings/SettingsStore.hpp"

#include <chrono>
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
class KeyboardLayout;
class LightTheme;
struct LightThemeDocument;
class UuidGenerator;
struct ResolvedBindings;

// What the store's timed work runs on: the main loop, the clock of the lights simulation, the clock
// of the key-colour writers and the calendar in which weekly time bands are read. All outlive the
// store.
struct AppStoreTime {
    Executor& mainLoop;
    const Clock& clock;
    KeyColorFollowClock& keyClock;
    const Calendar& calendar;
};

// It is the host of the running application's key-colour follower, key-light scheduler and
// painted-colour writes.
class AppStore final : public KeyColorFollowHost, public KeyLightScheduleHost, public PaintedColorWriteHost {
public:
    using Change = ConfigurationAccess::Change;

    // Shows the running application's configuration, starting on the global profile with no control
    // selected, the keyboard area with its functions view, the lights panel on its themes tab and
    // the settings on the keyboard page. Registers the interface's translation tables (once per
    // process). New profiles take identifiers from `ids`. `runtime` outlives the store.
    AppStore(AppRuntime& runtime, AppServices& services, UuidGenerator& ids, const AppStoreTime& time);
    ~AppStore() override;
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
    // The per-key effect was chosen while no key had a colour to show.
    Observable<bool> perKeyChoiceWasEmpty{false};
    // A painted-colour write waits for the pause after the last change.
    const Observable<bool>& isKeyColorWriteScheduled;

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

    // Key-light settings: each sets one value of the configuration; setting the stored value saves
    // nothing.
    void setKeyColorsFollowApp(bool follows);
    void setOtherKeysLight(OtherKeysLight otherKeys);
    // Turning the time bands off also ends a forced scheme.
    void setKeyLightScheduling(bool enabled);
    // The order in which app colours and time bands win; a move that would not keep both kinds
    // once each, or that goes nowhere, does nothing.
    void moveKeyLightRuleTo(LightRuleKind kind, int index);
    void moveKeyLightRuleBy(LightRuleKind kind, int offset);
    void resetKeyLightPrecedence();

    // The system.
    void togglePaused();
    // The reading arrives later, through `battery`; none is asked for within a while of the last
    // try, and then how long until one may be is given.
    std::optional<std::chrono::nanoseconds> refreshBattery();

    // The header: the keyboard's nickname or its default name, and the battery's warning level at
    // `now`, which lapses as the reading grows old.
    std::string deviceDisplayName() const;
    std::optional<BatteryAlertLevel> batteryAlert(std::chrono::system_clock::time_point now) const;
    // Brings the main window forward with its help sheet open (kept as it is when already open).
    void presentHelp();

    // Leaves the presets area for the keyboard; elsewhere nothing changes.
    void closePresets();
    // Opens the keyboard's lights at a section, on a keyboard that has lights; the effects and
    // themes tabs drop the keys picked for painting.
    void showLightsSection(LightsSection section);
    LightSimulationSurface lightSimulationSurface() const;

    // The running application's notice. Reading: its message, none without one. Writing a text
    // shows it as a passing notice; writing none removes the notice, whatever it was.
    std::optional<std::string> failureMessage() const;
    void setFailureMessage(const std::optional<std::string>& message);
    void reportLastingFailure(const std::string& message);
    void dismissFailure();

    // The profile being edited: the selected one, else the global profile.
    Profile selectedProfile() const { return profiles_.selectedProfile(); }
    // The selected profile's bindings, falling back to the global profile's.
    ResolvedBindings bindings() const;
    // The running application's: the bindings of the profile in force for the frontmost app, and
    // the mode the knob is in for it (none without a rotation).
    ResolvedBindings liveBindings() const;
    std::optional<KnobMode> currentKnobMode() const;
    std::optional<RGBColor> selectedProfileAccent() const;
    // No keyboard is configured yet.
    bool needsDeviceChoice() const { return !configuration.value().device.has_value(); }

    // Key colours. The plan in force now; the plan a write sends (the colours in force when they
    // follow the app, bands or a forced scheme, else the colours the user paints on the selected
    // profile); how far that plan is on the keyboard; and who decides the colours now, layer by layer.
    KeyLightPlan keyLightPlan() const;
    KeyLightPlan explicitKeyLightPlan() const;
    KeyLightsState keyLightsState() const;
    KeyLightExplanation keyLightExplanation() const;
    // The menu bar's line on the colours in force: who decides them and until when.
    KeyLightNowBadge keyLightNowBadge() const;
    // "Agora: …" while time bands or a forced scheme decide, else none.
    std::optional<std::string> keyLightNowSummary() const;
    // Writes the explicit plan; `done` runs once the write ended (never when one was running).
    void applyKeyColors(KeyLightsStore::Done done = {});
    // One key colour of the selected profile; none removes it.
    void setKeyColor(const std::optional<KeyColor>& color, KeyControl control);

    // Colour schemes, at most 24, and the weekly time bands of each profile, at most 16. An
    // operation with a result answers none (or false) when it was refused and nothing changed.
    std::optional<Uuid> addKeyLightScheme(std::string_view name);
    // A new scheme with the key colours the selected profile shows.
    std::optional<Uuid> saveShownColorsAsScheme(std::string_view name);
    void renameKeyLightScheme(const Uuid& schemeID, std::string_view name);
    std::optional<Uuid> duplicateKeyLightScheme(const Uuid& schemeID);
    // Ends forcing it first, then removes it with every band that selects it.
    void removeKeyLightScheme(const Uuid& schemeID);
    void setKeyLightSchemeColor(const std::optional<KeyColor>& color, KeyControl control,
                                const Uuid& schemeID);
    void setKeyLightSchemeBrightness(const std::optional<int>& brightness, const Uuid& schemeID);
    void setKeyLightSchemeOtherKeys(const std::optional<OtherKeysLight>& otherKeys, const Uuid& schemeID);
    // 09:00 to 18:00 every day with the first scheme; none without a scheme.
    std::optional<Uuid> addScheduleRule(const Uuid& profileID);
    bool addScheduleRule(const ScheduleRule& rule, const Uuid& profileID);
    void replaceScheduleRule(const ScheduleRule& rule, const Uuid& profileID);
    void removeScheduleRule(const Uuid& ruleID, const Uuid& profileID);
    void moveScheduleRule(const Uuid& ruleID, const Uuid& profileID, int offset);

    // Shows one scheme now, until the colours would change by themselves when the bands are on,
    // else until it is released.
    void forceKeyLightScheme(const Uuid& schemeID);
    void releaseForcedKeyLightScheme();

    // Painting the selected profile's keys on the lights tab. Every paint schedules the write,
    // which runs the running application's pause (`KeyColorWriteScheduler::pauseAfterPaint`) after
    // the last one and writes the colours the profile shows (`KeyLightPlan::shown`), unless the
    // keyboard shows them already.
    // A click on a light key of the drawing: off the custom tab it opens that tab with the key
    // alone; on it the selection follows the click (`LightKeySelection::clicking`).
    void clickLightKey(std::string_view placementID, bool extending);
    // A key other than the knob press, or a board key, has a colour in the selected profile.
    bool hasAnyKeyColor() const;
    void clearAllKeyColors();
    // The selected light keys of `layout` take the colour, or lose theirs.
    void setKeyColor(const std::optional<KeyColor>& color, const KeyboardLayout& layout);
    // The keys the highlight paints: every key but the knob press whose function in force is not
    // the keyboard's own.
    std::vector<KeyControl> functionKeysWithLED() const;
    // Paints those keys and turns every key without a colour off, in every profile.
    void highlightFunctionKeys(const KeyColor& color);
    // Writes the explicit plan, which turns the keyboard's per-key effect on, then reads the
    // lighting again; with nothing to show it only sets `perKeyChoiceWasEmpty`.
    void choosePerKeyMode();
    void scheduleKeyColorWrite();
    void writePaintedColorsNow();
    // Drops a scheduled write: nothing is written for it (at quit).
    void cancelKeyColorWrite();
    LightsWriteStatus lightsWriteStatus() const;
    // How long the keyboard keeps the painted colours while rules choose colours; none otherwise.
    std::optional<std::string> lightsFollowerNotice() const;

    // Light styles and built-in themes over the whole board of the selected profile. Painting
    // schedules the painted-colour write; saving does not, the board is already the profile's.
    // The first theme, in catalog order, and the first style whose colours the board shows.
    std::optional<std::string> activeLightThemeID() const;
    std::optional<Uuid> activeLightStyleID() const;
    bool canSaveLightStyle() const;
    // None, and nothing changes, with an empty board or a full list.
    std::optional<Uuid> saveShownLightStyle(std::string_view name);
    void removeLightStyle(const Uuid& styleID);
    void applyLightStyle(const LightStyle& style);
    void applyLightTheme(const LightTheme& theme);
    void paintAllLightKeys(const KeyColor& color);
    // A style file of at most 65,536 bytes; none after saying why it cannot be read.
    std::optional<LightThemeDocument> readLightThemeFile(const std::filesystem::path& file);
    // Keeps the file's style and paints it; false, with the reason, when the list is full.
    bool addImportedLightStyle(const LightThemeDocument& document);
    // The style as a style file without an author, written whole or not at all; false, with the
    // reason, when it could not be written.
    bool shareLightStyle(const LightStyle& style, const std::filesystem::path& file);

    // The frontmost app as the key colours see it: only while they follow the app.
    std::optional<std::string> scheduleFrontmostBundleID() const;
    EffectiveKeyLights effectiveKeyLights() const;
    std::optional<Instant> nextKeyLightChange() const;
    bool isKeyLightScheduleInUse() const;
    // The scheme in force while bands or a forced scheme decide, else the frontmost app's name
    // while colours follow it.
    std::optional<std::string> keyLightSubjectName() const;

    // The follower's host.
    KeyColorFollowContext followContext() const override;
    std::optional<KeyColorFollowHost::Time> keyboardLastInputAt() const override;
    std::optional<KeyLightPlan> lastAppliedPlan() const override;
    void recordAppliedPlan(const KeyLightPlan& plan) override;
    void writeKeyColors(const KeyLightPlan& plan,
                        std::move_only_function<void(KeyLightApplyResult)> done) override;
    // The scheduler's host.
    bool isSchedulingOn() const override;
    KeyLightPlan currentLightsPlan(KeyLightScheduleHost::Time at) const override;
    std::optional<KeyLightScheduleHost::Time>
    nextLightsChange(KeyLightScheduleHost::Time after) const override;
    void lightsScheduleDidChange() override;
    // The painted colours' host.
    bool isWritingKeyColors() const override;

    // Clears the presets area's open entry and shows the area.
    void openPresets();

    // The areas' façades and sub-stores.
    SettingsStore& settings() { return settings_; }
    DeviceStore& device() { return device_; }
    ProfilesStore& profiles() { return profiles_; }
    RoutinesStore& routines() { return routines_; }
    ConfigurationFilesStore& configurationFiles() { return configurationFiles_; }
    LightsStore& lights() { return lights_; }
    KeyLightsStore& keyLights() { return keyLights_; }
    KeyColorFollower& keyFollower();
    KeyLightScheduler& keyScheduler();
    PresetsStore& presets() { return presets_; }
    // What the onboarding's steps are given.
    OnboardingAccess onboarding();
    WearNoticeMemory& wearNotice() { return wearNotice_; }
    AppServices& services() const { return services_; }
    // The main loop and the clock of the store's timed work, for views that keep time with it.
    Executor& mainLoop() const { return time_.mainLoop; }
    const Clock& clock() const { return time_.clock; }
    // Where the editors' new identifiers (a knob mode added to a cycle) come from.
    UuidGenerator& identifiers() const { return ids_; }
    KeyColorFollowClock& keyClock() const { return time_.keyClock; }
    const Calendar& keyLightCalendar() const { return time_.calendar; }

private:
    AppRuntime& runtime_;
    AppServices& services_;
    UuidGenerator& ids_;
    AppStoreTime time_;
    LightsStore lights_;
    KeyLightsStore keyLights_;
    PresetsStore presets_;
    SettingsStore settings_;
    DeviceStore device_;
    ProfilesStore profiles_;
    RoutinesStore routines_;
    ConfigurationFilesStore configurationFiles_;
    WearNoticeMemory wearNotice_;
    Subscription selectionKeeper_;
    // The running application writes the colours of the profile shown.
    Subscription paintedProfileKeeper_;

    // What the areas' façades are given of the configuration.
    ConfigurationAccess configurationAccess();
    // The key-colour writers hear of a new configuration.
    void configurationDidChange();
    // The painted colours' host: the write once its pause is over, and whether colours changed
    // while it ran.
    void writePaintedColors(std::move_only_function<void()> done) override;
    bool paintedColorsArePending() const override;
    // The whole board of the selected profile becomes `colors`, then the write is scheduled.
    void paintBoard(const BoardColorMap& colors);
    // Clears the forced scheme and tells the scheduler.
    void clearManualOverride();
    // The global profile is selected, and the control cleared, when the selected profile is gone.
    void keepSelectionIn(const Configuration& current);
    // What installing a whole configuration resets.
    void selectGlobalAfterReplacing(const Configuration& replacement);
    void installImport(const Configuration& installable);
};

} // namespace kestrune
