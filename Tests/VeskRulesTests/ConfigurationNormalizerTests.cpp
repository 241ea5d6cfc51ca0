/*
 * Checks that normalising a configuration either refuses it for a broken structure, with one exact
 * message, or accepts it and returns it repaired. The tests but the last start from the factory
 * configuration, break one or more parts of it and hand it to one of two fixture helpers:
 * normalized() for input that must be accepted, refusal() for input that must not. The last test
 * passes a configuration already in normal form and expects an equal one back. Profiles, knob
 * modes and bands draw their ids from the fixture's one generator.
 */
#include "ConfigurationSamples.hpp"
#include "VeskRules/Configuration/ConfigurationNormalizer.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class ConfigurationNormalizerTest : public ::testing::Test {
protected:
    Configuration base() { return Configuration::factory(ids_); }
    // Each call draws a new id, so two profiles made for the same bundle identifier are still two
    // distinct profiles.
    Profile appProfile(std::string bundleID) {
        Profile profile;
        profile.id = ids_.next();
        profile.kind = ProfileKind::app({std::move(bundleID), "App"});
        return profile;
    }
    Profile group(std::vector<std::string> bundleIDs) {
        Profile profile;
        profile.id = ids_.next();
        std::vector<AppReference> apps;
        for (std::string& bundleID : bundleIDs) {
            apps.push_back({std::move(bundleID), "App"});
        }
        profile.kind = ProfileKind::custom(std::move(apps));
        return profile;
    }
    KnobMode mode(double sensitivity) {
        return KnobMode{ids_.next(), KnobFunction::of(KnobFunctionKind::zoom), sensitivity, true};
    }
    // The times are fixed, Friday from 8:00 to 9:00, because only the scheme a band refers to
    // matters to these tests.
    ScheduleRule band(Uuid scheme) {
        return ScheduleRule{ids_.next(),
                            *ClockTime::fromHourMinute(8, 0),
                            *ClockTime::fromHourMinute(9, 0),
                            {Weekday::friday},
                            scheme};
    }

    // A refusal is reported with its user message, but EXPECT does not end the test: the caller
    // goes on with a default-constructed Configuration.
    static Configuration normalized(Configuration configuration) {
        auto result = ConfigurationNormalizer::normalize(std::move(configuration));
        EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().userMessage());
        return result ? std::move(*result) : Configuration{};
    }
    // Turns the outcome into one string to compare with. The two bracketed texts stand for
    // acceptance and for an error of another type, so either appears in the failure message.
    static std::string refusal(Configuration configuration) {
        auto result = ConfigurationNormalizer::normalize(std::move(configuration));
        if (result) {
            return "(accepted)";
        }
        const auto* invalid = result.error().as<ConfigurationStoreError::Invalid>();
        return invalid ? invalid->detail : "(another error)";
    }

    SequenceUuidGenerator ids_;
};

TEST_F(ConfigurationNormalizerTest, RefusesABrokenStructureInOrder) {
    const std::string oneGlobal = "A configuração deve ter exatamente um perfil de Todos os apps.";
    Configuration none = base();
    none.profiles.clear();
    EXPECT_EQ(refusal(none), oneGlobal);

    Configuration two = base();
    // The copied global profile gets an id of its own, so the duplicate-identifier check cannot be
    // the one that answers.
    two.profiles.push_back(two.profiles.front());
    two.profiles.back().id = ids_.next();
    EXPECT_EQ(refusal(two), oneGlobal);

    Configuration sameID = base();
    sameID.profiles.push_back(appProfile("a.b"));
    sameID.profiles.back().id = sameID.profiles.front().id;
    sameID.device = DeviceIdentity{70000, 1, "x"}; // the structure is checked first
    EXPECT_EQ(refusal(sameID), "Dois perfis têm o mesmo identificador.");

    // The same device with a sound structure now gives the device's own complaint, which shows
    // that the case before it had two faults to choose from.
    Configuration device = base();
    device.device = DeviceIdentity{70000, 1, "x"};
    EXPECT_EQ(refusal(device), *device.device->firstProblem());

    Configuration map = base();
    // Two inputs now share one usage. The expected text is taken from firstProblem() itself, so
    // this checks that the message is passed on, not how it is worded.
    map.inputMap.usages[PhysicalInput::f2] = *map.inputMap.usage(PhysicalInput::f1);
    const auto problem = map.inputMap.firstProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(refusal(map), *problem);
}

TEST_F(ConfigurationNormalizerTest, MergesDuplicateAppProfilesIntoTheFirst) {
    Configuration configuration = base();
    const Uuid scheme = ids_.next();
    configuration.keyLightSchemes.emplace_back(scheme, "S");
    Profile first = appProfile("com.example.app");
    first.keys = {{KeyControl::f1, Action::disabled()}};
    // Ten rules here and ten in the second profile make 20, of which the merged profile keeps 16.
    first.scheduleRules = std::vector<ScheduleRule>(10, band(scheme));
    Profile second = appProfile("com.example.app");
    // Key f1 is bound in both profiles and f2 only here: the first profile's binding wins, and the
    // one it lacks is taken over.
    second.keys = {{KeyControl::f1, Action::knobNextMode()}, {KeyControl::f2, Action::nextLightEffect()}};
    second.scheduleRules = std::vector<ScheduleRule>(10, band(scheme));
    // The first profile sets no rotation, so the merged one takes this.
    second.knobRotation = KnobRotation::fixed(mode(1.0));
    configuration.profiles.push_back(first);
    // The group keeps the two duplicates from being neighbours. Four profiles (global, first,
    // group, second) become three, with the merged one at the first one's index.
    configuration.profiles.push_back(group({"x.y"}));
    configuration.profiles.push_back(second);
    configuration.pinnedProfileID = second.id;

    const Configuration result = normalized(configuration);
    ASSERT_EQ(result.profiles.size(), 3u);
    const Profile& merged = result.profiles[1];
    EXPECT_EQ(merged.id, first.id);
    EXPECT_EQ(merged.keys, (KeyActionMap{{KeyControl::f1, Action::disabled()},
                                         {KeyControl::f2, Action::nextLightEffect()}}));
    EXPECT_EQ(merged.scheduleRules.size(), 16u);
    EXPECT_EQ(merged.knobRotation, second.knobRotation);
    EXPECT_FALSE(result.pinnedProfileID.has_value()); // it named the profile merged away
}

TEST_F(ConfigurationNormalizerTest, LetsEachAppBeClaimedByOneProfile) {
    Configuration configuration = base();
    // The group comes before the app profile and still loses "own.app" to it: a profile for a
    // single app wins over a group whatever their order. The repeated "shared" shrinks to one
    // entry.
    configuration.profiles.push_back(group({"own.app", "shared", "shared"}));
    configuration.profiles.push_back(appProfile("own.app"));
    // Between groups the earlier one wins, so "shared" stays with the first and only "other" is
    // left here.
    configuration.profiles.push_back(group({"shared", "other"}));
    const Configuration result = normalized(configuration);
    EXPECT_EQ(result.profiles[1].kind, ProfileKind::custom({{"shared", "App"}}));
    EXPECT_EQ(result.profiles[3].kind, ProfileKind::custom({{"other", "App"}}));

    // A group that loses its last app stays in the list with no apps.
    Configuration emptied = base();
    emptied.profiles.push_back(group({"own.app"}));
    emptied.profiles.push_back(appProfile("own.app"));
    EXPECT_EQ(normalized(emptied).profiles[1].kind, ProfileKind::custom({}));
}

TEST_F(ConfigurationNormalizerTest, RepairsProfilesPinNicknameInputsRoutinesAndBands) {
    Configuration configuration = base();
    // This reference points into the vector, so it is used only before the push_back below, which
    // may move the profiles.
    Profile& global = configuration.profiles.front();
    global.keys[KeyControl::f5] = Action::original();
    // Expected in turn: 0.1 is raised to 0.25, 5 is lowered to 3.0, NaN becomes 1.0 and 1.5 stays.
    // NaN needs its own case, since each ordered comparison with it is false and a range check
    // alone would let it through.
    global.knobRotation = KnobRotation::cycle({mode(0.1), mode(5), mode(std::nan("")), mode(1.5)});
    Profile app = appProfile("a.b");
    // The same binding as in the global profile, where it is dropped; here it has to stay.
    app.keys[KeyControl::f5] = Action::original();
    // A cycle without modes comes back as no rotation.
    app.knobRotation = KnobRotation::cycle({});
    const Uuid kept = ids_.next();
    configuration.keyLightSchemes.emplace_back(kept, "S");
    // The first band names a scheme that is not in the list and is dropped; the second names one
    // that is.
    app.scheduleRules = {band(ids_.next()), band(kept)};
    configuration.profiles.push_back(app);
    configuration.pinnedProfileID = ids_.next();
    configuration.deviceNickname = "   ";
    configuration.inputMap.usages.erase(PhysicalInput::knobPress);
    configuration.routines = {
        Routine{ids_.next(), "  Rotina  ", std::string(" "), {}, RoutineFailurePolicy::stop}};

    const Configuration result = normalized(configuration);
    EXPECT_FALSE(result.profiles[0].keys.contains(KeyControl::f5));
    std::vector<double> sensitivities;
    for (const KnobMode& each : result.profiles[0].knobRotation->modes()) {
        sensitivities.push_back(each.sensitivity);
    }
    EXPECT_EQ(sensitivities, (std::vector<double>{0.25, 3.0, 1.0, 1.5}));
    EXPECT_EQ(result.profiles[1].keys.at(KeyControl::f5), Action::original());
    EXPECT_FALSE(result.profiles[1].knobRotation.has_value());
    ASSERT_EQ(result.profiles[1].scheduleRules.size(), 1u);
    EXPECT_EQ(result.profiles[1].scheduleRules[0].schemeID, kept);
    EXPECT_FALSE(result.pinnedProfileID.has_value());
    EXPECT_FALSE(result.deviceNickname.has_value());
    EXPECT_EQ(result.inputMap.usage(PhysicalInput::knobPress),
              InputMap::factory().usage(PhysicalInput::knobPress));
    EXPECT_EQ(result.routines[0].name, "Rotina");
    EXPECT_FALSE(result.routines[0].emoji.has_value());
}

TEST_F(ConfigurationNormalizerTest, LeavesAnInputUnmappedWhenItsFactoryUsageIsTaken) {
    Configuration configuration = base();
    const HIDUsage knobUsage = *configuration.inputMap.usage(PhysicalInput::knobPress);
    configuration.inputMap.usages.erase(PhysicalInput::knobPress);
    // Key f1 takes the usage that knobPress has in the factory map. Giving it back to knobPress
    // would make two inputs share a usage, which is refused elsewhere, so the missing input stays
    // unmapped.
    configuration.inputMap.usages[PhysicalInput::f1] = knobUsage;
    const Configuration result = normalized(configuration);
    EXPECT_FALSE(result.inputMap.usage(PhysicalInput::knobPress).has_value());
    EXPECT_EQ(result.inputMap.usage(PhysicalInput::f1), knobUsage);
}

TEST_F(ConfigurationNormalizerTest, ReturnsAConfigurationThatNeedsNoRepairUnchanged) {
    // Comparing the whole value catches a repair that alters valid data in a field the other tests
    // do not look at.
    const Configuration configuration = testing::richConfiguration();
    EXPECT_EQ(normalized(configuration), configuration);
}

} // namespace
} // namespace kestrune
