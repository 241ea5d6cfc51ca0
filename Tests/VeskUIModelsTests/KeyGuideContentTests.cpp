/*
 * Checks what the key guide shows: which profile decides each key, the knob's place in its cycle,
 * and the short titles and hosts printed on the keys. The fixture builds a configuration with a
 * global profile and one for an editor app, plus the knob mode in force. The tests pass these to
 * KeyGuideLogic and read the content it returns, sometimes after changing the configuration. The
 * tests that use the fixture run in Portuguese.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Catalog/ActionCatalog.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Floating/KeyGuideContent.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum KeyControl;
using Emphasis = KeyGuideEntry::Emphasis;

const Uuid guideGlobalID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C1");
const Uuid guideEditorID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C2");
const Uuid guideRoutineID = *Uuid::fromString("00000000-0000-0000-0000-0000000000C3");
const AppReference guideEditor{"org.example.Editor", "Editor"};

// All apps: the knob cycles through the factory modes, on the second; F1 opens the editor. The
// editor's own profile turns F2 off, opens a folder on F3 and binds the knob press.
class KeyGuideContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UIStrings::bootstrap(); }

    KeyGuideContentTest() {
        SequenceUuidGenerator ids(200);
        Profile global;
        global.id = guideGlobalID;
        global.keys = {{f1, Action::openApp(guideEditor)}};
        global.knobRotation = KnobRotation::factoryModes(ids);
        Profile editor;
        editor.id = guideEditorID;
        editor.kind = ProfileKind::app(guideEditor);
        editor.keys = {{f2, Action::disabled()},
                       {f3, Action::openPath("/home/ana/Projetos/")},
                       {knobPress, Action::knobNextMode()}};
        configuration.profiles = {global, editor};
        // The current mode is stored under the id of the profile that owns the rotation. Index 1
        // is the second mode, which the guide counts from one as position 2.
        modeState.currentModeByOwner[guideGlobalID] = global.knobRotation->modes()[1].id;
    }

    Configuration configuration;
    KnobModeState modeState;
    // As a member, the scope lasts for the whole test body. Expected titles taken from title() are
    // therefore made in the same language as those in the content.
    const L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// A key is looked up in the app's profile first and then in the global one: F2 comes from the
// editor, F1 from the global profile, and F4 is in neither and keeps its original function. The
// editor has no rotation of its own, so the knob comes from the global profile.
TEST_F(KeyGuideContentTest, TheAppsProfileDecidesItsKeysAndTheGlobalOneTheRestWithTheKnobInItsCycle) {
    const KeyGuideContent content = KeyGuideLogic::content(configuration, guideEditor, modeState);
    EXPECT_EQ(content.app, guideEditor);
    EXPECT_EQ(content.profileName, "Editor");
    // The ASSERT ends the test here on a wrong size, before the third group is indexed below.
    ASSERT_EQ(content.functionGroups.size(), 3u);
    for (const auto& group : content.functionGroups) {
        EXPECT_EQ(group.size(), 4u);
    }
    EXPECT_EQ(content.functionGroups[2].back().key, f12);
    ASSERT_EQ(content.navigationKeys.size(), 4u);
    EXPECT_EQ(content.navigationKeys.front().key, forwardDelete);
    // Three groups of four function keys and four navigation keys make 16, although the editor's
    // profile also binds the knob press.
    EXPECT_EQ(content.boardKeys().size(), 16u) << "the knob press is never listed";

    const std::vector<KeyGuideEntry> keys = content.boardKeys();
    EXPECT_EQ(keys[0],
              (KeyGuideEntry{f1, Emphasis::assigned, KeyGuideIcon::app("org.example.Editor"), "Editor"}));
    EXPECT_EQ(keys[1], (KeyGuideEntry{f2, Emphasis::off,
                                      KeyGuideIcon::symbol(std::string(symbolName(Action::disabled()))),
                                      title(Action::disabled())}));
    // The folder's path ends in a slash, yet the title is its last named part, while the icon
    // keeps the path as given.
    EXPECT_EQ(keys[2],
              (KeyGuideEntry{f3, Emphasis::assigned, KeyGuideIcon::file("/home/ana/Projetos/"), "Projetos"}));
    EXPECT_EQ(keys[3], (KeyGuideEntry{f4, Emphasis::original, std::nullopt, std::nullopt}));
    EXPECT_TRUE(content.hasAssignedKey());

    // The knob is optional, so this has to stop the test before it is dereferenced.
    ASSERT_TRUE(content.knob);
    EXPECT_EQ(content.knob->position, 2);
    EXPECT_EQ(content.knob->count, static_cast<int>(configuration.profiles[0].knobRotation->modes().size()));
}

TEST_F(KeyGuideContentTest, WithNoAppInFrontThePinnedProfileElseTheGlobalOneIsInForce) {
    EXPECT_EQ(KeyGuideLogic::content(configuration, std::nullopt, modeState).profileName,
              configuration.profiles[0].displayName());
    // The first check runs before a profile is pinned and the next ones after, on the same
    // configuration. F2 being off shows that the pinned profile's keys are in force, not just its
    // name.
    configuration.pinnedProfileID = guideEditorID;
    const KeyGuideContent pinned = KeyGuideLogic::content(configuration, std::nullopt, modeState);
    EXPECT_EQ(pinned.app, std::nullopt);
    EXPECT_EQ(pinned.profileName, "Editor");
    EXPECT_EQ(pinned.boardKeys()[1].emphasis, Emphasis::off);
}

TEST_F(KeyGuideContentTest, KeysThatKeepOrTurnOffTheirFunctionLeaveTheProfileWithoutAnAssignedKey) {
    // With no app in front and nothing pinned, the editor's profile plays no part. This one
    // disabled key is then the only binding, and turning a key off does not count as assigning it.
    configuration.profiles[0].keys = {{f5, Action::disabled()}};
    configuration.profiles[0].knobRotation.reset();
    const KeyGuideContent content = KeyGuideLogic::content(configuration, std::nullopt, modeState);
    EXPECT_FALSE(content.hasAssignedKey());
    EXPECT_EQ(content.knob, std::nullopt) << "no knob rotation in force";
    for (const KeyGuideEntry& entry : content.boardKeys()) {
        EXPECT_EQ(entry.emphasis, entry.key == f5 ? Emphasis::off : Emphasis::original);
        // Only the key that was turned off has a title; one that keeps its original function has
        // none.
        EXPECT_EQ(entry.title.has_value(), entry.key == f5);
    }
}

TEST_F(KeyGuideContentTest, ShortTitlesNameTheAppTheFolderTheHostAndTheRoutine) {
    configuration.routines = {Routine{.id = guideRoutineID, .name = "Publicar"}};
    struct Case {
        Action action;
        std::string title;
    };
    // The last routine id is not in the configuration, so its title falls back to the general one.
    // The expected text gets the same result by passing an empty list of routines.
    const Case cases[] = {
        {Action::openApp(guideEditor), "Editor"},
        {Action::openPath("/home/ana/Projetos/"), "Projetos"},
        {Action::openPath("/home/ana/notas.txt"), "notas.txt"},
        {Action::openURL("https://www.example.com/docs?x=1"), "example.com"},
        {Action::runShortcut("Backup diário"), "Backup diário"},
        {Action::runRoutine(guideRoutineID), "Publicar"},
        {Action::runRoutine(*Uuid::fromString("00000000-0000-0000-0000-0000000000C9")),
         title(Action::runRoutine(guideRoutineID), std::span<const Routine>())},
        {Action::knobNextMode(), title(Action::knobNextMode())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyGuideLogic::shortTitle(c.action, configuration.routines), c.title) << c.title;
    }
    // A key bound to a routine that no longer exists still counts as assigned and keeps the symbol
    // for running a routine, so the guide does not show it as a free key.
    const KeyGuideEntry removed = KeyGuideLogic::entry(
        f7, Action::runRoutine(*Uuid::fromString("00000000-0000-0000-0000-0000000000C9")),
        configuration.routines);
    EXPECT_EQ(removed.emphasis, Emphasis::assigned);
    EXPECT_EQ(removed.icon,
              KeyGuideIcon::symbol(std::string(symbolName(Action::runRoutine(guideRoutineID)))));
}

TEST(KeyGuideHostTest, TheHostLosesOnlyALowerCaseWwwAndTextWithoutOneStaysAsTrimmed) {
    struct Case {
        std::string_view address;
        std::string_view host;
    };
    for (const Case& c :
         {Case{"https://www.example.com/a", "example.com"},
          Case{"  https://example.com:8080/a\n", "example.com"},
          Case{"https://WWW.Example.com", "WWW.Example.com"}, Case{"example.com/docs", "example.com/docs"},
          Case{" \twww.example.com ", "www.example.com"},
          Case{"mailto:ana@example.com", "mailto:ana@example.com"}, Case{"https://", "https://"},
          Case{"", ""}}) {
        EXPECT_EQ(KeyGuideLogic::host(c.address), c.host) << c.address;
    }
}

} // namespace
} // namespace kestrune
