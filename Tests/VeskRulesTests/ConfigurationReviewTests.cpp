/*
 * Checks what a ConfigurationReview finds in a configuration: the apps it names, a line with place
 * and risk for each action worth pointing out, and whether text would be typed into a terminal.
 * The tests edit the fixture's factory configuration, mostly through addProfile and addRoutine,
 * then call ConfigurationReview::of with a lookup of installed app names, either empty or filled.
 * The language is held at Portuguese throughout, since some expected labels are translated texts.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "PresetSamples.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/ConfigurationReview.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kestrune {
namespace {

// A struct, so that its members are public and the lambdas of the terminal test can use them
// through a reference to the fixture.
struct ConfigurationReviewTest : ::testing::Test {
    // Declared first, so the language is in force while the other members are built, and is given
    // back only after they are destroyed.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    SequenceUuidGenerator ids{1};
    // Built from ids, which therefore has to be declared before it.
    Configuration configuration = Configuration::factory(ids);
    InstalledAppName none = testing::installedApps({});

    // The reference points into the profile vector, so a further addProfile may leave it dangling.
    // Adding a routine does not touch that vector.
    Profile& addProfile(ProfileKind kind) {
        Profile profile;
        profile.id = ids.next();
        profile.kind = std::move(kind);
        configuration.profiles.push_back(std::move(profile));
        return configuration.profiles.back();
    }
    Routine& addRoutine(std::string name, std::vector<RoutineStep> steps) {
        configuration.routines.push_back({ids.next(), std::move(name), std::nullopt, std::move(steps)});
        return configuration.routines.back();
    }
};

TEST_F(ConfigurationReviewTest, TheFactoryConfigurationNeedsNoReview) {
    const ConfigurationReview review = ConfigurationReview::of(configuration, none);
    EXPECT_EQ(review, ConfigurationReview{});
    EXPECT_FALSE(review.needsReview());
    EXPECT_EQ(review.highestRisk(), ActionRisk::safe);
}

TEST_F(ConfigurationReviewTest, AppsAreListedOnceWithTheirInstalledNames) {
    const AppReference notes{"com.example.notes", "Notas"};
    addProfile(ProfileKind::app(notes));
    // The notes app appears again under another stored name. It is listed once, with the name met
    // first, so there are two apps and not three.
    addProfile(ProfileKind::custom({{"com.example.notes", "Outro nome"}, {"com.example.mail", "Correio"}}));

    const ConfigurationReview missing = ConfigurationReview::of(configuration, none);
    ASSERT_EQ(missing.apps.size(), 2U);
    EXPECT_EQ(missing.apps[0], (PresetTargetApp{"com.example.notes", "Notas", std::nullopt}));
    EXPECT_FALSE(missing.needsReview()); // an app that is not installed is no mismatch

    // The stored name is "Notas" and the installed one "Calculadora". That mismatch alone asks for
    // a review, without a single line.
    const ConfigurationReview renamed = ConfigurationReview::of(
        configuration, testing::installedApps({{"com.example.notes", "Calculadora"}}));
    EXPECT_EQ(renamed.apps[0].installedName, "Calculadora");
    EXPECT_TRUE(renamed.hasNameMismatch());
    EXPECT_TRUE(renamed.needsReview());
    EXPECT_TRUE(renamed.lines.empty());
}

TEST_F(ConfigurationReviewTest, LinesForKeysKnobModesAndRoutineSteps) {
    Profile& app = addProfile(ProfileKind::app({"com.example.notes", "Notas"}));
    const Uuid profileID = app.id;
    // The blank name makes the place fall back to "Rotina sem nome". Waiting gives no line;
    // typing, at index 1, gives one whose id ends in "/1" while its place counts from one and says
    // step 2.
    const Routine& routine = addRoutine("  ", {RoutineStep::Wait{1.0}, RoutineStep::TypeText{"olá"}});
    // Of the three keys only f1 gets a line: running a routine and this shortcut get none, and the
    // text the routine types is listed under the routine itself. The keys are set out of order,
    // yet f1 comes first.
    app.keys[KeyControl::f2] = Action::runRoutine(routine.id);
    app.keys[KeyControl::f1] = Action::typeText("oi");
    app.keys[KeyControl::f3] = Action::shortcut(testing::combo("⌘C"));
    // The volume mode at index 0 gives no line. The custom pair at index 1 gives the line
    // "knob-1", and its place keeps that index without adding one.
    app.knobRotation = KnobRotation::cycle(
        {{ids.next(), KnobFunction::of(KnobFunctionKind::volume)},
         {ids.next(), KnobFunction::customPair(testing::combo("⌘Z"), testing::combo("⌘Q"))}});

    const ConfigurationReview review = ConfigurationReview::of(configuration, none);
    ASSERT_EQ(review.lines.size(), 3U);
    EXPECT_EQ(review.lines[0].id, profileID.text() + "/f1");
    // An app profile without its own name is labelled by its identifier when the app is missing.
    EXPECT_EQ(review.lines[0].place, ConfigurationReviewPlace::key("com.example.notes", KeyControl::f1));
    EXPECT_EQ(review.lines[0].control(), KeyControl::f1);
    EXPECT_EQ(review.lines[1].id, profileID.text() + "/knob-1");
    EXPECT_EQ(review.lines[1].place, ConfigurationReviewPlace::knob("com.example.notes", 1));
    EXPECT_EQ(review.lines[1].reviewed.risk, ActionRisk::system);
    EXPECT_EQ(review.lines[2].id, routine.id.text() + "/1");
    EXPECT_EQ(review.lines[2].place, ConfigurationReviewPlace::step("Rotina sem nome", 2));
    EXPECT_EQ(review.lines[2].control(), std::nullopt);

    // With the app installed, its installed name takes the place of the identifier as the label.
    const ConfigurationReview named =
        ConfigurationReview::of(configuration, testing::installedApps({{"com.example.notes", "Notes"}}));
    EXPECT_EQ(named.lines[0].place.label(), "Notes");
}

TEST_F(ConfigurationReviewTest, HighestRiskRanksARefusedAddressBelowOpening) {
    // Both steps get a line. The first is rated blocked, yet the highest risk is that of opening
    // the app, because blocked ranks below opensExternal.
    addRoutine("Abrir", {RoutineStep::OpenURLs{{"javascript:alert(1)"}, std::nullopt},
                         RoutineStep::OpenApp{{"com.example.notes", "Notas"}}});
    const ConfigurationReview review = ConfigurationReview::of(configuration, none);
    ASSERT_EQ(review.lines.size(), 2U);
    EXPECT_EQ(review.lines[0].reviewed.risk, ActionRisk::blocked);
    EXPECT_EQ(review.highestRisk(), ActionRisk::opensExternal);
    // The overload that takes only a configuration has to agree with the full review.
    EXPECT_EQ(ConfigurationReview::highestRisk(configuration), ActionRisk::opensExternal);
}

TEST_F(ConfigurationReviewTest, TypingIsFlaggedOnlyBesideATerminalOfTheSameProfileOrRoutine) {
    // One row of the table: build edits a fresh configuration and flagged is the expected
    // typesIntoTerminal.
    struct Case {
        const char* what;
        std::function<void(ConfigurationReviewTest&)> build;
        bool flagged;
    };
    const Case cases[] = {
        {"terminal profile typing",
         [](auto& t) {
             t.addProfile(ProfileKind::app({"com.apple.Terminal", "Terminal"})).keys[KeyControl::f1] =
                 Action::typeText("ls");
         },
         true},
        {"terminal profile dictating",
         [](auto& t) {
             // Dictation counts in the same way as typing.
             t.addProfile(ProfileKind::app({"com.apple.Terminal", "Terminal"})).keys[KeyControl::f1] =
                 Action::dictate(DictationMode::hold);
         },
         true},
        {"Linux build of a terminal",
         [](auto& t) {
             // A bare program name is recognised as a terminal too, also when it is listed in a
             // group.
             t.addProfile(ProfileKind::custom({{"kitty", "kitty"}})).keys[KeyControl::f1] =
                 Action::typeText("ls");
         },
         true},
        {"key opens a terminal and another types",
         [](auto& t) {
             // The profile names no terminal. It is enough that one of its keys opens one and
             // another types.
             Profile& p = t.addProfile(ProfileKind::custom({}));
             p.keys[KeyControl::f1] = Action::openApp({"com.googlecode.iterm2", "iTerm"});
             p.keys[KeyControl::f2] = Action::typeText("ls");
         },
         true},
        {"typing in another profile",
         [](auto& t) {
             // The terminal and the typing belong to different profiles, so they do not count
             // together.
             t.addProfile(ProfileKind::app({"com.apple.Terminal", "Terminal"}));
             t.addProfile(ProfileKind::app({"com.example.notes", "Notas"})).keys[KeyControl::f1] =
                 Action::typeText("ls");
         },
         false},
        {"routine opens a terminal and types",
         [](auto& t) {
             t.addRoutine("r", {RoutineStep::OpenApp{{"com.googlecode.iterm2", "iTerm"}},
                                RoutineStep::TypeText{"ls"}});
         },
         true},
        {"routine only opens a terminal",
         [](auto& t) { t.addRoutine("r", {RoutineStep::OpenApp{{"com.googlecode.iterm2", "iTerm"}}}); },
         false},
        {"routine types nothing",
         [](auto& t) {
             // An empty text types nothing, so opening the terminal beside it raises no flag.
             t.addRoutine(
                 "r", {RoutineStep::OpenApp{{"com.googlecode.iterm2", "iTerm"}}, RoutineStep::TypeText{""}});
         },
         false},
    };
    for (const Case& c : cases) {
        // This is the same fixture under another name. Replacing the configuration drops what the
        // previous row added, while the id generator carries on.
        ConfigurationReviewTest& fresh = *this;
        fresh.configuration = Configuration::factory(ids);
        c.build(fresh);
        const ConfigurationReview review = ConfigurationReview::of(configuration, none);
        EXPECT_EQ(review.typesIntoTerminal, c.flagged) << c.what;
        // Checked one way only: a flagged row must ask for a review, but an unflagged one may do
        // so for another reason.
        if (c.flagged) {
            EXPECT_TRUE(review.needsReview()) << c.what;
        }
    }
}

} // namespace
} // namespace kestrune
