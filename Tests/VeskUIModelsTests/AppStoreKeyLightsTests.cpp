/*
 * Checks which layer decides the key colours at a given moment: the profile, the app in front, a
 * time band or a scheme forced by hand. The tests change the rules through keyLights, then compare
 * what the runtime, the store and the tray panel make of them. Time comes from the fixture's main
 * loop and clocks, so a band is entered by advancing them. ConnectedServices supplies the two
 * answers, light support and last input, on which writing and opening the lights depend.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/KeyColorWritersHost.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class ConnectedServices final : public ScriptedAppServices {
public:
    using ScriptedAppServices::ScriptedAppServices;

    bool lights = true;
    std::optional<Time> lastInput;
    // Counts the questions so that a test can prove none was asked; mutable because supportsLights
    // is const.
    mutable int lightsAsked = 0;

    bool supportsLights() const override {
        ++lightsAsked;
        return lights;
    }
    std::optional<Time> keyboardLastInputAt() const override { return lastInput; }
};

TEST_F(AppStoreTest, FollowingCanWriteOnlyOnceTheKeyboardWasHeardFrom) {
    ConnectedServices connected(mainLoop);
    AppStatus ready{PermissionStatus::granted, PermissionStatus::granted, true, false};
    AppRuntime& runtime = newRuntime(initial, connected, ready);
    const KeyColorWritersHost host(runtime, connected);
    EXPECT_FALSE(host.followContext().canWrite);
    // How long ago the input came does not matter here, only that there was some: an hour is still
    // recent enough.
    connected.lastInput = keyClock.now() - 1h;
    EXPECT_TRUE(host.followContext().canWrite);

    // Paused: the services are not even asked.
    ready.isPaused = true;
    runtime.status.set(ready);
    // The checks above have asked already, so the count starts over.
    connected.lightsAsked = 0;
    EXPECT_FALSE(host.followContext().canWrite);
    EXPECT_EQ(connected.lightsAsked, 0);

    // Only the time bands on: following is on, app switches do not matter.
    runtime.configuration().apply(
        [](const Configuration& current) { return settingKeyLightScheduling(current, true); });
    EXPECT_TRUE(host.followContext().isOn);
    EXPECT_FALSE(host.followContext().reactsToAppChange);
    // Added to the time bands, which stay on. From here the app in front decides, and its name
    // becomes the subject of the colours.
    runtime.configuration().apply(
        [](const Configuration& current) { return settingKeyColorsFollowApp(current, true); });
    runtime.frontmostApp.set(editorApp);
    EXPECT_TRUE(host.followContext().reactsToAppChange);
    EXPECT_EQ(host.followContext().appName, editorApp.name);
    EXPECT_EQ(runtime.keyLightSubjectName(), editorApp.name);
}

TEST_F(AppStoreTest, ForcingASchemeUntilReleasedOrItsSchemeIsGone) {
    // A band needs a scheme to point to, so without one nothing is added and no id comes back.
    EXPECT_EQ(store->keyLights().addScheduleRule(globalID), std::nullopt);
    const std::optional<Uuid> scheme = store->keyLights().addKeyLightScheme("   ");
    ASSERT_TRUE(scheme.has_value());
    EXPECT_EQ(configuration().keyLightSchemes.front().name, "Esquema");

    const std::optional<Uuid> band = store->keyLights().addScheduleRule(globalID);
    ASSERT_TRUE(band.has_value());
    const ScheduleRule rule = configuration().globalProfile().scheduleRules.front();
    // Minutes after midnight: 540 is 9:00 and 1080 is 18:00. A new band covers all seven days and
    // takes the one scheme there is.
    EXPECT_EQ(rule.start, *ClockTime::fromMinutes(540));
    EXPECT_EQ(rule.end, *ClockTime::fromMinutes(1080));
    EXPECT_EQ(rule.days.size(), 7u);
    EXPECT_EQ(rule.schemeID, *scheme);

    // Bands off: forced with no end, and the store writes itself.
    store->keyLights().forceKeyLightScheme(*scheme);
    // There are two levels of empty: no override means nothing is forced, while an override
    // without expiresAt is forced until someone releases it.
    ASSERT_TRUE(store->manualKeyLightOverride.value().has_value());
    EXPECT_EQ(store->manualKeyLightOverride.value()->expiresAt, std::nullopt);
    EXPECT_EQ(runtime().keyLightSubjectName(), "Esquema");
    store->keyLights().releaseForcedKeyLightScheme();
    EXPECT_EQ(store->manualKeyLightOverride.value(), std::nullopt);

    // Bands on, and the band's colours differ from the profile's: forced until the band ends.
    store->keyLights().setKeyLightSchemeColor(KeyColor::fromHex("#00FF00"), KeyControl::f1, *scheme);
    store->keyLights().setKeyLightScheduling(true);
    store->keyLights().forceKeyLightScheme(*scheme);
    ASSERT_TRUE(store->manualKeyLightOverride.value().has_value());
    EXPECT_TRUE(store->manualKeyLightOverride.value()->expiresAt.has_value());
    // An override that was to end with a band goes away when the bands are turned off, without a
    // release.
    store->keyLights().setKeyLightScheduling(false);
    EXPECT_EQ(store->manualKeyLightOverride.value(), std::nullopt);

    store->keyLights().forceKeyLightScheme(*scheme);
    // Removing a scheme takes along what points to it: the override and the band that named it.
    store->keyLights().removeKeyLightScheme(*scheme);
    EXPECT_EQ(store->manualKeyLightOverride.value(), std::nullopt);
    EXPECT_TRUE(configuration().keyLightSchemes.empty());
    EXPECT_TRUE(configuration().globalProfile().scheduleRules.empty());
}

TEST_F(AppStoreTest, AFullSchemeListRefusesEveryAddition) {
    std::optional<Uuid> last;
    for (std::size_t index = 0; index < Configuration::maxKeyLightSchemes; ++index) {
        last = store->keyLights().addKeyLightScheme("S");
    }
    ASSERT_TRUE(last.has_value());
    // Taken with the list full. Comparing the whole configuration afterwards shows that the three
    // refusals left no half-done change behind.
    const Configuration full = configuration();
    EXPECT_EQ(store->keyLights().addKeyLightScheme("More"), std::nullopt);
    EXPECT_EQ(store->keyLights().saveShownColorsAsScheme("More"), std::nullopt);
    EXPECT_EQ(store->keyLights().duplicateKeyLightScheme(*last), std::nullopt);
    EXPECT_EQ(configuration(), full);
}

TEST_F(AppStoreTest, TheExplicitPlanIsThePaintedColoursUnlessRulesDecide) {
    // The editor profile is selected while the browser is in front. With no rule on, the selected
    // profile gives the plan; once colours follow the app, the plan is the one the rules give for
    // the present moment.
    store->selectedProfileID.set(editorID);
    store->keyLights().setKeyColor(KeyColor::fromHex("#FF0000"), KeyControl::f1);
    store->frontmostApp.set(browserApp);
    EXPECT_EQ(runtime().explicitKeyLightPlan(), KeyLightPlan::shown(configuration(), editorID));
    store->keyLights().setKeyColorsFollowApp(true);
    EXPECT_EQ(runtime().explicitKeyLightPlan(), runtime().keyLightPlan(keyClock.now()));
}

// The summary is the lights area's, the badge the tray panel's.
TEST_F(AppStoreTest, TheColoursNowBadgeAndSummarySayWhoDecidesAndUntilWhen) {
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const MenuBarStore panel(runtime(), services, ids, {mainLoop, mainLoop.clock(), keyClock, calendar},
                             [] {});
    const std::string global = configuration().globalProfile().displayName();

    // Nothing ends by itself: no summary, no end.
    EXPECT_EQ(store->keyLights().keyLightNowSummary(), std::nullopt);
    EXPECT_EQ(panel.keyLightNowBadge(),
              (KeyLightNowBadge{"globe", global, std::nullopt, "Cores padrão", false}));

    const Uuid night = *store->keyLights().addKeyLightScheme("Noite");
    store->keyLights().forceKeyLightScheme(night);
    // The last value of the badge is true while a scheme is forced by hand; the same scheme shown
    // by its band, further down, has false there.
    EXPECT_EQ(panel.keyLightNowBadge(),
              (KeyLightNowBadge{"pin.fill", "Noite", "até você soltar", "Forçado", true}));
    EXPECT_EQ(store->keyLights().keyLightNowSummary(), "Agora: Noite (forçado, até você soltar)");
    store->keyLights().releaseForcedKeyLightScheme();

    // A band from 18:00 to 20:00 every day, with colours of its own; it is 10:00 on a Monday.
    store->keyLights().setKeyLightSchemeColor(KeyColor::fromHex("#00FF00"), KeyControl::f1, night);
    ScheduleRule evening;
    evening.id = ids.next();
    evening.start = *ClockTime::fromMinutes(18 * 60);
    evening.end = *ClockTime::fromMinutes(20 * 60);
    evening.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    evening.schemeID = night;
    ASSERT_TRUE(store->keyLights().addScheduleRule(evening, globalID));
    store->keyLights().setKeyLightScheduling(true);
    // A band changes nothing before its start: at 10:00 the default colours still show, and 18:00
    // is given as the next change.
    EXPECT_EQ(store->keyLights().keyLightNowSummary(), "Agora: cores padrão (próxima mudança 18:00)");
    EXPECT_EQ(panel.keyLightNowBadge(),
              (KeyLightNowBadge{"globe", global, "até 18:00", "Cores padrão", false}));

    // 10:00 plus 8 h 30 min is 18:30, inside the band, so the band now decides and its end, 20:00,
    // is the one shown.
    mainLoop.advance(8h + 30min);
    EXPECT_EQ(panel.keyLightNowBadge(),
              (KeyLightNowBadge{"clock", "Noite", "até 20:00", "Faixa de horário", false}));
    EXPECT_EQ(store->keyLights().keyLightNowSummary(), "Agora: Noite (até 20:00)");
    store->keyLights().forceKeyLightScheme(night);
    EXPECT_EQ(store->keyLights().keyLightNowSummary(), "Agora: Noite (forçado até 20:00)");
    {
        // The texts are built at each call in the language of the innermost scope, while the
        // forced scheme under them stays the same.
        const L10n::LanguageScope spanish(AppLanguage::spanish, {});
        EXPECT_EQ(store->keyLights().keyLightNowSummary(), "Ahora: Noite (forzado hasta 20:00)");
        EXPECT_EQ(panel.keyLightNowBadge().layerTitle, "Forzado");
    }
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        // English uses the 12-hour clock, so 20:00 reads 8:00 PM, with a narrow no-break space,
        // U+202F, before PM. An ordinary space there would not match.
        EXPECT_EQ(panel.keyLightNowBadge().detail, "until 8:00\u202fPM");
    }
}

TEST_F(AppStoreTest, ALightsSectionOpensOnlyOnAKeyboardWithLights) {
    ConnectedServices connected(mainLoop);
    connected.lights = false;
    AppStore host(newRuntime(initial, connected), connected, ids,
                  InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    host.lightSelection.set(LightKeySelection{{"esc", "knob"}});
    host.keyLights().showLightsSection(LightsSection::effects);
    // The request is refused as a whole: view, section and selection all stay as they were.
    EXPECT_EQ(host.keyboardView.value(), KeyboardView::functions);
    EXPECT_EQ(host.lightsSection.value(), LightsSection::themes);
    EXPECT_EQ(host.lightSelection.value(), (LightKeySelection{{"esc", "knob"}}));

    connected.lights = true;
    host.keyLights().showLightsSection(LightsSection::custom);
    EXPECT_EQ(host.keyboardView.value(), KeyboardView::lights);
    EXPECT_EQ(host.lightsSection.value(), LightsSection::custom);
    EXPECT_EQ(host.lightSelection.value(), (LightKeySelection{{"esc", "knob"}}));
    // The selected keys go with the custom section: opening that one kept them, moving on to
    // effects clears them.
    host.keyLights().showLightsSection(LightsSection::effects);
    EXPECT_EQ(host.lightsSection.value(), LightsSection::effects);
    EXPECT_EQ(host.lightSelection.value(), LightKeySelection::empty());
}

} // namespace
} // namespace kestrune
