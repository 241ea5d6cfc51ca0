// The lights' diagnostic command as the user runs it: the installed program, in a process of its
// own, over the kernel's hidraw nodes of the emulated receiver, on the snapshot file Kestrune keeps
// in its support folder.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "Platform/Instance/InstanceLock.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Client/LightingSnapshotStore.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrune::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Where boot-guest.sh puts the program.
constexpr const char* diagnosticProgram = "/bin/vesk-diag";

struct Ran {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

class DiagnosticProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
    }

    // The program with these words, in English, for a user whose configuration is the test's; its
    // two outputs go to files, so that neither can fill up while the other is read.
    Ran run(std::vector<std::string> words) const {
        std::vector<std::string> arguments = {diagnosticProgram};
        arguments.insert(arguments.end(), words.begin(), words.end());
        const auto output = config / "output.txt";
        const auto errors = config / "errors.txt";
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const auto child = spawnProcess(
            {.path = diagnosticProgram,
             .arguments = arguments,
             .standardOutput = out,
             .standardError = err,
             .environment = std::vector<std::string>{
                 "HOME=/home/tester", "XDG_CONFIG_HOME=" + config.path().string(), "KESTRUNE_LANGUAGE=en"}});
        ::close(out);
        ::close(err);
        Ran ran;
        if (child) {
            ran.exitCode = waitForExit(*child);
        }
        ran.output = contentOf(output);
        ran.errors = contentOf(errors);
        return ran;
    }

    LightingSnapshotStore snapshots() const { return LightingSnapshotStore(config / "Kestrune"); }

    // The snapshot as Kestrune saves it, of the keyboard as it is now.
    void keepSnapshot() const {
        const LightingSnapshotStore store = snapshots();
        ASSERT_TRUE(store.saveIfAbsent(LEDSettingsBlock::make(model.block()).value(),
                                       LightingDeviceID{0x3554, 0xFA09}));
        ASSERT_TRUE(store.saveKeyColorsIfAbsent(KeyColorTable::make(model.keyColors()).value()));
    }

    SimulatedReceiver model;
    EmulatedReceiver receiver{model};
    TemporaryFolder config{"kestrune-diagnostics"};
};

TEST_F(DiagnosticProgram, ListsTheReceiversNodesAndFindsItsLightingChannelAnswering) {
    const Ran listed = run({"list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.errors;
    EXPECT_THAT(listed.output, HasSubstr("Interfaces of the receiver 3554:FA09:\n"));
    // hidapi numbers no interface of a device without a USB parent, as the emulated one is.
    EXPECT_THAT(
        listed.output,
        ContainsRegex("\n  /dev/hidraw[0-9]+  [^\n]*, usages FF02:[0-9A-F]{4} \\(lighting channel\\)\n"));
    EXPECT_THAT(listed.output, HasSubstr("The lighting channel answers: the keyboard is in reach."));
}

TEST_F(DiagnosticProgram, TheResetsGiveBackOnlyTheSnapshotsLightFieldsAndTableAndOnlyWithYes) {
    keepSnapshot();
    const SimulatedReceiver::Block saved = model.block();
    const SimulatedReceiver::KeyColors savedColors = model.keyColors();
    // Since the snapshot: breathing at brightness 9, a changed sleep time and an unknown byte, and
    // one key painted.
    SimulatedReceiver::Block changed = saved;
    changed[LEDSettingsBlock::effectIDOffset] = 2;
    changed[60] = 9;
    changed[LEDSettingsBlock::sleepCodeOffset] = 0x07;
    changed[3] = 0x33;
    model.setBlock(changed);
    SimulatedReceiver::KeyColors painted = savedColors;
    painted[7] = 0x12;
    model.setKeyColors(painted);

    const Ran told = run({"lighting", "reset"});
    EXPECT_EQ(told.exitCode, 0) << told.errors;
    EXPECT_THAT(told.output, HasSubstr("bytes 0x0A, 0x3C change. Nothing was written"));
    EXPECT_EQ(model.block(), changed);

    const Ran reset = run({"lighting", "reset", "--yes"});
    EXPECT_EQ(reset.exitCode, 0) << reset.errors;
    SimulatedReceiver::Block expected = saved;
    expected[LEDSettingsBlock::sleepCodeOffset] = 0x07;
    expected[3] = 0x33;
    EXPECT_EQ(model.block(), expected);
    EXPECT_EQ(model.keyColors(), painted);

    const Ran status = run({"lighting", "status"});
    EXPECT_EQ(status.exitCode, 0) << status.errors;
    EXPECT_THAT(status.output, HasSubstr("5A A5 signature (bytes 126 and 127): present"));
    EXPECT_THAT(status.output, HasSubstr("The lights are as the snapshot has them."));

    const Ran keys = run({"lighting", "keys", "reset", "--yes"});
    EXPECT_EQ(keys.exitCode, 0) << keys.errors;
    EXPECT_EQ(model.keyColors(), savedColors);
    EXPECT_EQ(model.block(), expected);
}

TEST_F(DiagnosticProgram, ABlockWithoutItsSignatureFailsTheStatusAndIsNotWrittenOver) {
    keepSnapshot();
    model.loseSignature();
    const SimulatedReceiver::Block broken = model.block();

    const Ran status = run({"lighting", "status"});
    EXPECT_EQ(status.exitCode, 1);
    EXPECT_THAT(status.output, HasSubstr("5A A5 signature (bytes 126 and 127): missing"));
    EXPECT_THAT(status.errors, HasSubstr("vesk-diag: The block has lost its signature"));

    const Ran reset = run({"lighting", "reset", "--yes"});
    EXPECT_EQ(reset.exitCode, 1);
    EXPECT_THAT(reset.errors, HasSubstr("5A A5 signature"));
    EXPECT_EQ(model.block(), broken);
}

TEST_F(DiagnosticProgram, WhileKestruneRunsItSaysSoAndSendsTheReceiverNothing) {
    // Kestrune's one-copy lock, held as the running application holds it.
    const auto kestrune = InstanceLock::acquireBeside(config / "Kestrune");
    ASSERT_TRUE(kestrune) << kestrune.error().message();
    const int reportsBefore = receiver.reportsReceived();

    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"list"}, std::vector<std::string>{"lighting", "keys", "mode", "on"}}) {
        const Ran refused = run(words);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.errors,
                    HasSubstr("vesk-diag: Kestrune is running and talks to the lights through the "
                              "same channel. Quit Kestrune"));
        EXPECT_EQ(refused.output, "");
    }
    EXPECT_EQ(receiver.reportsReceived(), reportsBefore);
}

TEST_F(DiagnosticProgram, AWrongCommandLineIsRefusedWithTheWayToTheCommands) {
    const Ran wrong = run({"lighting", "keys"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_THAT(wrong.errors, HasSubstr("Unknown command: \"lighting keys\". Run `vesk-diag --help`"));
    const Ran help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.output, HasSubstr("vesk-diag lighting keys mode on|off\n"));
}

} // namespace
} // namespace kestrune::testing
