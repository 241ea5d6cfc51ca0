// The lights' diagnostic commands over the simulated receiver's raw HID nodes, through the same
// channel and client the application uses: what each command says, and what it leaves on the
// keyboard. The real program over the kernel's hidraw nodes is the kernel suite's.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticCommand.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticText.hpp"
#include "VeskLightsBridge/Diagnostics/LightingDiagnostics.hpp"
#include "VeskRules/L10n.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using Action = DiagnosticCommand::Action;

// The effect byte is 0x0A (10) in the messages below: a changed block is reported as "bytes 0x0A,
// 0x3C", and 0x3C is 60, Breathing's brightness.
constexpr std::size_t effectByte = LEDSettingsBlock::effectIDOffset;
constexpr std::size_t perKeyFlagByte = LEDSettingsBlock::perKeyFlagOffset;
constexpr std::size_t sleepByte = LEDSettingsBlock::sleepCodeOffset;
// Breathing's brightness, among the light fields; byte 3 is no light field.
constexpr std::size_t breathingBrightnessByte = 60;
constexpr std::size_t unknownByte = 3;

// Each test gets its own simulated receiver and an empty snapshot store, and what one command
// leaves for the next lives only in those two. The commands run synchronously through `run`, so a
// test can compare the receiver's block and colours right after each call.
class LightingDiagnosticsTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, because the sentences compared below come from
    // this table. The language is chosen separately, by the scope each test holds.
    static void SetUpTestSuite() { L10n::registerTable(DiagnosticText::table()); }

    // The folder's name changes only with the process, so tests run one after another in one
    // process share it. Without this, a snapshot kept by one test would turn up in the next, which
    // may count on there being none. Removing a folder that was never created is no error.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Builds the command directly, without going through `DiagnosticCommand::parse`, and with
    // `confirmed` left false, which for the resets means tell and do not write. The diagnostics
    // object is new for each call, so nothing can be remembered in it between two commands.
    LightingDiagnostics::Outcome run(Action action, bool confirmed = false) const {
        const LightingDiagnostics diagnostics(HIDChannelEnvironment{.bus = &receiver, .timers = &timers},
                                              snapshots);
        return diagnostics.run(DiagnosticCommand{action, confirmed});
    }

    // The snapshot as the application keeps it: the keyboard's block as it is now, and its table
    // when asked.
    void keepSnapshot(bool withTable = false) const {
        // Expects that nothing was saved before, so a test calls this at most once. An ASSERT here
        // leaves only this helper, not the test that called it. The ID is the one `list` prints as
        // 3554:FA09.
        ASSERT_TRUE(snapshots.saveIfAbsent(LEDSettingsBlock::make(receiver.block()).value(),
                                           LightingDeviceID{0x3554, 0xFA09}));
        if (withTable) {
            ASSERT_TRUE(snapshots.saveKeyColorsIfAbsent(KeyColorTable::make(receiver.keyColors()).value()));
        }
    }

    // The keyboard changed since the snapshot: another effect, another brightness, and two bytes
    // that are no light fields.
    SimulatedReceiver::Block changeLightsAndMore() {
        // The returned block is the state after the change. Tests take the sleep byte and byte 3
        // from it, since a reset has to leave those two as they are while effect and brightness go
        // back.
        SimulatedReceiver::Block block = receiver.block();
        block[effectByte] = 2;
        block[breathingBrightnessByte] = 9;
        block[sleepByte] = 0x07;
        block[unknownByte] = 0x33;
        receiver.setBlock(block);
        return block;
    }

    // Keeps English in force for the whole test, as the expected sentences are written in it. The
    // language test opens further scopes inside this one.
    const L10n::LanguageScope english{AppLanguage::english, {}};
    // Mutable, like `timers`, because the const helpers hand out plain pointers to them and the
    // commands write to the receiver.
    mutable SimulatedReceiver receiver;
    mutable SerialExecutor timers;
    // Must stay declared before `snapshots`: members are initialised in declaration order, and the
    // store's initialiser reads this path. The process number keeps test processes running side by
    // side out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune-diagnostics-" + std::to_string(::getpid()));
    // The store's clock stands still, so the status test can expect an exact day and hour for the
    // snapshot.
    LightingSnapshotStore snapshots{folder,
                                    [] { return std::chrono::sys_days{std::chrono::March / 1 / 2025} + 9h; }};
};

// Parsing needs no receiver, so this is a plain test without the fixture and opens its own
// language scope for the refusals.
TEST(DiagnosticCommandTest, ReadsTheCommandsTheSentencesQuoteAndRefusesTheRest) {
    struct Case {
        std::vector<std::string_view> words;
        std::optional<DiagnosticCommand> command; // none: refused
    };
    // No words at all means help, not a refusal. `--yes` may stand before or after the other
    // words, but only the two resets take it; the mode commands are read as unconfirmed.
    const std::vector<Case> cases = {
        {{}, DiagnosticCommand{Action::help, false}},
        {{"--help"}, DiagnosticCommand{Action::help, false}},
        {{"list"}, DiagnosticCommand{Action::list, false}},
        {{"lighting", "status"}, DiagnosticCommand{Action::lightingStatus, false}},
        {{"lighting", "reset"}, DiagnosticCommand{Action::lightingReset, false}},
        {{"lighting", "reset", "--yes"}, DiagnosticCommand{Action::lightingReset, true}},
        {{"--yes", "lighting", "reset"}, DiagnosticCommand{Action::lightingReset, true}},
        {{"lighting", "keys", "status"}, DiagnosticCommand{Action::keysStatus, false}},
        {{"lighting", "keys", "reset", "--yes"}, DiagnosticCommand{Action::keysReset, true}},
        {{"lighting", "keys", "mode", "on"}, DiagnosticCommand{Action::keysModeOn, false}},
        {{"lighting", "keys", "mode", "off"}, DiagnosticCommand{Action::keysModeOff, false}},
        // A prefix, a word too many, a wrong mode, a read with --yes, --yes alone.
        {{"lighting"}, std::nullopt},
        {{"lighting", "keys"}, std::nullopt},
        {{"lighting", "status", "now"}, std::nullopt},
        {{"lighting", "keys", "mode", "blink"}, std::nullopt},
        {{"lighting", "status", "--yes"}, std::nullopt},
        {{"list", "--yes"}, std::nullopt},
        {{"--yes"}, std::nullopt},
        {{"lighting", "reset", "-y"}, std::nullopt},
    };
    const L10n::LanguageScope english(AppLanguage::english, {});
    for (const Case& c : cases) {
        const auto parsed = DiagnosticCommand::parse(c.words);
        const std::string line = ::testing::PrintToString(c.words);
        if (c.command) {
            // Has to be an ASSERT, because the next line dereferences the result. The error is
            // read only when the check fails, which is when there is one.
            ASSERT_TRUE(parsed) << line << ": " << parsed.error();
            EXPECT_EQ(*parsed, *c.command) << line;
        } else {
            // An ASSERT again: reading `error()` of a successful parse is undefined.
            ASSERT_FALSE(parsed) << line;
            EXPECT_FALSE(parsed.error().empty()) << line;
        }
    }
}

// Three runs in a row: without confirmation, with it, and once more when there is nothing left to
// do.
TEST_F(LightingDiagnosticsTest, ResetWritesOnlyWithYesAndGivesBackOnlyTheLightFields) {
    keepSnapshot();
    const SimulatedReceiver::Block saved = receiver.block();
    const SimulatedReceiver::Block changed = changeLightsAndMore();

    const auto told = run(Action::lightingReset);
    ASSERT_TRUE(told.succeeded()) << told.problem;
    // Effect 1 is the snapshot's, the one a reset would go back to; the keyboard shows effect 2 at
    // this point.
    EXPECT_THAT(told.output, HasSubstr("with the effect 1 ("));
    // Byte 3 also differs from the snapshot. Were it counted, the list would start with 0x03 and
    // this text would not be found.
    EXPECT_THAT(told.output, HasSubstr("bytes 0x0A, 0x3C change. Nothing was written"));
    EXPECT_EQ(receiver.block(), changed);

    const auto reset = run(Action::lightingReset, true);
    ASSERT_TRUE(reset.succeeded()) << reset.problem;
    EXPECT_THAT(reset.output, HasSubstr("reading them back matches"));
    // The saved block with two bytes taken from the changed one: effect and brightness return to
    // the snapshot, while the sleep byte stays 0x07 and byte 3 stays 0x33.
    SimulatedReceiver::Block expected = saved;
    expected[sleepByte] = changed[sleepByte];
    expected[unknownByte] = changed[unknownByte];
    EXPECT_EQ(receiver.block(), expected);

    // The block still differs from the snapshot in those two bytes, so "Nothing to write" holds
    // only if the comparison looks at light fields alone.
    const auto again = run(Action::lightingReset, true);
    ASSERT_TRUE(again.succeeded()) << again.problem;
    EXPECT_THAT(again.output, HasSubstr("Nothing to write"));
}

// The colour table lies in planes: first the reds of all LEDs, then the greens, then the blues.
// One changed byte in any plane is enough for its LED to be named.
TEST_F(LightingDiagnosticsTest, KeysResetPutsBackTheLightFieldsAndThenTheSavedTable) {
    keepSnapshot(true);
    const SimulatedReceiver::KeyColors savedColors = receiver.keyColors();
    const SimulatedReceiver::Block saved = receiver.block();
    const SimulatedReceiver::Block changed = changeLightsAndMore();
    SimulatedReceiver::KeyColors painted = savedColors;
    painted[7] = 0x12;                  // red of LED 7
    painted[KeyLED::count + 30] = 0x34; // green of LED 30
    receiver.setKeyColors(painted);

    const auto told = run(Action::keysReset);
    ASSERT_TRUE(told.succeeded()) << told.problem;
    // Index 7 is in the red plane, so LED 7. Index `KeyLED::count + 30` is in the green plane, so
    // LED 30, not a number beyond the count.
    EXPECT_THAT(told.output, HasSubstr("which changes LEDs 7, 30. Nothing was written"));
    EXPECT_EQ(receiver.keyColors(), painted);
    EXPECT_EQ(receiver.block(), changed);

    const auto reset = run(Action::keysReset, true);
    ASSERT_TRUE(reset.succeeded()) << reset.problem;
    EXPECT_EQ(receiver.keyColors(), savedColors);
    SimulatedReceiver::Block expected = saved;
    expected[sleepByte] = changed[sleepByte];
    expected[unknownByte] = changed[unknownByte];
    EXPECT_EQ(receiver.block(), expected);
}

// The resets are confirmed, so a missing `--yes` cannot be why they write nothing.
TEST_F(LightingDiagnosticsTest, ResetsWithoutWhatTheyGoBackToWriteNothingAndSayWhy) {
    const SimulatedReceiver::Block before = receiver.block();
    const auto noSnapshot = run(Action::lightingReset, true);
    EXPECT_THAT(noSnapshot.problem, HasSubstr("There is no saved lighting snapshot"));
    const auto noKeySnapshot = run(Action::keysReset, true);
    EXPECT_FALSE(noKeySnapshot.succeeded());

    // Saves the block without the table: a snapshot now exists, yet the keys' reset still lacks
    // what it needs.
    keepSnapshot();
    const auto noTable = run(Action::keysReset, true);
    EXPECT_FALSE(noTable.succeeded());
    EXPECT_FALSE(noTable.problem.empty());
    EXPECT_EQ(receiver.block(), before);
}

TEST_F(LightingDiagnosticsTest, ABlockThatLostItsSignatureIsShownAndNeverWrittenOver) {
    keepSnapshot(true);
    // Gives the resets something to write. With the lights equal to the snapshot, an unchanged
    // block at the end would prove nothing.
    changeLightsAndMore();
    // Comes after the snapshot and the changes, so the saved block is whole and only the
    // keyboard's has the two signature bytes cleared.
    receiver.loseSignature();
    const SimulatedReceiver::Block broken = receiver.block();

    const auto status = run(Action::lightingStatus);
    EXPECT_THAT(status.output, HasSubstr("5A A5 signature (bytes 126 and 127): missing"));
    // The whole block, for whoever analyses it: its last row ends in the two cleared bytes.
    EXPECT_THAT(status.output, HasSubstr("00 00\n"));
    // Output and problem are both filled here: the status shows the block and still reports the
    // failure.
    EXPECT_THAT(status.problem, HasSubstr("lost its signature"));

    for (const Action write : {Action::lightingReset, Action::keysReset}) {
        const auto refused = run(write, true);
        EXPECT_THAT(refused.problem, HasSubstr("5A A5 signature"));
    }
    EXPECT_EQ(receiver.block(), broken);
}

TEST_F(LightingDiagnosticsTest, StatusShowsTheLightsAndHowTheyStandToTheSnapshot) {
    const auto first = run(Action::lightingStatus);
    ASSERT_TRUE(first.succeeded()) << first.problem;
    EXPECT_THAT(first.output, HasSubstr("5A A5 signature (bytes 126 and 127): present"));
    EXPECT_THAT(first.output, HasSubstr("  effect: 1 ("));
    // One text across three lines, so it also fixes their order and that nothing comes between
    // them.
    EXPECT_THAT(first.output, HasSubstr("  brightness: 5 of 9\n  speed: 2 of 4\n  colour: 1 (green)"));
    EXPECT_THAT(first.output, HasSubstr("There is no saved snapshot"));

    keepSnapshot();
    EXPECT_THAT(run(Action::lightingStatus).output, HasSubstr("Snapshot saved on 2025-03-01 09:00 UTC"));
    EXPECT_THAT(run(Action::lightingStatus).output, HasSubstr("The lights are as the snapshot has them."));
    changeLightsAndMore();
    const auto changed = run(Action::lightingStatus);
    // Only the light fields count: the sleep byte and byte 3 changed too.
    EXPECT_THAT(changed.output, HasSubstr("The lights differ from the snapshot in bytes 0x0A, 0x3C."));
}

// Esc's LED is 0, so its colour is at index 0 of each plane: 0xC8, 0x0A and 0x00 read back as
// #C80A00.
TEST_F(LightingDiagnosticsTest, KeysStatusGivesEveryKeysColourAndTheModeAndComparesTheSnapshot) {
    keepSnapshot(true);
    SimulatedReceiver::KeyColors colors = receiver.keyColors();
    const int escLED = 0; // Esc sits in the matrix's first column and row
    colors[escLED] = 0xC8;
    colors[KeyLED::count + escLED] = 0x0A;
    colors[2 * KeyLED::count + escLED] = 0x00;
    receiver.setKeyColors(colors);

    const auto status = run(Action::keysStatus);
    ASSERT_TRUE(status.succeeded()) << status.problem;
    // The mode comes from the settings block, not the table, so painting a key leaves it off.
    EXPECT_THAT(status.output, HasSubstr("per-key mode: off"));
    EXPECT_THAT(status.output, HasSubstr("esc            LED   0  #C80A00"));
    EXPECT_THAT(status.output, HasSubstr("The colour table differs from the snapshot in LEDs 0."));
}

TEST_F(LightingDiagnosticsTest, ModeOnAndOffSwitchPerKeyModeAndOffGoesBackToTheSnapshotsEffect) {
    SimulatedReceiver::Block rainbow = receiver.block();
    // Effect 3 is set before the snapshot is kept and is not the simulator's starting effect 1, so
    // finding 3 after switching off shows that it came from the snapshot.
    rainbow[effectByte] = 3;
    receiver.setBlock(rainbow);
    keepSnapshot();

    const auto on = run(Action::keysModeOn);
    ASSERT_TRUE(on.succeeded()) << on.problem;
    EXPECT_THAT(on.output, HasSubstr("Per-key mode is on, with brightness 5 of 9."));
    EXPECT_NE(receiver.block()[perKeyFlagByte], 0);
    // Asking again for a mode already in force is answered as such. Neither switch needs
    // confirming.
    EXPECT_THAT(run(Action::keysModeOn).output, HasSubstr("already on"));

    const auto off = run(Action::keysModeOff);
    ASSERT_TRUE(off.succeeded()) << off.problem;
    EXPECT_THAT(off.output, HasSubstr("the keyboard shows the effect 3 ("));
    EXPECT_EQ(receiver.block()[perKeyFlagByte], 0);
    EXPECT_EQ(receiver.block()[effectByte], 3);

    // Off while an effect shows leaves that effect alone, even when it is not the snapshot's.
    SimulatedReceiver::Block breathing = receiver.block();
    breathing[effectByte] = 2;
    receiver.setBlock(breathing);
    const auto stillOff = run(Action::keysModeOff);
    EXPECT_THAT(stillOff.output, HasSubstr("already off (effect 2 ("));
    EXPECT_EQ(receiver.block(), breathing);
}

TEST_F(LightingDiagnosticsTest, ListNamesTheReceiversInterfacesAndWhetherItsLightingChannelAnswers) {
    const auto found = run(Action::list);
    ASSERT_TRUE(found.succeeded()) << found.problem;
    EXPECT_THAT(found.output, HasSubstr("Interfaces of the receiver 3554:FA09:"));
    EXPECT_THAT(found.output, HasSubstr(SimulatedReceiver::vendorPath()));
    EXPECT_THAT(found.output, HasSubstr("FF02:0001 (lighting channel)"));
    EXPECT_THAT(found.output, HasSubstr("The lighting channel answers: the keyboard is in reach."));

    // The interfaces belong to the receiver, so they are still listed while the keyboard sleeps.
    // Only the answer is missing, and that alone makes the command fail.
    SimulatedReceiver::Faults asleep;
    asleep.keyboardAsleep = true;
    receiver.setFaults(asleep);
    const auto away = run(Action::list);
    EXPECT_THAT(away.output, HasSubstr("(lighting channel)"));
    EXPECT_THAT(away.output, Not(HasSubstr("answers")));
    EXPECT_FALSE(away.succeeded());

    receiver.setInterfaces({});
    const auto none = run(Action::list);
    EXPECT_THAT(none.problem, HasSubstr("Device 3554:FA09 not found"));
}

TEST_F(LightingDiagnosticsTest, WhatTheCommandSaysFollowsTheLanguageInForce) {
    struct Case {
        AppLanguage language;
        std::string_view said;
    };
    for (const Case& c : {Case{AppLanguage::portuguese, "assinatura 5A A5 (bytes 126 e 127): presente"},
                          Case{AppLanguage::english, "5A A5 signature (bytes 126 and 127): present"},
                          Case{AppLanguage::spanish, "firma 5A A5 (bytes 126 y 127): presente"}}) {
        // The language is picked when the command runs: the same fixture answers in three
        // languages in turn. No snapshot is kept in this test, so the reset has the same problem
        // to report each time, and both output and problem are checked.
        const L10n::LanguageScope scope(c.language, {});
        EXPECT_THAT(run(Action::lightingStatus).output, HasSubstr(c.said));
        EXPECT_THAT(run(Action::lightingReset).problem,
                    HasSubstr(c.language == AppLanguage::portuguese ? "Não há retrato"
                              : c.language == AppLanguage::english  ? "There is no saved"
                                                                    : "No hay ninguna instantánea"));
    }
}

} // namespace
} // namespace kestrune
