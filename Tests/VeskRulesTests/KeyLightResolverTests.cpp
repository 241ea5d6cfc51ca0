/*
 * Checks which source of key lights is in force at a given instant, why the others are not, and
 * when that will next change. The fixture builds one configuration with a global profile, an
 * editor profile and two schemes, and each test adds bands, colours, pins or a forced scheme
 * before it asks the resolver. Instants and calendar are passed in, so results do not depend on
 * the machine's clock. Explanations list the layers from strongest to weakest, and several tests
 * index into that list, so the positions they use depend on the rule order in the configuration.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "Support/Instants.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightResolver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using testing::utc;
using LayerKind = KeyLightLayerKind;
using Reason = KeyLightSkipReason;

using testing::blue;
using testing::editor;
using testing::green;
using testing::red;
// Typed as an optional string so that it can stand beside editor in a braced list, where a bare
// std::nullopt would not deduce.
const std::optional<std::string> noApp;

// In January Lisbon keeps UTC. Monday 5 January 2026, 10:00.
const Instant mondayTen = utc(2026, 1, 5, 10, 0);

// A global profile that colours f1 red, an editor profile without colours, and two schemes:
// "Noite" (f1 white) and "Dia" (f2 green, brightness 7, other keys off).
struct KeyLightResolverTest : ::testing::Test {
    // The configuration draws on ids and globalID reads the configuration, so the declaration
    // order matters. Later calls to ids.next() also supply identifiers that no profile or scheme
    // has.
    SequenceUuidGenerator ids;
    ZonedCalendar calendar = testing::zone("Europe/Lisbon");
    Configuration configuration = Configuration::factory(ids);
    Uuid globalID = configuration.profiles.front().id;
    Uuid appID;
    Uuid nightID;
    Uuid dayID;

    void SetUp() override {
        const AddedProfile app = addingAppProfile(configuration, {*editor, "Editor"}, ids);
        appID = app.profileID;
        configuration = settingKeyColor(app.configuration, red, KeyControl::f1, globalID);
        // "Noite" has to be added before "Dia": tests that erase the first element of
        // keyLightSchemes count on it being this one.
        AddedKeyLightScheme night = addingKeyLightScheme(configuration, "Noite", ids);
        nightID = night.schemeID;
        AddedKeyLightScheme day = addingKeyLightScheme(night.configuration, "Dia", ids);
        dayID = day.schemeID;
        configuration =
            settingKeyLightSchemeColor(day.configuration, KeyColor::white, KeyControl::f1, nightID);
        configuration = settingKeyLightSchemeColor(configuration, green, KeyControl::f2, dayID);
        configuration = settingKeyLightSchemeBrightness(configuration, 7, dayID);
        configuration = settingKeyLightSchemeOtherKeys(configuration, OtherKeysLight::off, dayID);
        // Without this the two app layers are skipped with followAppOff, whichever app is in
        // front.
        configuration.keyColorsFollowApp = true;
    }

    // Adds a band to the profile and returns its identifier.
    Uuid addBand(const Uuid& profileID, std::string_view start, std::string_view end, const Uuid& schemeID,
                 std::set<Weekday> days = {Weekday::monday}) {
        // Both texts are dereferenced without a check, so callers must pass times that parse, such
        // as "09:00". The default day is Monday, the day of mondayTen.
        const ScheduleRule rule{ids.next(), *ClockTime::fromText(start), *ClockTime::fromText(end), days,
                                schemeID};
        configuration = addingScheduleRule(configuration, rule, profileID);
        return rule.id;
    }

    KeyLightExplanation explain(const std::optional<std::string>& frontmost, Instant now,
                                const std::optional<KeyLightManualOverride>& manual = std::nullopt,
                                bool bandsOn = true) const {
        // bandsOn is handed over separately from the configuration's keyLightSchedulingEnabled, so
        // a test can switch bands on or off here without touching the configuration.
        return KeyLightResolver::explain(configuration, frontmost, now, manual, calendar, bandsOn);
    }

    EffectiveKeyLights lights(const std::optional<std::string>& frontmost, Instant now,
                              const std::optional<KeyLightManualOverride>& manual = std::nullopt) const {
        // This call takes no switch for bands and applies them even though the fixture leaves
        // keyLightSchedulingEnabled alone. Only KeyLightPlan::effective is seen to heed that
        // setting, in the test of the plan in force.
        return KeyLightResolver::effectiveScheme(configuration, frontmost, now, manual, calendar);
    }
};

// The identifiers default to empty because a skipped layer carries only what was known when it was
// passed over: noAppProfile has no profile, while noBands still names the profile that was looked
// at.
KeyLightLayer layer(LayerKind kind, KeyLightLayerStatus status, std::optional<Uuid> profileID = std::nullopt,
                    std::optional<Uuid> ruleID = std::nullopt, std::optional<Uuid> schemeID = std::nullopt) {
    return {kind, status, profileID, ruleID, schemeID};
}

KeyLightLayerStatus skipped(Reason reason) {
    return KeyLightLayerStatus::skipped(reason);
}

const KeyLightLayerStatus active = KeyLightLayerStatus::active();
const KeyLightLayerStatus covered = KeyLightLayerStatus::covered();

TEST_F(KeyLightResolverTest, FactoryConfigurationShowsTheGlobalProfilesColours) {
    const KeyLightExplanation explanation = explain(noApp, mondayTen);
    EXPECT_THAT(explanation.layers,
                ElementsAre(layer(LayerKind::manual, skipped(Reason::noForce)),
                            layer(LayerKind::appSchedule, skipped(Reason::noAppProfile)),
                            layer(LayerKind::appColors, skipped(Reason::noAppProfile)),
                            layer(LayerKind::selectedSchedule, skipped(Reason::noBands), globalID),
                            layer(LayerKind::profileDefault, active, globalID)));
    EXPECT_EQ(explanation.active.id(), "profileDefault");
    // Skipped layers do not count as covered. Covered means that a layer has lights to offer but a
    // stronger one is in force.
    EXPECT_TRUE(explanation.covered().empty());
    EXPECT_EQ(explanation.lights, (EffectiveKeyLights{KeyLightSource::profileDefault(globalID),
                                                      std::nullopt,
                                                      {{KeyControl::f1, red}},
                                                      OtherKeysLight::keep,
                                                      std::nullopt}));

    configuration.keyColorsFollowApp = false;
    const KeyLightExplanation off = explain(noApp, mondayTen, std::nullopt, false);
    // With no app in front noAppProfile would fit as well, so followAppOff is the reason that
    // takes precedence.
    EXPECT_EQ(off.layers[1].status, skipped(Reason::followAppOff));
    EXPECT_EQ(off.layers[2].status, skipped(Reason::followAppOff));
    // The global profile has no bands either, yet the reason given is scheduleOff: the switch is
    // looked at before the bands.
    EXPECT_EQ(off.layers[3], layer(LayerKind::selectedSchedule, skipped(Reason::scheduleOff), globalID));
}

TEST_F(KeyLightResolverTest, PinnedProfileStopsFollowingTheAppAndDrivesTheBaseLayers) {
    const AddedProfile pinned = addingNamedProfile(configuration, "Foco", ids);
    configuration = settingPinnedProfile(pinned.configuration, pinned.profileID);
    // The editor profile gets a colour of its own so that its layer could be in force. It shows
    // that the pin alone holds it back, and it lets the same layer win once the pin is invalid.
    configuration = settingKeyColor(configuration, blue, KeyControl::f3, appID);
    const Uuid band = addBand(pinned.profileID, "09:00", "17:00", nightID);

    const KeyLightExplanation explanation = explain(editor, mondayTen);
    EXPECT_EQ(explanation.layers[1].status, skipped(Reason::pinnedProfile));
    EXPECT_EQ(explanation.layers[2].status, skipped(Reason::pinnedProfile));
    EXPECT_EQ(explanation.layers[3],
              layer(LayerKind::selectedSchedule, active, pinned.profileID, band, nightID));
    EXPECT_EQ(explanation.layers[4], layer(LayerKind::profileDefault, covered, pinned.profileID));

    // A pin that names no profile is no pin.
    configuration.pinnedProfileID = ids.next();
    EXPECT_EQ(explain(editor, mondayTen).active, layer(LayerKind::appColors, active, appID));
}

TEST_F(KeyLightResolverTest, ForcedSchemeWinsUntilItEndsOrItsSchemeIsGone) {
    addBand(globalID, "09:00", "17:00", dayID);
    configuration = settingKeyColor(configuration, blue, KeyControl::f3, appID);
    // Schedule first, with a band of "Dia" in force at 10:00, gives the forced scheme its
    // strongest rival.
    configuration.keyLightPrecedence = {LightRuleKind::schedule, LightRuleKind::app};
    const KeyLightManualOverride forced{nightID, utc(2026, 1, 5, 18, 0)};

    // A forced scheme applies whether or not bands are switched on.
    for (bool bandsOn : {true, false}) {
        const KeyLightExplanation explanation = explain(editor, mondayTen, forced, bandsOn);
        EXPECT_EQ(explanation.active, layer(LayerKind::manual, active, std::nullopt, std::nullopt, nightID));
        EXPECT_EQ(explanation.lights.source, KeyLightSource::manual());
        // Only the scheme's f1 white appears. Neither the editor's blue f3 nor a colour of the
        // band's scheme is mixed in.
        EXPECT_EQ(explanation.lights.colors, (KeyColorMap{{KeyControl::f1, KeyColor::white}}));
    }
    const KeyLightExplanation explanation = explain(noApp, mondayTen, forced);
    // No app is in front, so both app layers are skipped and do not show up among the covered
    // ones.
    EXPECT_THAT(explanation.covered(),
                ElementsAre(layer(LayerKind::selectedSchedule, covered, globalID,
                                  configuration.profiles.front().scheduleRules[0].id, dayID),
                            layer(LayerKind::profileDefault, covered, globalID)));

    // The end is exclusive: at 18:00 exactly, an override that lasts until 18:00 is already over.
    const KeyLightExplanation ended = explain(noApp, utc(2026, 1, 5, 18, 0), forced);
    EXPECT_EQ(ended.layers[0].status, skipped(Reason::forceEnded));
    const Configuration withoutNight = removingKeyLightScheme(configuration, nightID);
    // The override would run for another eight hours, but a scheme that no longer exists is
    // reported with the same reason as one whose time has run out.
    EXPECT_EQ(
        KeyLightResolver::explain(withoutNight, noApp, mondayTen, forced, calendar, true).layers[0].status,
        skipped(Reason::forceEnded));
}

TEST_F(KeyLightResolverTest, AppProfileOutsideItsBandsAndWithoutColoursLeavesItToTheBase) {
    addBand(appID, "18:00", "20:00", nightID);
    const KeyLightExplanation explanation = explain(editor, mondayTen);
    // noBandNow means that the profile has bands but none at this instant, 10:00 against 18:00 to
    // 20:00. A profile without bands gives noBands instead.
    EXPECT_EQ(explanation.layers[1], layer(LayerKind::appSchedule, skipped(Reason::noBandNow), appID));
    // The red f1 that the editor profile would take from the global one does not count as its own,
    // so this layer is skipped rather than repeating the base.
    EXPECT_EQ(explanation.layers[2], layer(LayerKind::appColors, skipped(Reason::noOwnColors), appID));
    EXPECT_EQ(explanation.active.kind, LayerKind::profileDefault);

    EXPECT_EQ(explain(std::optional<std::string>("com.example.other"), mondayTen).layers[1].status,
              skipped(Reason::noAppProfile));
    const Uuid evening = configuration.profile(appID)->scheduleRules[0].id;
    EXPECT_EQ(explain(editor, utc(2026, 1, 5, 19, 0)).active,
              layer(LayerKind::appSchedule, active, appID, evening, nightID));
}

TEST_F(KeyLightResolverTest, AppColoursAddTheGlobalProfilesOnOtherKeys) {
    configuration = settingKeyColor(configuration, blue, KeyControl::f3, appID);
    configuration = settingKeyColor(configuration, green, KeyControl::f4, appID);
    const EffectiveKeyLights app = lights(editor, mondayTen);
    // The source names the editor profile through profileDefault, although the layer that supplies
    // it is appColors. Code that reads only the source sees the profile, not the layer.
    EXPECT_EQ(app.source, KeyLightSource::profileDefault(appID));
    EXPECT_EQ(app.colors,
              (KeyColorMap{{KeyControl::f1, red}, {KeyControl::f3, blue}, {KeyControl::f4, green}}));

    // A band of the base profile comes first only with the schedule rule first.
    const Uuid band = addBand(globalID, "09:00", "17:00", dayID);
    EXPECT_EQ(explain(editor, mondayTen).layers[3].status, covered);
    // Reversing the order moves selectedSchedule from position 3 to position 1, ahead of both app
    // layers. The manual layer stays first and profileDefault last.
    configuration.keyLightPrecedence = {LightRuleKind::schedule, LightRuleKind::app};
    const KeyLightExplanation scheduleFirst = explain(editor, mondayTen);
    EXPECT_THAT(scheduleFirst.layers,
                ElementsAre(layer(LayerKind::manual, skipped(Reason::noForce)),
                            layer(LayerKind::selectedSchedule, active, globalID, band, dayID),
                            layer(LayerKind::appSchedule, skipped(Reason::noBands), appID),
                            layer(LayerKind::appColors, covered, appID),
                            layer(LayerKind::profileDefault, covered, globalID)));
    EXPECT_EQ(scheduleFirst.lights, lights(editor, mondayTen));
    EXPECT_EQ(scheduleFirst.lights.otherKeys, OtherKeysLight::off);
    EXPECT_EQ(scheduleFirst.lights.brightness, 7);
}

TEST_F(KeyLightResolverTest, MalformedRuleOrderIsTheDefault) {
    // A valid order names each kind exactly once. The samples are too short, doubled, too long and
    // empty. The third starts with schedule and still gives app first, so a bad order is dropped
    // as a whole rather than repaired.
    for (const LightRuleOrder& order :
         {LightRuleOrder{LightRuleKind::app}, LightRuleOrder{LightRuleKind::app, LightRuleKind::app},
          LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app, LightRuleKind::app},
          LightRuleOrder{}}) {
        configuration.keyLightPrecedence = order;
        std::vector<LayerKind> kinds;
        for (const KeyLightLayer& each : explain(editor, mondayTen).layers) {
            kinds.push_back(each.kind);
        }
        EXPECT_THAT(kinds, ElementsAre(LayerKind::manual, LayerKind::appSchedule, LayerKind::appColors,
                                       LayerKind::selectedSchedule, LayerKind::profileDefault));
    }
}

TEST_F(KeyLightResolverTest, FirstBandInTheListWinsUnlessItsSchemeIsGone) {
    const Uuid first = addBand(globalID, "09:00", "12:00", nightID);
    const Uuid second = addBand(globalID, "10:00", "11:00", dayID);
    // At 10:00 both bands apply, as a start is inclusive. The one added first wins, although the
    // second starts later and is shorter.
    EXPECT_EQ(lights(noApp, mondayTen).source, KeyLightSource::rule(globalID, first));

    // A band read from a file may name a scheme that is gone.
    configuration.keyLightSchemes.erase(configuration.keyLightSchemes.begin());
    EXPECT_EQ(lights(noApp, mondayTen).source, KeyLightSource::rule(globalID, second));
}

TEST_F(KeyLightResolverTest, BandOverMidnight) {
    // The day names where the band starts. 9 January 2026 is a Friday, so 05:59 on Saturday still
    // belongs to it although Saturday is not in the set, and 06:00 is outside because the end is
    // exclusive.
    addBand(globalID, "22:00", "06:00", nightID, {Weekday::friday});
    const std::pair<Instant, bool> cases[] = {
        {utc(2026, 1, 9, 23, 30), true},
        {utc(2026, 1, 10, 5, 59), true},
        {utc(2026, 1, 10, 6, 0), false},
        {utc(2026, 1, 9, 21, 59), false},
    };
    for (const auto& [instant, inForce] : cases) {
        EXPECT_EQ(lights(noApp, instant).source.kind() == KeyLightSource::Kind::rule, inForce);
    }
}

TEST(EffectiveKeyLights, PlanClampsTheBrightnessAndLeavesTheKnobPressOut) {
    EffectiveKeyLights lights{
        KeyLightSource::manual(), std::nullopt,
        KeyColorMap{{KeyControl::knobPress, red}, {KeyControl::f2, blue}, {KeyControl::f1, red}},
        OtherKeysLight::off, 12};
    // The plan lists f1 before f2 although the map was written the other way round, which matters
    // because plans compare in order. The brightness 12 becomes 9.
    EXPECT_EQ(lights.plan(),
              KeyLightPlan({{KeyControl::f1, red}, {KeyControl::f2, blue}}, {}, OtherKeysLight::off, 9));
    lights.brightness = -1;
    EXPECT_EQ(lights.plan().brightness, 0);
    lights.brightness.reset();
    // An absent brightness stays absent. Turning it into 0 would mix up "leave as it is" with the
    // darkest level.
    EXPECT_EQ(lights.plan().brightness, std::nullopt);
}

TEST_F(KeyLightResolverTest, SchemeWithoutOwnRuleForOtherKeysTakesTheConfigurations) {
    configuration.otherKeysLight = OtherKeysLight::off;
    // "Noite" has no rule of its own for the other keys. "Dia" could not show the fallback, since
    // its own rule is off as well.
    const KeyLightManualOverride forced{nightID, std::nullopt};
    EXPECT_EQ(lights(noApp, mondayTen, forced).otherKeys, OtherKeysLight::off);
    EXPECT_EQ(lights(noApp, mondayTen, forced).scheme, *keyLightScheme(configuration, nightID));
}

TEST_F(KeyLightResolverTest, PlanInForceWithBandsOffIsTheProfileColoursBoardKeysIncluded) {
    configuration = settingKeyColor(configuration, blue, KeyControl::f3, appID);
    configuration = settingLightColor(configuration, green, LightKey::esc, globalID);
    configuration.keyColorsFollowApp = false;
    // The lambda captures by reference, so each call sees the changes made to the configuration
    // further down.
    const auto plan = [&](const std::optional<KeyLightManualOverride>& manual, Instant now = mondayTen) {
        return KeyLightPlan::effective(configuration, editor, now, manual, calendar);
    };
    EXPECT_EQ(plan(std::nullopt), KeyLightPlan::make(configuration));
    EXPECT_THAT(plan(std::nullopt).boardAssignments, ElementsAre(BoardKeyLight{LightKey::esc, green}));

    const Configuration withoutNight = removingKeyLightScheme(configuration, nightID);
    // The override ends at the very instant asked about, so it counts as over and the plan is the
    // profile's again, esc included.
    const KeyLightManualOverride endsNow{nightID, mondayTen};
    EXPECT_EQ(plan(endsNow), KeyLightPlan::make(configuration));
    EXPECT_EQ(KeyLightPlan::effective(withoutNight, editor, mondayTen, KeyLightManualOverride{nightID, {}},
                                      calendar),
              KeyLightPlan::make(withoutNight));

    const KeyLightManualOverride forced{nightID, std::nullopt};
    // A scheme's plan has no board keys: the green esc of the global profile is gone while the
    // scheme is forced.
    EXPECT_EQ(plan(forced), KeyLightPlan({{KeyControl::f1, KeyColor::white}}, {}, OtherKeysLight::keep));

    // With bands on the plan carries no board keys, even when no band is in force.
    configuration.keyLightSchedulingEnabled = true;
    EXPECT_EQ(plan(std::nullopt), KeyLightPlan({{KeyControl::f1, red}}, {}, OtherKeysLight::keep));
    // The frontmost app counts only while key colours follow it.
    configuration.keyColorsFollowApp = true;
    // The editor's blue f3 now joins the global red f1, which makes two.
    EXPECT_EQ(plan(std::nullopt).assignments.size(), 2U);
}

TEST_F(KeyLightResolverTest, ExplanationWithBandsOnAgreesWithTheResolver) {
    addBand(globalID, "09:00", "17:00", dayID);
    configuration = settingKeyColor(configuration, blue, KeyControl::f3, appID);
    // At 10:00 the band is in force and at 20:00 it is not. With and without the editor in front,
    // that gives four cases, each with exactly one active layer.
    for (Instant now : {mondayTen, utc(2026, 1, 5, 20, 0)}) {
        for (const auto& frontmost : {editor, noApp}) {
            const KeyLightExplanation explanation = explain(frontmost, now);
            EXPECT_EQ(explanation.lights, lights(frontmost, now));
            EXPECT_EQ(std::ranges::count_if(explanation.layers, &KeyLightLayer::isActive), 1);
        }
    }
    std::vector<bool> hasLights;
    for (const KeyLightLayer& each : explain(editor, mondayTen).layers) {
        hasLights.push_back(each.hasLights());
    }
    // The manual and appSchedule layers are skipped and have no lights. appColors is active, and
    // the band and the global profile are covered, so these three do.
    EXPECT_THAT(hasLights, ElementsAre(false, false, true, true, true));
    const KeyLightExplanation bandsOff = explain(noApp, mondayTen, std::nullopt, false);
    EXPECT_EQ(bandsOff.layers[3], layer(LayerKind::selectedSchedule, skipped(Reason::scheduleOff), globalID));
    EXPECT_EQ(bandsOff.active.kind, LayerKind::profileDefault);
}

// Monday 5 January 2026 09:00-17:00 bands; Tuesday 6 January at 10:00.
const Instant tuesdayTen = utc(2026, 1, 6, 10, 0);

TEST_F(KeyLightResolverTest, NothingAheadWithoutBandsOrExpiry) {
    const auto next = [&](const std::optional<KeyLightManualOverride>& manual) {
        return std::pair(
            KeyLightResolver::nextChange(configuration, editor, mondayTen, manual, calendar),
            KeyLightResolver::nextEffectiveChange(configuration, editor, mondayTen, manual, calendar));
    };
    EXPECT_EQ(next(std::nullopt), std::pair(std::optional<Instant>(), std::optional<Instant>()));
    // A force without an end offers no instant at which anything could change.
    EXPECT_EQ(next(KeyLightManualOverride{nightID, std::nullopt}),
              std::pair(std::optional<Instant>(), std::optional<Instant>()));
}

TEST_F(KeyLightResolverTest, ExpiryOfTheOverrideIsACandidateUntilItPasses) {
    const Instant noon = utc(2026, 1, 5, 12, 0);
    const Instant six = utc(2026, 1, 5, 18, 0);
    const KeyLightManualOverride differs{nightID, six};
    EXPECT_EQ(KeyLightResolver::nextChange(configuration, noApp, noon, differs, calendar), six);
    EXPECT_EQ(KeyLightResolver::nextEffectiveChange(configuration, noApp, noon, differs, calendar), six);
    // Only instants strictly after the given one count, so asking again at the returned instant
    // moves on instead of giving the same answer.
    EXPECT_EQ(KeyLightResolver::nextChange(configuration, noApp, six, differs, calendar), std::nullopt);

    // A scheme with the global profile's own colours changes nothing when it ends.
    configuration = settingKeyLightSchemeColor(configuration, red, KeyControl::f1, nightID);
    EXPECT_EQ(KeyLightResolver::nextEffectiveChange(configuration, noApp, noon, differs, calendar),
              std::nullopt);
}

TEST_F(KeyLightResolverTest, NextEffectiveChangePassesOverEdgesThatChangeNothing) {
    addBand(globalID, "09:00", "17:00", nightID);
    // The band applies on Mondays only, yet its 17:00 on Tuesday is returned: nextChange offers a
    // band's start and end on days when it does not apply. It is a cheap candidate, not a promise
    // that the lights change.
    EXPECT_EQ(KeyLightResolver::nextChange(configuration, noApp, tuesdayTen, std::nullopt, calendar),
              utc(2026, 1, 6, 17, 0));
    // The search tries the edges from Tuesday 17:00 onwards and finds equal lights until Monday 12
    // January at 09:00, when the band really starts.
    EXPECT_EQ(KeyLightResolver::nextEffectiveChange(configuration, noApp, tuesdayTen, std::nullopt, calendar),
              utc(2026, 1, 12, 9, 0));
    // Exactly at the start, the start is past.
    EXPECT_EQ(
        KeyLightResolver::nextChange(configuration, noApp, utc(2026, 1, 5, 9, 0), std::nullopt, calendar),
        utc(2026, 1, 5, 17, 0));

    // The band's end, forced by hand: the override lasts until the band would end.
    EXPECT_EQ(KeyLightManualOverride::forcing(dayID, configuration, noApp, mondayTen, calendar),
              (KeyLightManualOverride{dayID, utc(2026, 1, 5, 17, 0)}));
    // The identifier is kept whether or not a scheme has it.
    const Uuid unknown = ids.next();
    // The end is the effective change on 12 January, not the bare band edge at 17:00 on the same
    // Tuesday.
    EXPECT_EQ(KeyLightManualOverride::forcing(unknown, configuration, noApp, tuesdayTen, calendar),
              (KeyLightManualOverride{unknown, utc(2026, 1, 12, 9, 0)}));
}

TEST_F(KeyLightResolverTest, OnlyBandsOfProfilesInPlayWithExistingSchemesGiveEdges) {
    addBand(appID, "08:00", "20:00", nightID);
    addBand(globalID, "11:00", "12:00", nightID);
    // Both profiles are in play while the editor is in front. The editor's next edge is 20:00 and
    // the global one's is 11:00, so the earlier one is returned.
    EXPECT_EQ(KeyLightResolver::nextChange(configuration, editor, mondayTen, std::nullopt, calendar),
              utc(2026, 1, 5, 11, 0));

    // With the global profile pinned, the editor's 20:00 edge drops out. The global band's end at
    // 12:00 is the instant asked about and so already past, which leaves 11:00 on the next day.
    configuration.pinnedProfileID = globalID;
    EXPECT_EQ(
        KeyLightResolver::nextChange(configuration, editor, utc(2026, 1, 5, 12, 0), std::nullopt, calendar),
        utc(2026, 1, 6, 11, 0));
    configuration.pinnedProfileID.reset();

    configuration.keyLightSchemes.erase(configuration.keyLightSchemes.begin()); // "Noite"
    // Both bands name the erased scheme, so neither gives an edge.
    EXPECT_EQ(KeyLightResolver::nextChange(configuration, editor, mondayTen, std::nullopt, calendar),
              std::nullopt);
}

TEST_F(KeyLightResolverTest, SearchGivesUpAfterTwoHundredCandidates) {
    // Sixteen half-hour bands give 32 edges a day, so two hundred candidates reach a little over
    // six days ahead.
    for (int hour = 0; hour < 16; ++hour) {
        const ClockTime start = *ClockTime::fromHourMinute(hour, 0);
        const ClockTime end = *ClockTime::fromHourMinute(hour, 30);
        addBand(globalID, start.text(), end.text(), dayID);
    }
    const KeyLightManualOverride forever{nightID, std::nullopt};
    // The endless force hides each of these edges, and they repeat daily, so without a limit this
    // search would not come to an end.
    EXPECT_EQ(KeyLightResolver::nextEffectiveChange(configuration, noApp, mondayTen, forever, calendar),
              std::nullopt);
    // Without the force the first candidate is enough: at 10:30 the band that began at 10:00 ends,
    // and the green f2 of "Dia" gives way to the global red f1.
    EXPECT_TRUE(
        KeyLightResolver::nextEffectiveChange(configuration, noApp, mondayTen, std::nullopt, calendar));
}

} // namespace
} // namespace kestrune
