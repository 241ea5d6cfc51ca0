/*
 * Checks what is shown for each key and for the knob of a profile: the texts, the colour, and
 * whether each is the profile's own, inherited or the keyboard's default. The fixture builds one
 * configuration with three profiles; shown resolves one of them and gives the result, the profile,
 * the knob mode state and the routines to ControlPresentations. Tests read keys and the knob from
 * that, or pass it on to ConfiguredSummary for the list of rows. Because shown works from the
 * current members, a test edits configuration or modeState first and then calls it again.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Keyboard/ConfiguredSummary.hpp"
#include "VeskUI/Keyboard/KeyPresentation.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using enum KeyControl;

// These literals must parse, since the results are dereferenced without a check.
const Uuid allAppsProfileID = *Uuid::fromString("00000000-0000-0000-0000-0000000000A1");
const Uuid editorProfileID = *Uuid::fromString("00000000-0000-0000-0000-0000000000A2");
const Uuid playerProfileID = *Uuid::fromString("00000000-0000-0000-0000-0000000000A3");
const Uuid deployRoutineID = *Uuid::fromString("00000000-0000-0000-0000-0000000000B1");
// Deliberately absent from the configuration's routines, so F6 points at nothing and reads "Rotina
// removida".
const Uuid goneRoutineID = *Uuid::fromString("00000000-0000-0000-0000-0000000000B2");
const KeyColor readyOrange = *KeyColor::fromHex("#FF8A1F");
const KeyColor readyCyan = *KeyColor::fromHex("#22D3EE");
// The two colours above are read out by name, Laranja and Ciano. This one has no name, so labels
// give its hex value.
const KeyColor unnamedGreen = *KeyColor::fromHex("#12AB34");

// All apps: F1 set back to its own key, F5 and F6 run a routine (F6 one that was deleted), F8 steps
// the knob's modes; F4 has only a colour and F5 one beside its function; the knob cycles through
// the five factory modes and is on the second. The editor sets F8 to its own key and F9 to nothing
// and colours its knob press; the player turns the knob for volume alone.
class KeyPresentationTest : public ::testing::Test {
protected:
    // Static, so it runs once, before the first fixture is constructed.
    static void SetUpTestSuite() { UIStrings::bootstrap(); }

    KeyPresentationTest() {
        SequenceUuidGenerator ids(100);
        Profile global;
        global.id = allAppsProfileID;
        global.keys = {{f1, Action::original()},
                       {f5, Action::runRoutine(deployRoutineID)},
                       {f6, Action::runRoutine(goneRoutineID)},
                       {f8, Action::knobNextMode()}};
        global.keyColors = {{f4, readyOrange}, {f5, unnamedGreen}};
        global.knobRotation = KnobRotation::factoryModes(ids);
        // Index 1 of the five modes, which the labels count from one as "2 de 5". The copy is kept
        // to compare with what the knob presents.
        secondMode = global.knobRotation->modes()[1];

        Profile editor;
        editor.id = editorProfileID;
        editor.kind = ProfileKind::app({"org.example.Editor", "Editor"});
        editor.keys = {{f8, Action::original()}, {f9, Action::disabled()}};
        editor.keyColors = {{knobPress, readyCyan}};

        Profile player;
        player.id = playerProfileID;
        player.kind = ProfileKind::custom({{"org.example.Player", "Player"}});
        player.knobRotation = KnobRotation::fixed({ids.next(), KnobFunction::of(KnobFunctionKind::volume)});

        // Tests reach the all-apps profile as profiles[0], so it has to stay first.
        configuration.profiles = {global, editor, player};
        configuration.routines = {Routine{.id = deployRoutineID, .name = "Deploy"}};
        // The current mode is stored under the profile that owns the rotation. The editor has no
        // rotation, so it shows this mode through inheritance.
        modeState.currentModeByOwner[allAppsProfileID] = secondMode.id;
    }

    // The id must belong to a profile in the configuration, because the lookup is dereferenced
    // directly.
    ControlPresentations shown(const Uuid& profileID) const {
        return {ProfileResolver::resolve(configuration, profileID), *configuration.profile(profileID),
                modeState, configuration.routines};
    }

    // Works on a copy and leaves the fixture alone until a test assigns the result back. The loop
    // takes each profile by reference; otherwise it would reset temporary copies.
    Configuration withoutRotations() const {
        Configuration without = configuration;
        for (Profile& profile : without.profiles) {
            profile.knobRotation.reset();
        }
        return without;
    }

    Configuration configuration;
    KnobModeState modeState;
    KnobMode secondMode;
    // Being a member, the scope keeps Portuguese in force for the whole test. A test can open
    // another scope inside its body to read in a different language.
    const L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

struct KeyPresentationCase {
    KeyControl control;
    ControlOrigin origin;
    // Empty, written {} in the tables, when the key has no colour.
    std::optional<KeyColor> color;
    // True for a colour that comes from another profile. A key without a colour has false here,
    // even when its action is inherited.
    bool isColorInherited;
    const char* accessibilityLabel; // name, title, …
};

// All rows pass through the same lines, so the control's raw value is added to the messages to
// tell which row failed. The checks are EXPECTs, so one wrong row does not hide the next.
void expectKeyPresentations(const ControlPresentations& presentations,
                            const std::vector<KeyPresentationCase>& cases) {
    for (const KeyPresentationCase& c : cases) {
        const KeyPresentation& key = presentations.key(c.control);
        EXPECT_EQ(key.control, c.control);
        EXPECT_EQ(key.origin, c.origin) << rawValue(c.control);
        EXPECT_EQ(key.color, c.color) << rawValue(c.control);
        EXPECT_EQ(key.isColorInherited, c.isColorInherited) << rawValue(c.control);
        EXPECT_EQ(key.accessibilityLabel(), c.accessibilityLabel);
    }
}

TEST_F(KeyPresentationTest, KeysOfTheAllAppsProfileAreItsOwnOrTheKeyboardsWithoutTheInheritedPart) {
    using enum ControlOrigin;
    const ControlPresentations allApps = shown(allAppsProfileID);
    expectKeyPresentations(allApps,
                           {
                               {f1, ControlOrigin::global, {}, false, "F1, Tecla original"},
                               {f4, keyboardDefault, readyOrange, false, "F4, Tecla original, cor Laranja"},
                               {f5, ControlOrigin::global, unnamedGreen, false, "F5, Deploy, cor #12AB34"},
                               {f6, ControlOrigin::global, {}, false, "F6, Rotina removida"},
                               {f8, ControlOrigin::global, {}, false, "F8, Próximo modo do knob"},
                               {forwardDelete, keyboardDefault, {}, false, "Del, Tecla original"},
                               {end, keyboardDefault, {}, false, "End, Tecla original"},
                               {knobPress, keyboardDefault, {}, false, "Pressionar o knob, Função original"},
                           });
    EXPECT_FALSE(allApps.key(f5).isAppProfile);
    EXPECT_EQ(allApps.key(f5).name(), "F5");
    EXPECT_EQ(allApps.key(f5).actionTitle(), "Deploy");
    // Only the routine a key runs is kept to name it.
    EXPECT_EQ(allApps.key(f5).routines, configuration.routines);
    // F6 does run a routine, but its id matches none in the configuration, so there is nothing to
    // keep. F1 runs none at all.
    EXPECT_TRUE(allApps.key(f6).routines.empty());
    EXPECT_TRUE(allApps.key(f1).routines.empty());
}

TEST_F(KeyPresentationTest, KeysOfAnAppProfileSayWhatTheyInheritBeforeTheirColour) {
    using enum ControlOrigin;
    const ControlPresentations editor = shown(editorProfileID);
    expectKeyPresentations(
        editor,
        {
            {f1, inheritedFromGlobal, {}, false, "F1, Tecla original, Todos os apps"},
            {f4, keyboardDefault, readyOrange, true, "F4, Tecla original, cor Laranja"},
            {f5, inheritedFromGlobal, unnamedGreen, true, "F5, Deploy, Todos os apps, cor #12AB34"},
            {f6, inheritedFromGlobal, {}, false, "F6, Rotina removida, Todos os apps"},
            {f8, overridden, {}, false, "F8, Tecla original"},
            {f9, overridden, {}, false, "F9, Nenhuma ação"},
            {f10, keyboardDefault, {}, false, "F10, Tecla original"},
            {knobPress, keyboardDefault, readyCyan, false, "Pressionar o knob, Função original, cor Ciano"},
        });
    EXPECT_TRUE(editor.key(f8).isAppProfile);
    // The same action as the keyboard's default, yet its origin is overridden, because it replaces
    // the knob step set for all apps.
    EXPECT_EQ(editor.key(f8).action, Action::original());
    // The player sets nothing for F8, so this flag describes the profile being shown and not where
    // the key's action comes from. A custom profile counts as well as an app one.
    EXPECT_TRUE(shown(playerProfileID).key(f8).isAppProfile);
}

TEST_F(KeyPresentationTest, TheKnobShowsTheModeOfTheProfileThatOwnsItsRotation) {
    using enum ControlOrigin;
    // Taken by value, so it keeps what was presented here while modeState and configuration change
    // further down.
    const KnobPresentation allApps = shown(allAppsProfileID).knob;
    EXPECT_EQ(allApps.rotation, configuration.profiles[0].knobRotation);
    EXPECT_EQ(allApps.origin, ControlOrigin::global);
    EXPECT_EQ(allApps.currentMode, secondMode);
    EXPECT_EQ(allApps.position(), "2 de 5");
    // Bound by no-break spaces: a wrapped title never parts "·" from its line or "2" from "de 5".
    EXPECT_EQ(allApps.accessibilityLabel(), "Knob, girar: Scroll vertical\u00A0· 2\u00A0de\u00A05");

    // The editor follows all apps and has its knob press coloured; the mode is all apps' own.
    modeState.currentModeByOwner[editorProfileID] = configuration.profiles[0].knobRotation->modes()[4].id;
    const KnobPresentation editor = shown(editorProfileID).knob;
    EXPECT_EQ(editor.origin, inheritedFromGlobal);
    EXPECT_TRUE(editor.isAppProfile);
    // The entry just stored for the editor names the fifth mode. It has no effect, because the
    // editor does not own the rotation.
    EXPECT_EQ(editor.currentMode, secondMode);
    EXPECT_EQ(editor.pressColor, readyCyan);
    EXPECT_EQ(editor.accessibilityLabel(),
              "Knob, girar: Scroll vertical\u00A0· 2\u00A0de\u00A05, Todos os apps, pressionar, cor Ciano");

    const KnobPresentation player = shown(playerProfileID).knob;
    EXPECT_EQ(player.origin, overridden);
    // A fixed rotation has a single function and no cycle, so there is no position to show and the
    // label ends at the function's name.
    EXPECT_EQ(player.position(), std::nullopt);
    EXPECT_EQ(player.accessibilityLabel(), "Knob, girar: Volume");

    // A stored mode that the cycle lost: the cycle's first.
    modeState.currentModeByOwner[allAppsProfileID] = editorProfileID;
    // A profile's id serves as a mode id that the cycle cannot contain, which makes the lookup
    // fail and fall back to position 1.
    EXPECT_EQ(shown(allAppsProfileID).knob.position(), "1 de 5");

    configuration = withoutRotations();
    const KnobPresentation none = shown(editorProfileID).knob;
    EXPECT_EQ(none.rotation, std::nullopt);
    EXPECT_EQ(none.origin, keyboardDefault);
    EXPECT_EQ(none.currentMode, std::nullopt);
    EXPECT_EQ(none.position(), std::nullopt);
    // The press colour is the editor's own and does not depend on any rotation, so it remains in
    // the label.
    EXPECT_EQ(none.accessibilityLabel(), "Knob, girar: Knob original, pressionar, cor Ciano");
}

// Flattens each row into one string: id, label, title, symbol and origin, then the colour if there
// is one. A row without a colour thus has five fields, not an empty sixth. The conditional needs
// its parentheses because + binds tighter than ?:.
std::vector<std::string> summaryRows(const ControlPresentations& presentations) {
    std::vector<std::string> lines;
    for (const ConfiguredControl& row : ConfiguredSummary::controls(presentations)) {
        lines.push_back(std::string(row.id()) + " | " + row.label + " | " + row.title + " | " +
                        row.symbolName + " | " + std::string(rawValue(row.origin)) +
                        (row.color ? " | " + row.color->hex() : ""));
    }
    return lines;
}

TEST_F(KeyPresentationTest, TheSummaryListsWhatAProfileConfiguresOrInheritsThenTheKnob) {
    using enum ControlOrigin;
    // The knob's heading keeps its place in the cycle whole: no-break spaces.
    const std::string knobRotationRow =
        "knobRotation | Knob | Scroll vertical\u00A0· 2\u00A0de\u00A05 | arrow.up.and.down | ";
    // F1 is missing although the profile sets it: its own key is what the keyboard does anyway,
    // and it has no colour. F4 is listed for its colour alone.
    EXPECT_EQ(summaryRows(shown(allAppsProfileID)),
              (std::vector<std::string>{
                  "f4 | F4 | Tecla original | keyboard | keyboardDefault | #FF8A1F",
                  "f5 | F5 | Deploy | play.circle | global | #12AB34",
                  "f6 | F6 | Rotina removida | play.circle | global",
                  "f8 | F8 | Próximo modo do knob | dial.medium | global",
                  knobRotationRow + "global",
              }));
    // F8 is set to its own key like F1 above, but is listed here because it changes what the
    // editor would otherwise inherit. The knob press comes after the rotation and is there for its
    // colour.
    EXPECT_EQ(summaryRows(shown(editorProfileID)),
              (std::vector<std::string>{
                  "f4 | F4 | Tecla original | keyboard | keyboardDefault | #FF8A1F",
                  "f5 | F5 | Deploy | play.circle | inheritedFromGlobal | #12AB34",
                  "f6 | F6 | Rotina removida | play.circle | inheritedFromGlobal",
                  "f8 | F8 | Tecla original | keyboard | overridden",
                  "f9 | F9 | Nenhuma ação | nosign | overridden",
                  knobRotationRow + "inheritedFromGlobal",
                  "knobPress | Knob | Função original | keyboard | keyboardDefault | #22D3EE",
              }));
    const auto player = ConfiguredSummary::controls(shown(playerProfileID));
    // Four inherited keys (F4, F5, F6, F8) and the knob's rotation. The ASSERT guards the indexing
    // below.
    ASSERT_EQ(player.size(), 5u);
    EXPECT_EQ(player[4].title, "Volume");
    EXPECT_EQ(player[4].origin, overridden);
    // The rotation row stands for a turn function and not a key action, so it carries none.
    EXPECT_EQ(player[4].action, std::nullopt);
    EXPECT_EQ(player[1].action, Action::runRoutine(deployRoutineID));

    configuration = withoutRotations();
    const auto withoutKnob = summaryRows(shown(editorProfileID));
    // One fewer than the editor's seven rows above: the rotation is gone while the coloured press
    // stays.
    EXPECT_EQ(withoutKnob.size(), 6u);
    EXPECT_EQ(withoutKnob.back(),
              "knobPress | Knob | Função original | keyboard | keyboardDefault | #22D3EE");
}

TEST_F(KeyPresentationTest, AKnobPressThatStepsModesShowsOnlyWhileTheTurnHasModesToStep) {
    // Set on the all-apps profile, so the other two profiles inherit the press.
    configuration.profiles[0].keys[knobPress] = Action::knobNextMode();
    // Calls shown afresh each time, so the edits made between the checks below take effect.
    const auto showsPress = [this](const Uuid& profileID) {
        const auto rows = ConfiguredSummary::controls(shown(profileID));
        return std::ranges::any_of(rows,
                                   [](const ConfiguredControl& row) { return row.id() == "knobPress"; });
    };
    // All apps cycle through five modes, the editor through the same; the player turns for volume alone.
    EXPECT_TRUE(showsPress(allAppsProfileID));
    // The player inherits the stepping press too, but its single fixed function leaves nothing to
    // step through.
    EXPECT_FALSE(showsPress(playerProfileID));
    EXPECT_TRUE(showsPress(editorProfileID));

    // A cycle of one mode counts as nothing to step, just like a fixed function or no rotation.
    configuration.profiles[0].knobRotation = KnobRotation::cycle({secondMode});
    EXPECT_FALSE(showsPress(allAppsProfileID));
    configuration = withoutRotations();
    EXPECT_FALSE(showsPress(allAppsProfileID));
    // The other keys that step modes stay: they are the board's, shown on its keycaps too.
    EXPECT_EQ(summaryRows(shown(allAppsProfileID))[3],
              "f8 | F8 | Próximo modo do knob | dial.medium | global");
}

TEST_F(KeyPresentationTest, LabelsAndTitlesReadInTheLanguageInForce) {
    // Opened before shown is called, so the presentations are both built and read in English, over
    // the fixture's Portuguese.
    const L10n::LanguageScope english(AppLanguage::english, {});
    const ControlPresentations editor = shown(editorProfileID);
    EXPECT_EQ(editor.key(f4).accessibilityLabel(), "F4, Original key, colour Orange");
    // "Deploy" is the routine's own name and reads the same in both languages; the words around it
    // change.
    EXPECT_EQ(editor.key(f5).accessibilityLabel(), "F5, Deploy, All apps, colour #12AB34");
    EXPECT_EQ(editor.key(f6).accessibilityLabel(), "F6, Removed routine, All apps");
    EXPECT_EQ(editor.key(knobPress).accessibilityLabel(),
              "Pressing the knob, Original function, colour Cyan");
    EXPECT_EQ(editor.knob.accessibilityLabel(),
              "Knob, turn: Vertical scroll\u00A0· 2\u00A0of\u00A05, All apps, press, colour Cyan");
    const auto lines = summaryRows(editor);
    // Guards the indexes below: four inherited or overridden keys up to F8, then F9, the rotation
    // at 5 and the press at 6.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "f8 | F8 | Original key | keyboard | overridden");
    EXPECT_EQ(lines[5], "knobRotation | Knob | Vertical scroll\u00A0· 2\u00A0of\u00A05 | arrow.up.and.down | "
                        "inheritedFromGlobal");
    EXPECT_EQ(lines[6], "knobPress | Knob | Original function | keyboard | keyboardDefault | #22D3EE");

    configuration = withoutRotations();
    EXPECT_EQ(shown(editorProfileID).knob.accessibilityLabel(),
              "Knob, turn: Original knob, press, colour Cyan");
}

} // namespace
} // namespace kestrune
