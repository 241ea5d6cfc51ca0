/*
 * Checks the functions that edit and normalise the routines and the device nickname of a
 * configuration. The editing functions take a configuration and return the edited one, so the
 * tests compare the result with the value they passed in. Setting a routine stores its name as
 * given; trimming, cutting and removing duplicates belong to the normalising functions.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

class ConfigurationRoutinesTest : public ::testing::Test {
protected:
    Routine makeRoutine(std::string name = "R") {
        return Routine{ids_.next(), std::move(name), std::nullopt, {}, {}};
    }
    // Holds maxRoutines routines, each with its own id, so one more would exceed the limit.
    Configuration full() {
        Configuration configuration = Configuration::factory(ids_);
        for (std::size_t index = 0; index < maxRoutines; ++index) {
            configuration.routines.push_back(makeRoutine());
        }
        return configuration;
    }

    SequenceUuidGenerator ids_;
};

TEST_F(ConfigurationRoutinesTest, SettingReplacesInPlaceAndAddsOnlyBelowTheLimit) {
    const Configuration configuration = full();
    // A routine with a new id has no room in a full list, and the configuration comes back equal.
    EXPECT_EQ(settingRoutine(configuration, makeRoutine()), configuration);
    // The id is that of an existing routine, so this replaces it at index 7 even though the list
    // is full.
    Routine renamed = configuration.routines[7];
    renamed.name = "  com espaços ";
    const Configuration replaced = settingRoutine(configuration, renamed);
    EXPECT_EQ(replaced.routines[7], renamed); // stored as given, trimmed only by normalisation
    EXPECT_EQ(replaced.routines.size(), maxRoutines);
    EXPECT_EQ(routine(replaced, renamed.id)->name, "  com espaços ");
}

TEST_F(ConfigurationRoutinesTest, RemovingTakesTheBindingsThatRanIt) {
    Configuration configuration = Configuration::factory(ids_);
    const Routine gone = makeRoutine();
    const Routine stays = makeRoutine();
    configuration.routines = {gone, stays};
    Profile app;
    app.id = ids_.next();
    app.kind = ProfileKind::app({"a.b", "B"});
    app.keys = {{KeyControl::f1, Action::runRoutine(gone.id)},
                {KeyControl::f2, Action::runRoutine(stays.id)}};
    configuration.profiles.front().keys[KeyControl::knobPress] = Action::runRoutine(gone.id);
    configuration.profiles.push_back(app);

    // Results follow the order of the profiles, so the global profile's key comes before the
    // app's.
    EXPECT_EQ(keysRunning(configuration, gone.id),
              (std::vector<RoutineKey>{{configuration.profiles[0], KeyControl::knobPress},
                                       {configuration.profiles[1], KeyControl::f1}}));
    const Configuration removed = removingRoutine(configuration, gone.id);
    EXPECT_EQ(removed.routines, std::vector<Routine>{stays});
    EXPECT_FALSE(removed.profiles[0].keys.contains(KeyControl::knobPress));
    EXPECT_EQ(removed.profiles[1].keys, (KeyActionMap{{KeyControl::f2, Action::runRoutine(stays.id)}}));

    // Here only a key names the routine, which is not in the list. Nothing is removed then, not
    // even that binding.
    Configuration dangling = Configuration::factory(ids_);
    dangling.profiles.front().keys[KeyControl::f1] = Action::runRoutine(gone.id);
    EXPECT_EQ(removingRoutine(dangling, gone.id), dangling);
}

TEST_F(ConfigurationRoutinesTest, NormalFormKeepsTheFirstOfEachIdentifierAndCutsNamesByCharacter) {
    // The ten copies share one id and shrink to one, so the next routine kept is routines[10].
    // With the 50 that follow there are 51 different ones, cut to maxRoutines.
    std::vector<Routine> routines(10, makeRoutine("primeira"));
    for (int index = 0; index < 50; ++index) {
        routines.push_back(makeRoutine());
    }
    const std::vector<Routine> kept = normalizedRoutines(routines);
    ASSERT_EQ(kept.size(), maxRoutines);
    EXPECT_EQ(kept[0].name, "primeira");
    EXPECT_EQ(kept[1].id, routines[10].id);

    // One thumb is two code points of four bytes each, the hand and its skin tone, but a single
    // visible character. Of 70, 60 stay, or 480 bytes; counting code points would keep only 30.
    std::string thumbs;
    for (int index = 0; index < 70; ++index) {
        thumbs += "👍🏽";
    }
    const std::vector<Routine> cut = normalizedRoutines({makeRoutine(thumbs), makeRoutine("   ")});
    EXPECT_EQ(cut[0].name.size(), 60 * std::string("👍🏽").size());
    // A blank name becomes empty, but the routine itself is kept.
    EXPECT_EQ(cut[1].name, "");
}

TEST_F(ConfigurationRoutinesTest, NicknameIsTrimmedCutAndTrimmedAgain) {
    EXPECT_EQ(normalizedNickname(std::nullopt), std::nullopt);
    EXPECT_EQ(normalizedNickname(" \n "), std::nullopt);
    EXPECT_EQ(normalizedNickname(std::string(40, 'a')), std::string(32, 'a'));
    // The first 32 characters are the 31 letters and the space, so the second trim leaves 31.
    EXPECT_EQ(normalizedNickname(std::string(31, 'b') + " depois"), std::string(31, 'b'));
    Configuration configuration = Configuration::factory(ids_);
    EXPECT_EQ(deviceDisplayName(configuration), "VESK R38");
    EXPECT_EQ(deviceDisplayName(settingDeviceNickname(configuration, "  Mesa ")), "Mesa");
}

} // namespace
} // namespace kestrune
