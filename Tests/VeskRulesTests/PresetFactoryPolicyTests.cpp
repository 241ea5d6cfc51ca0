/*
 * Checks the stricter rules a preset must meet to be built into the app. Most tests put one action
 * or knob setup into a sample document, pass it to the policy and compare the complete list of
 * reasons that comes back, where an empty list means accepted. The last test sends several
 * documents through admission, which joins these reasons with those of the general validity check.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetFactoryPolicy.hpp"
#include "VeskRules/Presets/RiskyShortcuts.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using testing::combo;
using Reasons = std::vector<std::string>;

// The fixed id matters: "factory-test" is the prefix of each reason the policy gives for this
// document. Assigning through the subscript replaces an action the sample may already have on that
// control.
PresetDocument withKey(KeyControl control, Action action) {
    PresetDocument document = testing::samplePreset("factory-test", "Teste");
    document.keys[control] = std::move(action);
    return document;
}

// Two booleans differ exactly when one of them is true, so a check fails both for a command in
// neither set and for one in both. A new enum case has to be placed in one set before this passes.
TEST(PresetFactoryPolicy, CommandSetsCoverEveryCommandOnce) {
    for (const WindowCommand command : allCases<WindowCommand>()) {
        EXPECT_NE(PresetFactoryPolicy::allowedWindowCommands().contains(command),
                  PresetFactoryPolicy::forbiddenWindowCommands().contains(command))
            << rawValue(command);
    }
    for (const SystemCommand command : allCases<SystemCommand>()) {
        EXPECT_NE(PresetFactoryPolicy::allowedSystemCommands().contains(command),
                  PresetFactoryPolicy::forbiddenSystemCommands().contains(command))
            << rawValue(command);
    }
    // Pins the size, so adding or dropping a host also needs a change here; swapping one for
    // another goes unnoticed.
    EXPECT_EQ(PresetFactoryPolicy::selectionHosts().size(), 13U);
}

TEST(PresetFactoryPolicy, ViolationsOfKeyActions) {
    const std::string prefix = "factory-test · ";
    struct Case {
        KeyControl control;
        Action action;
        std::optional<std::string> reason;
    };
    // Several rows sit just either side of a rule. Text may have three characters as a reader
    // counts them: the family emoji is five code points but one character, and its U+200D joiners
    // pass while U+200B is refused. The host list matters once the address carries {selection},
    // and ending in the letters "google.com" is not enough to match it, as notgoogle.com shows.
    const Case cases[] = {
        {KeyControl::f2, Action::shortcut(combo("⌘C")), std::nullopt},
        {KeyControl::f2, Action::builtin(BuiltinAction::lockScreen), std::nullopt},
        {KeyControl::f2, Action::openApp({"com.example.Notes", "Notes"}), std::nullopt},
        {KeyControl::f2, Action::window(WindowCommand::leftHalf), std::nullopt},
        {KeyControl::f2, Action::system(SystemCommand::emojiPalette), std::nullopt},
        {KeyControl::f2, Action::shortcut(combo("⌥⌘⎋")), std::nullopt},
        {KeyControl::f2, Action::typeText("abc"), std::nullopt},
        {KeyControl::f2, Action::typeText("👨\u200D👩\u200D👧"), std::nullopt},
        {KeyControl::f2, Action::dictate(DictationMode::toggle), std::nullopt},
        {KeyControl::f5, Action::runRoutine(Uuid{}), "F5: runs a routine"},
        {KeyControl::end, Action::window(WindowCommand::quitApp),
         "End: uses the window command “quitApp”, which a built-in preset may not"},
        {KeyControl::knobPress, Action::system(SystemCommand::emptyTrash),
         "Knob: uses the system command “emptyTrash”, which a built-in preset may not"},
        {KeyControl::f3, Action::openPath("/tmp"),
         "F3: opens a path (personal data does not belong in a built-in preset)"},
        {KeyControl::f3, Action::runShortcut("Backup"), "F3: runs a Shortcut of the owner"},
        {KeyControl::f4, Action::shortcut(combo("⇧⌘⌫")),
         "F4: presses ⇧⌘⌫, which changes the state of the computer (log out, lock, quit, empty the Trash)"},
        {KeyControl::f4, Action::typeText(""), "F4: types an empty text"},
        {KeyControl::f4, Action::typeText("abcd"), "F4: types more than 3 characters"},
        {KeyControl::f4, Action::typeText("a\n"), "F4: types a control character or a line break"},
        {KeyControl::f4, Action::typeText("a\u200B"), "F4: types an invisible character"},
        {KeyControl::f6, Action::openURL("http://example.com"), "F6: opens an address that is not https"},
        {KeyControl::f6, Action::openURL("example.com"), "F6: opens an address that is not https"},
        {KeyControl::f6, Action::openURL("javascript:alert(1)"), "F6: opens an address the app refuses"},
        {KeyControl::f6, Action::openURL("https://anything.example/docs"), std::nullopt},
        {KeyControl::f6, Action::openURL("https://www.google.com/search?q={selection}"), std::nullopt},
        {KeyControl::f6, Action::openURL("https://en.wikipedia.org/wiki/{selection}"), std::nullopt},
        {KeyControl::f6, Action::openURL("https://evil.example/?q={selection}"),
         "F6: sends the selected text to a host that is not on the list"},
        {KeyControl::f6, Action::openURL("https://notgoogle.com/?q={selection}"),
         "F6: sends the selected text to a host that is not on the list"},
    };
    for (const Case& c : cases) {
        // Whole vectors are compared, so a refused row must give exactly one reason; an action
        // that trips a second rule fails the test too.
        const Reasons expected = c.reason ? Reasons{prefix + *c.reason} : Reasons{};
        EXPECT_EQ(PresetFactoryPolicy::violations(withKey(c.control, c.action)), expected)
            << c.reason.value_or("-");
    }
}

TEST(PresetFactoryPolicy, EveryRiskyKnobModeGivesItsOwnReason) {
    PresetDocument document = testing::samplePreset("knobs", "Knobs");
    // The risky combination is second in the first pair and first in the last one, so both halves
    // of a pair are covered.
    document.knob = PresetKnob::cycling({KnobFunction::customPair(combo("⌘Z"), combo("⌘Q")),
                                         KnobFunction::of(KnobFunctionKind::volume),
                                         KnobFunction::customPair(combo("⌃⌘Q"), combo("⌘A"))});
    const std::string reason = "knobs · knob: changes the state of the computer (power, session, quitting, "
                               "file manager, dock, Trash)";
    // Reasons are not merged: two risky modes give the same sentence twice, and the volume mode
    // between them adds none.
    EXPECT_EQ(PresetFactoryPolicy::violations(document), (Reasons{reason, reason}));
}

TEST(PresetFactoryPolicy, AdmissionKeepsOrderAndJoinsBothKindsOfReasons) {
    // The validity message follows the current language, while the policy's reason stays English.
    // The scope is a named object so that it lasts until the end of the test.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    const PresetDocument good = testing::samplePreset("bom", "Bom");
    const PresetDocument routine = withKey(KeyControl::f5, Action::runRoutine(Uuid{}));
    // Repeats the id "bom" on purpose: admission accepts both documents and leaves duplicates
    // alone.
    const PresetDocument alsoGood = testing::samplePreset("bom", "Outro");
    const std::vector<PresetDocument> documents{good, routine, alsoGood};
    const PresetAdmission admission = PresetFactoryPolicy::admission(documents);
    EXPECT_EQ(admission.accepted, (std::vector<PresetDocument>{good, alsoGood}));
    EXPECT_EQ(
        admission.rejected,
        (std::vector<RejectedPreset>{
            {"factory-test", {"Rotinas não viajam em presets.", "factory-test · F5: runs a routine"}}}));
}

} // namespace
} // namespace kestrune
