/*
 * Exercises the editing functions for key colours, colour schemes, schedule bands and rule
 * precedence. They take a configuration and return an edited one, leaving their argument alone, so
 * the tests chain results and compare whole configurations to show that a refused edit changed
 * nothing. The fixture supplies a global profile, an app profile and one scheme, and bands tie the
 * two kinds together: they are stored in a profile and select a scheme by identifier. Fresh
 * identifiers from the shared generator stand for profiles, schemes and bands that do not exist.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "RulesSamples.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/L10n.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using ::testing::ElementsAre;

using testing::blue;
using testing::green;
using testing::red;

// A global profile, an app profile and a colour scheme "Noite".
struct KeyLightEditing : ::testing::Test {
    // This has to be declared before configuration and globalID: members are initialised in
    // declaration order, and the factory call draws its identifiers from this generator.
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    Uuid globalID = configuration.profiles.front().id;
    Uuid appID;
    Uuid nightID;

    void SetUp() override {
        AddedProfile added = addingAppProfile(configuration, {"com.example.editor", "Editor"}, ids);
        appID = added.profileID;
        // The scheme is added to the configuration that already contains the new profile. Starting
        // again from the original one would lose that profile, and appID would then match nothing.
        AddedKeyLightScheme scheme = addingKeyLightScheme(added.configuration, "Noite", ids);
        configuration = scheme.configuration;
        nightID = scheme.schemeID;
    }

    // Builds a band that selects "Noite", by default on Mondays. The times have to be valid clock
    // texts, because the parsed results are dereferenced without a check. An empty set of days is
    // possible and gives a band that the editing functions refuse.
    ScheduleRule band(std::string_view start, std::string_view end,
                      std::set<Weekday> days = {Weekday::monday}) {
        return ScheduleRule{ids.next(), *ClockTime::fromText(start), *ClockTime::fromText(end), days,
                            nightID};
    }

    // Returns the band identifiers in stored order, which lets the tests check both membership and
    // position. The profile has to exist, since the lookup result is dereferenced directly.
    std::vector<Uuid> bandIDs(const Configuration& edited, const Uuid& profileID) const {
        std::vector<Uuid> result;
        for (const ScheduleRule& rule : edited.profile(profileID)->scheduleRules) {
            result.push_back(rule.id);
        }
        return result;
    }
};

TEST_F(KeyLightEditing, BoardKeysThatAreControlsKeepTheirColoursWithTheControls) {
    // f5 is a light key and also a key control, so its colour goes to keyColors and boardColors
    // stays empty. esc has no control and is stored in boardColors.
    Configuration edited = settingLightColor(configuration, red, LightKey::f5, appID);
    EXPECT_EQ(edited.profile(appID)->keyColors, (KeyColorMap{{KeyControl::f5, red}}));
    EXPECT_TRUE(edited.profile(appID)->boardColors.empty());

    edited = settingLightColor(edited, blue, LightKey::esc, appID);
    EXPECT_EQ(edited.profile(appID)->boardColors, (BoardColorMap{{LightKey::esc, blue}}));

    // Setting no colour erases the entry instead of storing an empty one, so knobPress is alone in
    // the map afterwards.
    edited = settingLightColor(edited, std::nullopt, LightKey::f5, appID);
    edited = settingKeyColor(edited, green, KeyControl::knobPress, appID);
    EXPECT_EQ(edited.profile(appID)->keyColors, (KeyColorMap{{KeyControl::knobPress, green}}));

    // Clearing a colour that was never set and editing an unknown profile both hand back an equal
    // configuration.
    EXPECT_EQ(settingKeyColor(configuration, std::nullopt, KeyControl::f1, appID), configuration);
    EXPECT_EQ(settingKeyColor(configuration, red, KeyControl::f1, ids.next()), configuration);
    EXPECT_EQ(settingLightColor(configuration, red, LightKey::esc, ids.next()), configuration);
}

TEST_F(KeyLightEditing, ShownColoursOverlayTheProfileOnTheGlobalProfile) {
    Configuration edited = settingLightColor(configuration, blue, LightKey::esc, globalID);
    edited = settingLightColor(edited, green, LightKey::tab, globalID);
    edited = settingLightColor(edited, red, LightKey::esc, appID);
    edited = settingKeyColor(edited, blue, KeyControl::f1, globalID);

    // The overlay works key by key: the app profile's red wins for esc, while tab, which it does
    // not set, shows the global green.
    EXPECT_EQ(shownBoardColors(edited, appID), (BoardColorMap{{LightKey::esc, red}, {LightKey::tab, green}}));
    EXPECT_EQ(shownBoardColors(edited, globalID),
              (BoardColorMap{{LightKey::esc, blue}, {LightKey::tab, green}}));
    // An unknown profile has nothing to overlay, so the global colours are shown.
    EXPECT_EQ(shownBoardColors(edited, ids.next()), shownBoardColors(edited, globalID));

    EXPECT_EQ(shownLightColor(edited, LightKey::f1, appID), blue); // the global profile's f1
    EXPECT_EQ(shownLightColor(edited, LightKey::esc, appID), red);
    EXPECT_EQ(shownLightColor(edited, LightKey::q, appID), std::nullopt);
    edited = settingKeyColor(edited, red, KeyControl::f1, appID);
    EXPECT_EQ(shownLightColor(edited, LightKey::f1, appID), red);
}

TEST_F(KeyLightEditing, ApplicationWideSwitches) {
    EXPECT_EQ(settingOtherKeysLight(configuration, OtherKeysLight::off).otherKeysLight, OtherKeysLight::off);
    EXPECT_TRUE(settingKeyColorsFollowApp(configuration, true).keyColorsFollowApp);
    EXPECT_TRUE(settingKeyLightScheduling(configuration, true).keyLightSchedulingEnabled);
}

TEST_F(KeyLightEditing, SchemesAreAddedUpToTwentyFour) {
    EXPECT_EQ(keyLightScheme(configuration, nightID)->name, "Noite");
    EXPECT_EQ(keyLightScheme(configuration, ids.next()), nullptr);
    // A name of spaces alone is replaced by the default "Esquema". The result is not kept, so the
    // fixture still holds one scheme when the loop below starts.
    EXPECT_EQ(addingKeyLightScheme(configuration, "  ", ids).configuration.keyLightSchemes.back().name,
              "Esquema");

    // Stops at 23 so that the next addition is the twenty-fourth, the last one accepted.
    while (configuration.keyLightSchemes.size() < 23) {
        configuration = addingKeyLightScheme(configuration, "Mais", ids).configuration;
    }
    const AddedKeyLightScheme last = addingKeyLightScheme(configuration, "Último", ids);
    ASSERT_EQ(last.configuration.keyLightSchemes.size(), 24U);
    EXPECT_EQ(last.configuration.keyLightSchemes.back().id, last.schemeID);

    // A refused addition still returns an identifier, but it names no scheme. Callers have to look
    // it up or compare configurations to notice the refusal, whereas duplicating reports it as
    // nullopt.
    const AddedKeyLightScheme refused = addingKeyLightScheme(last.configuration, "Demais", ids);
    EXPECT_EQ(refused.configuration, last.configuration);
    EXPECT_EQ(keyLightScheme(refused.configuration, refused.schemeID), nullptr);
    EXPECT_EQ(duplicatingKeyLightScheme(last.configuration, nightID, ids), std::nullopt);
}

TEST_F(KeyLightEditing, DuplicateFollowsTheOriginalWithATranslatedSuffix) {
    Configuration edited = settingKeyLightSchemeColor(configuration, red, KeyControl::f2, nightID);
    edited = settingKeyLightSchemeBrightness(edited, 4, nightID);
    // "Dia" is added after "Noite" so that the copy's place can be told apart from the end of the
    // list: the expected order is Noite, its copy, Dia.
    edited = addingKeyLightScheme(edited, "Dia", ids).configuration;

    const auto copy = duplicatingKeyLightScheme(edited, nightID, ids);
    ASSERT_TRUE(copy.has_value());
    const auto& schemes = copy->configuration.keyLightSchemes;
    ASSERT_EQ(schemes.size(), 3U);
    EXPECT_EQ(schemes[1].id, copy->schemeID);
    EXPECT_EQ(schemes[1].name, "Noite (cópia)");
    EXPECT_EQ(schemes[1].colors, schemes[0].colors);
    EXPECT_EQ(schemes[1].brightness, 4);
    EXPECT_EQ(schemes[2].name, "Dia");

    {
        // The suffix comes from the language in force when the copy is made. The block ends the
        // scope object's life before the remaining checks.
        const L10n::LanguageScope english(AppLanguage::english, {});
        EXPECT_EQ(duplicatingKeyLightScheme(edited, nightID, ids)->configuration.keyLightSchemes[1].name,
                  "Noite (copy)");
    }
    // With forty characters there is no room for the suffix, and the copy ends up with exactly the
    // same name as its original. Names therefore cannot be relied on to tell schemes apart.
    const std::string forty(40, 'n');
    const Configuration longName = renamingKeyLightScheme(edited, nightID, forty);
    EXPECT_EQ(duplicatingKeyLightScheme(longName, nightID, ids)->configuration.keyLightSchemes[1].name,
              forty);
    EXPECT_EQ(duplicatingKeyLightScheme(edited, ids.next(), ids), std::nullopt);
}

TEST_F(KeyLightEditing, SchemeSettings) {
    Configuration edited = renamingKeyLightScheme(configuration, nightID, "  Madrugada ");
    EXPECT_EQ(keyLightScheme(edited, nightID)->name, "Madrugada");
    // Brightness is clamped to 0 through 9, so 12 becomes 9 and -3 becomes 0. Passing nullopt is
    // different from 0: it leaves the scheme without a brightness of its own.
    edited = settingKeyLightSchemeBrightness(edited, 12, nightID);
    EXPECT_EQ(keyLightScheme(edited, nightID)->brightness, 9);
    edited = settingKeyLightSchemeBrightness(edited, -3, nightID);
    EXPECT_EQ(keyLightScheme(edited, nightID)->brightness, 0);
    edited = settingKeyLightSchemeBrightness(edited, std::nullopt, nightID);
    EXPECT_EQ(keyLightScheme(edited, nightID)->brightness, std::nullopt);
    edited = settingKeyLightSchemeOtherKeys(edited, OtherKeysLight::off, nightID);
    EXPECT_EQ(keyLightScheme(edited, nightID)->otherKeys, OtherKeysLight::off);
    edited = settingKeyLightSchemeColor(edited, red, KeyControl::knobPress, nightID);
    EXPECT_EQ(keyLightScheme(edited, nightID)->colors, (KeyColorMap{{KeyControl::knobPress, red}}));

    // For an unknown scheme, these four setters return the configuration unchanged.
    const Uuid unknown = ids.next();
    EXPECT_EQ(renamingKeyLightScheme(configuration, unknown, "X"), configuration);
    EXPECT_EQ(settingKeyLightSchemeBrightness(configuration, 3, unknown), configuration);
    EXPECT_EQ(settingKeyLightSchemeOtherKeys(configuration, OtherKeysLight::off, unknown), configuration);
    EXPECT_EQ(settingKeyLightSchemeColor(configuration, red, KeyControl::f1, unknown), configuration);
}

TEST_F(KeyLightEditing, RemovingASchemeRemovesTheBandsThatSelectIt) {
    const AddedKeyLightScheme day = addingKeyLightScheme(configuration, "Dia", ids);
    Configuration edited = day.configuration;
    ScheduleRule keep = band("07:00", "08:00");
    // band() selects "Noite", so this one has to be pointed at "Dia" to survive the removal.
    keep.schemeID = day.schemeID;
    const ScheduleRule first = band("09:00", "10:00");
    const ScheduleRule second = band("11:00", "12:00");
    edited = addingScheduleRule(edited, first, globalID);
    edited = addingScheduleRule(edited, keep, globalID);
    edited = addingScheduleRule(edited, second, appID);
    ScheduleRule keepToo = keep;
    // The copy gets its own identifier so that the checks below can tell which profile kept which
    // band.
    keepToo.id = ids.next();
    edited = addingScheduleRule(edited, keepToo, appID);

    // Removal reaches into both profiles. The surviving band of the global profile sits behind a
    // removed one, and that of the app profile does too, so the filter has to go past the first
    // match.
    const Configuration removed = removingKeyLightScheme(edited, nightID);
    EXPECT_EQ(keyLightScheme(removed, nightID), nullptr);
    EXPECT_THAT(bandIDs(removed, globalID), ElementsAre(keep.id));
    EXPECT_THAT(bandIDs(removed, appID), ElementsAre(keepToo.id));
    EXPECT_EQ(removingKeyLightScheme(edited, ids.next()), edited);
}

TEST_F(KeyLightEditing, OnlyBandsThatCanBeInForceAreAddedOrReplaced) {
    ScheduleRule noScheme = band("09:00", "10:00");
    noScheme.schemeID = ids.next();
    // The three reasons for refusal, in order: the band starts when it ends, it has no weekday,
    // and it selects a scheme that does not exist.
    const ScheduleRule refused[] = {band("08:00", "08:00"), band("09:00", "10:00", {}), noScheme};
    for (const ScheduleRule& rule : refused) {
        EXPECT_FALSE(accepts(configuration, rule));
        EXPECT_EQ(addingScheduleRule(configuration, rule, globalID), configuration);
    }
    const ScheduleRule good = band("09:00", "10:00");
    EXPECT_EQ(addingScheduleRule(configuration, good, ids.next()), configuration);

    Configuration edited = addingScheduleRule(configuration, good, globalID);
    // Taken by value, because the rule gets the identifier of the stored band. Without it the
    // replacement would be turned down as unknown, and the band's own fault would go untested.
    for (ScheduleRule rule : refused) {
        rule.id = good.id;
        EXPECT_EQ(replacingScheduleRule(edited, rule, globalID), edited);
    }
    ScheduleRule later = good;
    later.start = *ClockTime::fromText("09:30");
    EXPECT_EQ(replacingScheduleRule(edited, later, globalID).profile(globalID)->scheduleRules,
              std::vector{later});
    EXPECT_EQ(replacingScheduleRule(edited, band("09:00", "10:00"), globalID), edited); // unknown id

    // A band with an identifier already present is still added.
    edited = addingScheduleRule(edited, good, globalID);
    EXPECT_EQ(edited.profile(globalID)->scheduleRules.size(), 2U);
    // Removal goes by identifier and takes out both bands that share it, so the list goes from two
    // entries to none.
    edited = removingScheduleRule(edited, good.id, globalID);
    EXPECT_TRUE(edited.profile(globalID)->scheduleRules.empty());
    EXPECT_EQ(removingScheduleRule(edited, good.id, globalID), edited);
}

TEST_F(KeyLightEditing, AProfileHoldsSixteenBands) {
    Configuration edited = configuration;
    // Hours 0 to 16 make seventeen attempts with distinct half-hour bands. The last one is refused
    // because of the limit, and the list stays at sixteen.
    for (int hour = 0; hour < 17; ++hour) {
        const ClockTime start = *ClockTime::fromHourMinute(hour, 0);
        const ClockTime end = *ClockTime::fromHourMinute(hour, 30);
        edited = addingScheduleRule(edited, band(start.text(), end.text()), appID);
    }
    EXPECT_EQ(edited.profile(appID)->scheduleRules.size(), 16U);
}

TEST_F(KeyLightEditing, MovingABandIsClampedToTheEndsOfTheList) {
    const ScheduleRule a = band("01:00", "02:00");
    const ScheduleRule b = band("03:00", "04:00");
    const ScheduleRule c = band("05:00", "06:00");
    Configuration edited = configuration;
    for (const ScheduleRule& rule : {a, b, c}) {
        edited = addingScheduleRule(edited, rule, globalID);
    }
    // The first band cannot move up and the last cannot move down, so both calls leave the order
    // as it was.
    EXPECT_EQ(movingScheduleRule(edited, a.id, globalID, -1), edited);
    EXPECT_EQ(movingScheduleRule(edited, c.id, globalID, +1), edited);
    EXPECT_EQ(movingScheduleRule(edited, a.id, ids.next(), +1), edited);
    EXPECT_EQ(movingScheduleRule(edited, ids.next(), globalID, +1), edited);
    // An offset past the end is clamped and not refused: from index 0, +5 lands on index 2, giving
    // b, c, a.
    EXPECT_THAT(bandIDs(movingScheduleRule(edited, a.id, globalID, +5), globalID),
                ElementsAre(b.id, c.id, a.id));
    EXPECT_THAT(bandIDs(movingScheduleRule(edited, c.id, globalID, -1), globalID),
                ElementsAre(a.id, c.id, b.id));
}

TEST_F(KeyLightEditing, RuleOrderStoresOnlyWellFormedChanges) {
    // The default order is app, then schedule, so this is the one other arrangement that names
    // both kinds once.
    const LightRuleOrder scheduleFirst{LightRuleKind::schedule, LightRuleKind::app};
    EXPECT_TRUE(keyLightPrecedenceIsDefault(configuration));
    for (const LightRuleOrder& order :
         {LightRuleOrder{LightRuleKind::app},
          LightRuleOrder{LightRuleKind::schedule, LightRuleKind::schedule}, defaultLightRuleOrder()}) {
        EXPECT_EQ(settingKeyLightPrecedence(configuration, order), configuration);
    }
    const Configuration swapped = settingKeyLightPrecedence(configuration, scheduleFirst);
    EXPECT_EQ(swapped.keyLightPrecedence, scheduleFirst);
    EXPECT_FALSE(keyLightPrecedenceIsDefault(swapped));
    EXPECT_TRUE(keyLightPrecedenceIsDefault(settingKeyLightPrecedence(swapped, defaultLightRuleOrder())));

    // One function takes a target index and the other an offset, and both clamp. Index 7 becomes
    // 1, where schedule already is, and -3 becomes 0, where app already is.
    EXPECT_EQ(movingKeyLightRuleTo(configuration, LightRuleKind::schedule, 0).keyLightPrecedence,
              scheduleFirst);
    EXPECT_EQ(movingKeyLightRuleTo(configuration, LightRuleKind::schedule, 7), configuration);
    EXPECT_EQ(movingKeyLightRuleTo(configuration, LightRuleKind::app, -3), configuration);
    EXPECT_EQ(movingKeyLightRuleBy(configuration, LightRuleKind::app, +1).keyLightPrecedence, scheduleFirst);
    EXPECT_EQ(movingKeyLightRuleBy(configuration, LightRuleKind::app, -1), configuration);
}

TEST_F(KeyLightEditing, RuleOrderThatIsNotWellFormedIsNeverStoredByMoving) {
    Configuration twice = configuration;
    // Assigned directly, because settingKeyLightPrecedence would refuse this order.
    twice.keyLightPrecedence = {LightRuleKind::app, LightRuleKind::app};
    EXPECT_EQ(movingKeyLightRuleTo(twice, LightRuleKind::app, 1), twice);
    Configuration alone = configuration;
    alone.keyLightPrecedence = {LightRuleKind::schedule};
    // app is not in the list, so there is nothing to move, and the call does not add it.
    EXPECT_EQ(movingKeyLightRuleBy(alone, LightRuleKind::app, 1), alone);
    // Moving the single entry to its own place would still leave a kind missing, so the stored
    // order stays as it is and is not repaired.
    EXPECT_EQ(movingKeyLightRuleTo(alone, LightRuleKind::schedule, 0), alone);
}

} // namespace
} // namespace kestrune
