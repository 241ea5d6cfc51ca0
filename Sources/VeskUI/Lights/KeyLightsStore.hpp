#pragma once

// The lights area's operations on the key colours: the key-light settings, colour schemes and the
// weekly time bands, the forced scheme, painting the selected profile's keys, light styles and
// built-in themes, and what the lights panel says of the colours in force and of their writes.
// Every change goes through the configuration's one way of changing; a paint schedules the
// running application's painted-colour write. A refusal becomes the window's passing notice and
// the operation answers none or false. The lights' views read the window's selection, the lights'
// time and what they show of the running application's key colours through it, never the running
// application itself. Main loop only.

#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/Observable.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/KeyLights/EffectiveKeyLights.hpp"
#include "VeskRules/KeyLights/KeyLightExplanation.hpp"
#include "VeskRules/KeyLights/LightRuleKind.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"
#include "VeskRuntime/KeyLights/LightsWriteStatus.hpp"
#include "VeskUI/Lights/KeyLightLayerPresentation.hpp"
#include "VeskUI/Lights/LightKeySelection.hpp"
#include "VeskUI/Lights/WearNoticeMemory.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"
#include "VeskUI/Services/WindowPlaces.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class AppRuntime;
class AppServices;
class KeyboardLayout;
class LightTheme;
class LightsStore;
class UuidGenerator;
struct LightThemeDocument;
struct ResolvedBindings;

// What of the window the key colours' operations read and move: the profile painted, the lights
// panel's tab and the light keys picked on it, and where the window is, which decides where the
// light simulation draws.
struct KeyLightsSelection {
    const Observable<Uuid>& profileID;
    Observable<LightsSection>& section;
    Observable<LightKeySelection>& lightKeys;
    const Observable<MainArea>& mainArea;
    Observable<KeyboardView>& keyboardView;
};

// What the key colours keep time with: the clock of the key-colour writers and the calendar in
// which weekly time bands are read.
struct KeyLightsTime {
    KeyColorFollowClock& keyClock;
    const Calendar& calendar;
};

class KeyLightsStore {
public:
    // Everything given outlives the façade. New schemes, bands and styles take identifiers from
    // `ids`; `lights` is read again after a switch to per-key mode.
    KeyLightsStore(ConfigurationAccess configuration, KeyLightsSelection selection, AppRuntime& runtime,
                   AppServices& services, LightsStore& lights, UuidGenerator& ids, KeyLightsTime time);
    KeyLightsStore(const KeyLightsStore&) = delete;
    KeyLightsStore& operator=(const KeyLightsStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    // What the lights' views and the keyboard's drawing show of the running application: the
    // keyboard's status, the frontmost app the colours follow, the scheme forced by hand, how the
    // follower stands and whether colours are being written.
    const Observable<AppStatus>& status() const;
    const Observable<std::optional<AppReference>>& frontmostApp() const;
    const Observable<std::optional<KeyLightManualOverride>>& forcedScheme() const;
    const Observable<KeyColorFollowState>& keyFollowState() const;
    const Observable<bool>& isWritingKeyColors() const;
    AppServices& services() const { return services_; }
    // The keyboard's built-in lighting.
    LightsStore& lights() const { return lights_; }
    // Whether the user has confirmed that time bands wear the keyboard's memory.
    WearNoticeMemory& wearNotice() { return wearNotice_; }
    // Where new time bands' identifiers come from.
    UuidGenerator& identifiers() const { return ids_; }
    KeyColorFollowClock& keyClock() const { return time_.keyClock; }
    const Calendar& calendar() const { return time_.calendar; }

    // The window's selection as the lights read it.
    const Observable<Uuid>& selectedProfileID() const { return selection_.profileID; }
    Observable<LightsSection>& lightsSection() const { return selection_.section; }
    Observable<LightKeySelection>& lightKeys() const { return selection_.lightKeys; }
    const Observable<MainArea>& mainArea() const { return selection_.mainArea; }
    const Observable<KeyboardView>& keyboardView() const { return selection_.keyboardView; }
    // The profile painted: the selected one, else the global profile.
    Profile selectedProfile() const;
    // The selected profile's bindings, falling back to the global profile's.
    ResolvedBindings bindings() const;

    // Opens the keyboard's lights at a section, on a keyboard that has lights; the effects and
    // themes tabs drop the keys picked for painting.
    void showLightsSection(LightsSection section);
    // Opens the keyboard's lights on the tab of what the keyboard shows (`lightsSectionInUse`): at
    // once when its lighting is known, else as soon as it is read, unless the person picks a tab first.
    void openLights();
    // The effects while an effect of the keyboard's own runs, the themes while the keys show a
    // theme's colours, the user's own style for any other colours; none before the lighting is read.
    std::optional<LightsSection> lightsSectionInUse() const;
    LightSimulationSurface lightSimulationSurface() const;

    // The per-key effect was chosen while no key had a colour to show.
    Observable<bool> perKeyChoiceWasEmpty{false};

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

    // Who decides the colours now, layer by layer (the plan in force and the plan a write sends
    // are the running application's).
    KeyLightExplanation keyLightExplanation() const;
    // "Agora: …" while time bands or a forced scheme decide, else none.
    std::optional<std::string> keyLightNowSummary() const;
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
    void writePaintedColorsNow();
    LightsWriteStatus lightsWriteStatus() const;
    // Runs `onChange` whenever what `lightsWriteStatus()` and `lightsFollowerNotice()` read may have
    // changed, for as long as the subscriptions added to `into` last.
    void followLightsWriteStatus(std::vector<Subscription>& into,
                                 const std::function<void()>& onChange) const;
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

private:
    const Configuration& current() const { return configuration_.configuration.value(); }
    void apply(const ConfigurationAccess::Change& change) { configuration_.apply(change); }
    // A paint changed the selected profile's colours: their write waits for its pause.
    void scheduleKeyColorWrite();
    // The whole board of the selected profile becomes `colors`, then the write is scheduled.
    void paintBoard(const BoardColorMap& colors);
    void followSectionInUse();

    ConfigurationAccess configuration_;
    KeyLightsSelection selection_;
    AppRuntime& runtime_;
    AppServices& services_;
    LightsStore& lights_;
    UuidGenerator& ids_;
    KeyLightsTime time_;
    WearNoticeMemory wearNotice_;
    // The lights were opened before their lighting was read and no tab was picked since.
    bool sectionFollowsUse_ = false;
    Subscription lightingRead_;
};

} // namespace kestrune
