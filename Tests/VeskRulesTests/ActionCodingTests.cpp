/*
 * Fixes the JSON form of actions and knob settings in both directions, and how much damage reading
 * tolerates. Text goes into a DecodeRun, whose reader feeds the decode functions and whose
 * messages record values that were replaced or left out. An unknown name normally raises
 * UnknownValueError, which an outer level may absorb, while other damage raises JsonDecodeError.
 * Some knob options take a default instead of failing.
 */
#include "DecodingFixture.hpp"
#include "VeskRules/Configuration/ActionCoding.hpp"
#include "VeskRules/Configuration/KnobCoding.hpp"
#include "VeskRules/Decoding/TolerantDecoding.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

using testing::DecodeRun;

// The run and its messages are gone on return, so tests that look at messages keep a DecodeRun of
// their own. Decoding errors pass through to the caller.
Action readAction(std::string_view text) {
    DecodeRun run(text);
    return decodeAction(run.reader());
}

TEST(ActionCoding, EveryKindRoundTripsThroughItsFileForm) {
    const Uuid routine = *Uuid::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The list is written by hand, so a new kind of action is covered only once it is added here.
    // Some values are awkward by design of the format: eight modifier bits set, a path with a
    // space, and text with an accent and a line break.
    const std::vector<Action> actions = {
        Action::original(),
        Action::disabled(),
        Action::shortcut({8, Modifiers(255), "⌘C"}),
        Action::openApp({"com.example.mail", "Mail"}),
        Action::openPath("/tmp/a b"),
        Action::openURL("https://example.com"),
        Action::runShortcut("Foco"),
        Action::typeText("olá\n"),
        Action::builtin(BuiltinAction::zoomOut),
        Action::knobNextMode(),
        Action::whileHeld(HoldEffect::keyGuide()),
        Action::whileHeld(HoldEffect::knobFunction(KnobFunction::customPair({1, {}, "A"}, {2, {}, "B"}))),
        Action::nextLightEffect(),
        Action::runRoutine(routine),
        Action::dictate(DictationMode::hold),
        Action::window(WindowCommand::quitApp),
        Action::system(SystemCommand::cleanCopiedURL),
    };
    for (const Action& action : actions) {
        const Json written = encode(action);
        // Going through dump and parsing again covers text escaping too, which comparing the JSON
        // tree alone would miss.
        EXPECT_EQ(readAction(written.dump()), action) << written.dump();
    }
}

TEST(ActionCoding, WritesExactlyTheMembersOfItsKind) {
    // Whole objects are compared, so a superfluous member fails just like a missing one.
    EXPECT_EQ(encode(Action::runShortcut("Foco")), Json::parse(R"({"type": "runShortcut", "name": "Foco"})"));
    EXPECT_EQ(encode(Action::window(WindowCommand::center)),
              Json::parse(R"({"type": "window", "command": "center"})"));
    // A UUID may be read in lower case but is written in upper case.
    EXPECT_EQ(encode(Action::runRoutine(*Uuid::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"))),
              Json::parse(R"({"type": "runRoutine", "routineID": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"})"));
    // openApp has no path member: reading ignores it and writing drops it, so foreign members do
    // not survive a load and save.
    EXPECT_EQ(encode(readAction(R"({"type": "openApp", "bundleID": "a.b", "name": "B", "path": "/x"})")),
              Json::parse(R"({"type": "openApp", "bundleID": "a.b", "name": "B"})"));
    // The type showKeyGuide is accepted when reading and becomes a whileHeld action, so saving
    // turns it into the nested form.
    EXPECT_EQ(encode(readAction(R"({"type": "showKeyGuide"})")),
              Json::parse(R"({"type": "whileHeld", "effect": {"type": "keyGuide"}})"));
}

TEST(ActionCoding, ReadsModifiersAsAnyInteger) {
    // 9 is 8 + 1, two bits that together must read as command and shift.
    EXPECT_EQ(readAction(R"({"type": "shortcut", "combo": {"keyCode": 8, "modifiers": 9, "label": "x"}})"),
              Action::shortcut({8, Modifiers{Modifiers::command(), Modifiers::shift()}, "x"}));
    // 255 must come back as 255, so neither reading nor writing may mask any of the low eight
    // bits.
    EXPECT_EQ(
        encode(readAction(R"({"type": "shortcut", "combo": {"keyCode": 8, "modifiers": 255, "label": ""}})"))
            .at("combo")
            .at("modifiers"),
        255);
}

TEST(ActionCoding, DamageOtherThanAnUnknownNameFailsAsDamage) {
    // The key codes show the range and type rules: 70000 is too large, -1 is negative, and true
    // must not pass as 1. The remaining rows lack a required member or hold one of the wrong form.
    // None of them may end as a disabled action.
    for (const char* text : {
             R"({"type": "shortcut", "combo": {"keyCode": 70000, "modifiers": 0, "label": ""}})",
             R"({"type": "shortcut", "combo": {"keyCode": -1, "modifiers": 0, "label": ""}})",
             R"({"type": "shortcut", "combo": {"keyCode": true, "modifiers": 0, "label": ""}})",
             R"({"type": "openApp", "bundleID": "a.b"})",
             R"({"type": "runRoutine", "routineID": "not-a-uuid"})",
             R"({"type": 3})",
             R"({"kind": "disabled"})",
         }) {
        EXPECT_THROW(readAction(text), JsonDecodeError) << text;
    }
}

TEST(ActionCoding, UnknownNamesRaiseTheUnknownValueErrorOfTheirOwner) {
    // Names match by exact case, so "Copy" and "Hold" are unknown. The owner is the innermost type
    // that failed to recognise the name: "warp" sits inside an effect inside an action, yet the
    // error names KnobFunction.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "teleport"})", "Action"},
        {R"({"type": "builtin", "action": "Copy"})", "BuiltinAction"},
        {R"({"type": "dictate", "mode": "Hold"})", "DictationMode"},
        {R"({"type": "whileHeld", "effect": {"type": "glow"}})", "HoldEffect"},
        {R"({"type": "whileHeld", "effect": {"type": "knobFunction", "function": {"type": "warp"}}})",
         "KnobFunction"},
    };
    for (const auto& [text, owner] : cases) {
        // The error has to be caught by hand because its owner is examined. ADD_FAILURE reports a
        // read that returns without raising.
        try {
            readAction(text);
            ADD_FAILURE() << text;
        } catch (const UnknownValueError& error) {
            EXPECT_EQ(error.owner(), owner) << text;
        }
    }
}

TEST(ActionCoding, UnknownCommandDisablesTheKeyUnlessTheRunSkipsUnknownCommands) {
    // Window and system commands differ from the names above: by default an unknown one yields a
    // disabled action and one message instead of an error.
    DecodeRun plain(R"({"type": "window", "command": "spin"})");
    EXPECT_EQ(decodeAction(plain.reader()), Action::disabled());
    // Fatal, because the next lines index the first message.
    ASSERT_EQ(plain.messages().size(), 1u);
    EXPECT_TRUE(plain.messages()[0].ends_with(" A tecla ficou sem ação.")) << plain.messages()[0];
    EXPECT_NE(plain.messages()[0].find("WindowCommand"), std::string::npos);

    DecodeRun skipping(R"({"type": "system", "command": "spin"})");
    // The reader is kept in a variable so that the flag set through its context applies to the
    // same reader that decodes.
    JsonReader reader = skipping.reader();
    reader.context().skipUnknownCommands = true;
    try {
        decodeAction(reader);
        ADD_FAILURE() << "an unknown command with the flag set must raise";
    } catch (const UnknownValueError& error) {
        EXPECT_EQ(error.owner(), "SystemCommand");
    }
    // With the flag set, the error takes the place of the message and does not come on top of it.
    EXPECT_TRUE(skipping.messages().empty());
}

TEST(KnobCoding, OptionParametersHaveTheirReadingDefaults) {
    // Missing and unreadable are different for a tab style: without the member it reads as
    // control, but "sideways" or null reads as brackets. Folding both into one default would
    // change what existing files mean. A text unit reads as character when missing or unknown, and
    // page ignores a unit altogether.
    const std::pair<const char*, KnobFunction> cases[] = {
        {R"({"type": "switchTabs"})", KnobFunction::switchTabs(TabSwitchStyle::control)},
        {R"({"type": "switchTabs", "style": "control"})", KnobFunction::switchTabs(TabSwitchStyle::control)},
        {R"({"type": "switchTabs", "style": "brackets"})",
         KnobFunction::switchTabs(TabSwitchStyle::brackets)},
        {R"({"type": "switchTabs", "style": "sideways"})",
         KnobFunction::switchTabs(TabSwitchStyle::brackets)},
        {R"({"type": "switchTabs", "style": null})", KnobFunction::switchTabs(TabSwitchStyle::brackets)},
        {R"({"type": "textCursor"})", KnobFunction::textCursor(TextUnit::character)},
        {R"({"type": "selectText", "unit": "line"})", KnobFunction::selectText(TextUnit::character)},
        {R"({"type": "selectText", "unit": "word"})", KnobFunction::selectText(TextUnit::word)},
        {R"({"type": "page", "unit": "word"})", KnobFunction::of(KnobFunctionKind::page)},
    };
    for (const auto& [text, expected] : cases) {
        DecodeRun run(text);
        EXPECT_EQ(decodeKnobFunction(run.reader()), expected) << text;
    }
    // The style is written even when it is control, the value a missing member would give.
    EXPECT_EQ(encode(KnobFunction::switchTabs(TabSwitchStyle::control)),
              Json::parse(R"({"type": "switchTabs", "style": "control"})"));
    EXPECT_EQ(typeName(KnobFunction::textCursor(TextUnit::word)), "textCursor");
}

TEST(KnobCoding, CycleLeavesOutModesOfUnknownFunctionsAndFailsOnOtherDamage) {
    // The second mode has an unknown function, so it is left out with one message. The other two
    // keep their order, which moves page from index 2 to index 1.
    DecodeRun run(R"({"type": "modes", "modes": [
        {"id": "00000000-0000-4000-8000-000000000001", "function": {"type": "zoom"}, "sensitivity": 5.0, "accelerates": true},
        {"id": "00000000-0000-4000-8000-000000000002", "function": {"type": "warp"}, "sensitivity": 1, "accelerates": true},
        {"id": "00000000-0000-4000-8000-000000000003", "function": {"type": "page"}, "sensitivity": 1, "accelerates": false}]})");
    const KnobRotation rotation = decodeKnobRotation(run.reader());
    ASSERT_EQ(rotation.modes().size(), 2u);
    EXPECT_EQ(rotation.modes()[0].sensitivity, 5.0); // kept as read; clamping is the normaliser's
    EXPECT_EQ(rotation.modes()[1].function, KnobFunction::of(KnobFunctionKind::page));
    ASSERT_EQ(run.messages().size(), 1u);
    EXPECT_NE(run.messages()[0].find("KnobFunction"), std::string::npos);

    // Leaving things out is limited to unknown functions; a fixed rotation without its mode fails
    // as a whole.
    DecodeRun fixedWithoutMode(R"({"type": "fixed"})");
    EXPECT_THROW(decodeKnobRotation(fixedWithoutMode.reader()), JsonDecodeError);
    // A missing half of a pair is not replaced by an empty combination, although a pair built in
    // code may hold empty ones.
    DecodeRun pairWithoutClockwise(
        R"({"type": "customPair", "counterClockwise": {"keyCode": 1, "modifiers": 0, "label": ""}})");
    EXPECT_THROW(decodeKnobFunction(pairWithoutClockwise.reader()), JsonDecodeError);
}

} // namespace
} // namespace kestrune
