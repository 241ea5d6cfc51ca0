/*
 * Adds presets to a configuration and checks which profile and which light schemes come out. A
 * preset's apps are first matched against the profiles that already serve them; the policy then
 * either keeps those profiles and gives the new one only the free apps, or takes the apps away
 * from them. Names are made unique next, and schemes join until the configuration is full. The
 * helpers that prepare profiles store their result in the fixture, while adding a preset returns a
 * new configuration, so one test can try both policies from the same start.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "PresetSamples.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetAddition.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

const AppReference sheets{"com.example.sheets", "Planilhas"};
const AppReference correio{"com.example.mail", "Correio"};

struct PresetAdditionTest : ::testing::Test {
    // Default names such as "Novo perfil" depend on the language in force, so it is held for the
    // whole test.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    SequenceUuidGenerator ids{1};
    // Members are initialised in the order they are declared, so the generator must stay above
    // this line.
    Configuration configuration = Configuration::factory(ids);

    // The result is only returned. A test that wants a second addition on top of the first must
    // store the returned configuration itself.
    PresetAddition add(const PresetDocument& preset, PresetAddPolicy policy) {
        return addingPreset(configuration, preset, AppLanguage::portuguese, policy, AppNamePolicy::declared(),
                            ids);
    }
    Uuid addAppProfile(const AppReference& app) {
        AddedProfile added = addingAppProfile(configuration, app, ids);
        configuration = added.configuration;
        return added.profileID;
    }
    // Each step starts from the configuration the last one returned, since the editing functions
    // return a changed copy. With an empty list the group serves no app, which suits tests that
    // only need its name to be taken.
    Uuid addGroup(std::string_view name, const std::vector<AppReference>& apps) {
        AddedProfile added = addingNamedProfile(configuration, name, ids);
        configuration = added.configuration;
        for (const AppReference& app : apps) {
            configuration = addingApp(configuration, app, added.profileID);
        }
        return added.profileID;
    }
};

PresetDocument appPreset(std::vector<AppReference> apps) {
    PresetDocument preset = testing::samplePreset("planilhas", "Planilhas");
    preset.scope = PresetScope::app;
    preset.apps = std::move(apps);
    return preset;
}

// The reference points into the addition. When that is a temporary, as in the tests of the
// profile's kind, it is valid only to the end of the full expression and must not be stored.
const Profile& last(const PresetAddition& addition) {
    return addition.configuration.profiles.back();
}

TEST_F(PresetAdditionTest, AFreeAppGetsAnAppProfileAppendedLast) {
    const PresetDocument preset = appPreset({sheets});
    EXPECT_TRUE(presetConflicts(configuration, preset).empty()); // the global profile serves no app
    const PresetAddition addition = add(preset, PresetAddPolicy::keepBoth);

    // The factory configuration holds just the global profile, so the new one makes two.
    ASSERT_EQ(addition.configuration.profiles.size(), 2U);
    EXPECT_EQ(last(addition).kind, ProfileKind::app(sheets));
    EXPECT_EQ(addition.profileID, last(addition).id);
    EXPECT_EQ(addition.profileName, "Planilhas");
    EXPECT_EQ(last(addition).keys, preset.keys);
}

TEST_F(PresetAdditionTest, KeepBothOrReplaceAnAppProfileThatServesTheApp) {
    const Uuid old = addAppProfile(sheets);
    // Pinning the old profile shows what happens to a pin when its profile stays and when it goes.
    configuration = settingPinnedProfile(configuration, old);
    const PresetDocument preset = appPreset({sheets});

    const std::vector<PresetConflict> conflicts = presetConflicts(configuration, preset);
    ASSERT_EQ(conflicts.size(), 1U);
    EXPECT_EQ(conflicts[0], (PresetConflict{old, "Planilhas", {sheets}}));

    // The app is already served, so the new profile gets no app and becomes an empty group. Its
    // name is taken as well, hence the "(2)".
    const PresetAddition both = add(preset, PresetAddPolicy::keepBoth);
    ASSERT_EQ(both.configuration.profiles.size(), 3U);
    EXPECT_EQ(last(both).kind, ProfileKind::custom({}));
    EXPECT_EQ(both.profileName, "Planilhas (2)");
    EXPECT_EQ(both.configuration.pinnedProfileID, old);

    // Replacing removes the old profile first. That frees both the app and the name, so there is
    // no "(2)", and the pin is cleared because it would otherwise name a profile that no longer
    // exists.
    const PresetAddition replaced = add(preset, PresetAddPolicy::replace);
    ASSERT_EQ(replaced.configuration.profiles.size(), 2U);
    EXPECT_EQ(replaced.configuration.profile(old), nullptr);
    EXPECT_EQ(replaced.configuration.pinnedProfileID, std::nullopt);
    EXPECT_EQ(last(replaced).kind, ProfileKind::app(sheets));
    EXPECT_EQ(replaced.profileName, "Planilhas");
}

// A group that serves other apps too must survive: it loses only the app the preset claims and
// keeps the rest.
TEST_F(PresetAdditionTest, ReplaceTakesOnlyTheAppOutOfAGroup) {
    const Uuid group = addGroup("Trabalho", {sheets, correio});
    const PresetAddition replaced = add(appPreset({sheets}), PresetAddPolicy::replace);

    EXPECT_EQ(replaced.configuration.profile(group)->kind, ProfileKind::custom({correio}));
    EXPECT_EQ(last(replaced).kind, ProfileKind::app(sheets));
}

// The identifiers "com.microsoft.VSCode" and "code" count as one app, so comparing them as plain
// text would leave the app in two profiles. The new profile keeps the identifier the preset gave.
TEST_F(PresetAdditionTest, ReplaceFindsAGroupEntryThatNamesTheAppByItsMacIdentifier) {
    const Uuid group = addGroup("Código", {{"com.microsoft.VSCode", "Visual Studio Code"}, correio});
    const PresetAddition replaced = add(appPreset({{"code", "Code"}}), PresetAddPolicy::replace);

    EXPECT_EQ(replaced.configuration.profile(group)->kind, ProfileKind::custom({correio}));
    EXPECT_EQ(last(replaced).kind, ProfileKind::app({"code", "Code"}));
}

// The first preset asks for two apps, but one is already served, so only the other is left. It
// still becomes a group, because the preset itself names two apps. A preset for a situation
// becomes a group even with a single app.
TEST_F(PresetAdditionTest, KindFollowsScopeAndFreeApps) {
    addAppProfile(correio);
    PresetDocument twoApps = appPreset({sheets, correio});
    EXPECT_EQ(last(add(twoApps, PresetAddPolicy::keepBoth)).kind, ProfileKind::custom({sheets}));

    PresetDocument situation = appPreset({sheets});
    situation.scope = PresetScope::situation;
    EXPECT_EQ(last(add(situation, PresetAddPolicy::keepBoth)).kind, ProfileKind::custom({sheets}));
}

TEST_F(PresetAdditionTest, TheNewProfileNamesItsAppsByThePolicy) {
    // The lookup answers "Sheets" for any identifier, so the name in the profile must come from
    // the policy and not from the preset. The identifier stays as it was.
    const AppNamePolicy installed{[](const std::string&) { return std::optional<std::string>("Sheets"); },
                                  false};
    const PresetAddition addition = addingPreset(configuration, appPreset({sheets}), AppLanguage::portuguese,
                                                 PresetAddPolicy::keepBoth, installed, ids);
    EXPECT_EQ(last(addition).kind, ProfileKind::app({sheets.bundleID, "Sheets"}));
}

// Both "Escrita" and, ignoring case, "Escrita (2)" are taken, so the count moves on to 3.
TEST_F(PresetAdditionTest, ProfileNamesAreMadeUniqueIgnoringCase) {
    addGroup("Escrita", {});
    addGroup("escrita (2)", {});
    EXPECT_EQ(add(testing::samplePreset("escrita", "Escrita"), PresetAddPolicy::keepBoth).profileName,
              "Escrita (3)");

    // A group without a name of its own shows as "Novo perfil", which blocks that name.
    AddedProfile unnamed = addingNamedProfile(configuration, "", ids);
    configuration = unnamed.configuration;
    ASSERT_EQ(configuration.profile(unnamed.profileID)->customName, std::nullopt);
    EXPECT_EQ(add(testing::samplePreset("novo", "Novo perfil"), PresetAddPolicy::keepBoth).profileName,
              "Novo perfil (2)");
}

// The language passed in decides the name, even though the fixture holds Portuguese as the current
// one.
TEST_F(PresetAdditionTest, ThePresetIsNamedInTheGivenLanguage) {
    PresetDocument preset = testing::samplePreset("escrita", "Escrita");
    preset.translations["en"] = {"Writing", "", {}};
    const PresetAddition addition = addingPreset(configuration, preset, AppLanguage::english,
                                                 PresetAddPolicy::keepBoth, AppNamePolicy::declared(), ids);
    EXPECT_EQ(addition.profileName, "Writing");
    EXPECT_EQ(last(addition).customName, "Writing");
}

// Without its keys the preset brings only a light scheme, so no profile is made. Replace must then
// leave the old profile alone, although both name the same app; removing it would leave the app
// with nothing.
TEST_F(PresetAdditionTest, APresetWithoutProfileContentConflictsWithNothingAndReplacesNothing) {
    const Uuid old = addAppProfile(sheets);
    PresetDocument preset = appPreset({sheets});
    preset.keys.clear();
    preset.lightSchemes = {{"Noite", {}, {{KeyControl::f1, KeyColor::white}}, std::nullopt, std::nullopt}};

    EXPECT_TRUE(presetConflicts(configuration, preset).empty());
    const PresetAddition addition = add(preset, PresetAddPolicy::replace);
    EXPECT_EQ(addition.configuration.profiles, configuration.profiles);
    EXPECT_NE(addition.configuration.profile(old), nullptr);
    EXPECT_EQ(addition.profileID, std::nullopt);
    EXPECT_EQ(addition.profileName, std::nullopt);
    EXPECT_EQ(addition.addedSchemes, std::vector<std::string>{"Noite"});
}

// With 23 schemes present and a limit of 24, one of the three fits and two are skipped. On the
// second addition none fits and all three are skipped. A full list doesn't stop the rest of the
// preset from being added.
TEST_F(PresetAdditionTest, SchemesJoinUntilTheConfigurationHolds24) {
    PresetDocument preset = testing::samplePreset();
    preset.lightSchemes.assign(3, {"Extra", {}, {}, std::nullopt, std::nullopt});
    for (int index = 0; index < 23; ++index) {
        configuration.keyLightSchemes.emplace_back(ids.next(), "Esquema " + std::to_string(index));
    }
    PresetAddition addition = add(preset, PresetAddPolicy::keepBoth);
    EXPECT_EQ(addition.addedSchemes, std::vector<std::string>{"Extra"});
    EXPECT_EQ(addition.skippedSchemes, 2U);

    configuration = addition.configuration;
    addition = add(preset, PresetAddPolicy::keepBoth);
    EXPECT_TRUE(addition.addedSchemes.empty());
    EXPECT_EQ(addition.skippedSchemes, 3U);
    EXPECT_EQ(addition.configuration.keyLightSchemes.size(), 24U);
}

// Names are compared ignoring case, with the schemes already stored and also with those just
// added: "dia" clashes with the preset's own "Dia". A suffix must not push a name past 40
// characters, so 40 letters are cut to 36 before the four characters of " (2)". Blank names fall
// back to "Esquema", which is taken here.
TEST_F(PresetAdditionTest, SchemeNamesAreCleanedAndMadeUnique) {
    const std::string forty(40, 'n');
    configuration.keyLightSchemes.emplace_back(ids.next(), "Noite");
    configuration.keyLightSchemes.emplace_back(ids.next(), forty);
    configuration.keyLightSchemes.emplace_back(ids.next(), "Esquema");
    PresetDocument preset = testing::samplePreset();
    for (const std::string& name :
         {std::string("Dia"), std::string("dia"), std::string("NOITE"), forty, std::string("   ")}) {
        preset.lightSchemes.push_back({name, {}, {}, std::nullopt, std::nullopt});
    }
    const PresetAddition addition = add(preset, PresetAddPolicy::keepBoth);
    EXPECT_EQ(addition.addedSchemes,
              (std::vector<std::string>{"Dia", "dia (2)", "NOITE (2)", std::string(36, 'n') + " (2)",
                                        "Esquema (2)"}));
}

// Brightness is held between 0 and 9, so 12 becomes 9 and -3 becomes 0. An unset brightness stays
// unset and isn't turned into a number.
TEST_F(PresetAdditionTest, SchemesKeepColoursAndTheirBrightnessClamped) {
    PresetDocument preset = testing::samplePreset();
    preset.lightSchemes = {
        {"Alto", {}, {{KeyControl::f2, KeyColor::white}}, OtherKeysLight::off, 12},
        {"Baixo", {}, {}, std::nullopt, -3},
        {"Sem brilho", {{"en", "No brightness"}}, {}, std::nullopt, std::nullopt},
    };
    const PresetAddition addition = addingPreset(configuration, preset, AppLanguage::english,
                                                 PresetAddPolicy::keepBoth, AppNamePolicy::declared(), ids);
    const std::vector<KeyLightScheme>& schemes = addition.configuration.keyLightSchemes;
    ASSERT_EQ(schemes.size(), 3U);
    EXPECT_EQ(schemes[0].brightness, 9);
    EXPECT_EQ(schemes[0].otherKeys, OtherKeysLight::off);
    EXPECT_EQ(schemes[0].colors, preset.lightSchemes[0].colors);
    EXPECT_EQ(schemes[1].brightness, 0);
    EXPECT_EQ(schemes[2].brightness, std::nullopt);
    EXPECT_EQ(schemes[2].name, "No brightness");
}

} // namespace
} // namespace kestrune
