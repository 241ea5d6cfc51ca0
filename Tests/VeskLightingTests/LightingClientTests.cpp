// The lighting client against the simulated receiver, over a real HID channel with short timings.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "LightingTestValues.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using E = LightingClientError;
using Direction = SimulatedReceiver::Direction;

// Short waits keep the silent and faulty cases quick, since those run through every retry before
// they give up.
LightingTiming clientTiming() {
    LightingTiming timing;
    timing.readAttemptDeadline = 400ms;
    timing.readReplyTimeout = 40ms;
    timing.acknowledgementTimeout = 60ms;
    return timing;
}

// Closes the channel under the client right after its `count`-th send.
class ClosingAfterSends final : public LightingTransport {
public:
    // The count includes every send through this transport, reads as well as writes. A count of 0
    // does not close the channel, because the first send takes the counter to -1.
    ClosingAfterSends(std::shared_ptr<HIDLightingTransport> channel, int count)
        : channel_(std::move(channel))
        , left_(count) {}
    std::expected<void, LightingFailure> send(const HIDOutputReport& report) override {
        // The report goes out before the channel closes and its own result is returned. The client
        // therefore sees a good send and meets the closed channel only afterwards.
        auto sent = channel_->send(report);
        if (--left_ == 0) {
            channel_->close();
        }
        return sent;
    }
    std::expected<std::optional<LightingReport>, LightingFailure>
    nextReport(std::chrono::nanoseconds t) override {
        return channel_->nextReport(t);
    }
    void discardPendingReports() override { channel_->discardPendingReports(); }

private:
    // Shared with the fixture, which also uses this channel for its default client.
    std::shared_ptr<HIDLightingTransport> channel_;
    int left_;
};

class LightingClientTest : public ::testing::Test {
protected:
    // Declaration order matters: the channel holds pointers to the receiver and the executor, so
    // they must be built before it and destroyed after it.
    SimulatedReceiver simulated;
    SerialExecutor timers;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (std::string("kestrune-client-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Kept apart from the client so that a test can wrap the same open channel in another
    // transport.
    std::shared_ptr<HIDLightingTransport> channel =
        HIDLightingTransport::open(
            DeviceIdentity{0x3554, 0xFA09, "Receiver"}, ReportIDFraming::included,
            HIDChannelEnvironment{.bus = &simulated, .timers = &timers, .sendTimeout = 500ms})
            .value();
    // Filled by the client's callbacks, and so declared before the client that may call them.
    std::vector<LightingTraceEvent> trace;
    std::vector<std::chrono::nanoseconds> pauses;

    // Builds a client that records its pauses instead of sleeping, and stores its trace events.
    // Both lambdas capture the fixture, so the client must not outlive it. Every client made here
    // shares one snapshot folder and one pair of records.
    LightingClient clientOver(std::shared_ptr<LightingTransport> transport) {
        return LightingClient(
            std::move(transport), LightingSnapshotStore(folder), LightingDeviceID{0x3554, 0xFA09},
            clientTiming(), [this](std::chrono::nanoseconds d) { pauses.push_back(d); },
            [this](const LightingTraceEvent& event) { trace.push_back(event); });
    }
    // Must stay the last data member: its initialiser calls clientOver, which uses the folder and
    // the channel set up above.
    LightingClient client = clientOver(channel);

    void TearDown() override { std::filesystem::remove_all(folder); }

    // Keeps the text of note events in the order they came and skips the other kinds of trace
    // event.
    std::vector<std::string> notes() const {
        std::vector<std::string> texts;
        for (const auto& event : trace) {
            if (const auto* note = event.as<LightingTraceEvent::Note>()) {
                texts.push_back(note->text);
            }
        }
        return texts;
    }
    // Compares whole texts, so a note with other numbers or wording does not count.
    bool noted(std::string_view text) const { return std::ranges::count(notes(), std::string(text)) > 0; }
    // The command bytes of every report the receiver was sent.
    std::vector<int> requests() const {
        // The log is read from its start or from the last clearLog, so a test that wants the
        // requests of one call clears it first.
        std::vector<int> commands;
        for (const auto& entry : simulated.log()) {
            if (entry.direction == Direction::out) {
                commands.push_back(entry.bytes[1]);
            }
        }
        return commands;
    }
    // Replaces the earlier faults as a whole: a field left out of the new value goes back to its
    // default.
    void fault(SimulatedReceiver::Faults faults) { simulated.setFaults(std::move(faults)); }
};

TEST_F(LightingClientTest, ReadsTheLinkTheBlockAndTheBatteryInThatOrder) {
    simulated.setBattery(55, true);
    const auto readout = client.readState().value();
    EXPECT_EQ(readout.link, ReceiverLink::keyboardOnline);
    EXPECT_EQ(readout.block.bytes(), simulated.block());
    ASSERT_TRUE(readout.state.battery);
    EXPECT_EQ(readout.state.battery->percent, 55);
    EXPECT_EQ(readout.state.battery->isCharging, true);
    EXPECT_EQ(readout.batteryProblem, std::nullopt);
    // 0x07 asks whether the keyboard is there, 0x44 reads the block and 0x4A the profile that
    // carries the battery. The shorter list below shows that readLighting leaves out the battery
    // request.
    EXPECT_EQ(requests(), (std::vector{0x07, 0x44, 0x4A}));

    simulated.clearLog();
    const auto lighting = client.readLighting().value();
    EXPECT_FALSE(lighting.state.battery);
    EXPECT_EQ(requests(), (std::vector{0x07, 0x44}));
}

TEST_F(LightingClientTest, AKeyboardAwayStopsEveryRead) {
    simulated.setOnline(false);
    EXPECT_EQ(client.checkedLink().error(), LightingFailure(E(E::KeyboardAway{})));
    // checkedLink has already sent a presence request, which would otherwise show up in the list
    // below.
    simulated.clearLog();
    EXPECT_EQ(client.readState().error(), LightingFailure(E(E::KeyboardAway{})));
    // A clear answer that the keyboard is away ends the read after one request; it is not retried
    // and the block is not asked for.
    EXPECT_EQ(requests(), std::vector{0x07});
}

TEST_F(LightingClientTest, ASilentKeyboardIsAskedFourTimesPerRequest) {
    fault({.silent = true});
    EXPECT_EQ(client.readLighting().error(), LightingFailure(E(E::NoReply{LightingCommand::readLEDBlock})));
    // Silence about presence is not taken as absence. After four tries the client goes on to the
    // block, and the error returned is that of the block read, not of the presence check.
    EXPECT_EQ(requests(), (std::vector{0x07, 0x07, 0x07, 0x07, 0x44, 0x44, 0x44, 0x44}));
    EXPECT_TRUE(
        noted("Sem resposta útil sobre a presença do teclado (" +
              LightingFailureText::text(E(E::NoReply{LightingCommand::readOnline}), AppLanguage::portuguese) +
              "); seguindo para a leitura do bloco."));
    // Each note appears twice because two requests, presence and block, each go through the same
    // four attempts.
    for (const char* note : {"Resposta incompleta; repetindo o pedido (tentativa 2 de 4).",
                             "Resposta incompleta; repetindo o pedido (tentativa 4 de 4)."}) {
        EXPECT_EQ(std::ranges::count(notes(), std::string(note)), 2) << note;
    }
    // Four attempts have three gaps between them, so two requests give six pauses. They are
    // recorded, not slept.
    EXPECT_EQ(pauses, std::vector<std::chrono::nanoseconds>(6, 60ms));
}

TEST_F(LightingClientTest, ARepeatedRequestFillsTheGapsOrReportsWhatNeverCame) {
    // Chunks 3 and 7 are missing from the first reading only. The second request supplies them,
    // and the two readings are merged into one complete assembly.
    fault({.missingChunks = {3, 7}, .missingChunkReads = 1});
    EXPECT_TRUE(client.readAssembly(LightingCommand::readLEDBlock).value().isComplete());
    EXPECT_EQ(requests().size(), 2u);

    // Now the same chunks are missing every time, so the attempts run out and the error names
    // exactly those indexes.
    fault({.missingChunks = {3, 7}});
    EXPECT_EQ(client.readAssembly(LightingCommand::readLEDBlock).error(),
              LightingFailure(E(E::ReadIncomplete{LightingCommand::readLEDBlock, {3, 7}})));

    // Chunks come twice, in reverse order and with unrelated reports in between. The result still
    // equals the block, so chunks are placed by their index and not by arrival.
    fault({.duplicateChunks = true, .reversedChunks = true, .unrelatedBeforeEachReply = 1});
    const auto assembled = client.readAssembly(LightingCommand::readLEDBlock).value().data().value();
    EXPECT_TRUE(std::ranges::equal(assembled, simulated.block()));
}

// The write command is refused before anything is sent, and an empty packet list succeeds with an
// empty list of attempts. One check of the log at the end covers both.
TEST_F(LightingClientTest, AWriteCommandIsNeverReadAndAnEmptyWriteSendsNothing) {
    EXPECT_EQ(client.readAssembly(LightingCommand::writeLEDBlock).error(),
              LightingFailure(LightingError::NotAReadCommand{LightingCommand::writeLEDBlock}));
    EXPECT_EQ(client.writeConfirmed({}).value(), std::vector<int>{});
    EXPECT_TRUE(requests().empty());
}

TEST_F(LightingClientTest, AnUnusableBatteryAnswerLeavesTheReadoutWhole) {
    // A charge of 0 percent is outside the range the client accepts. The readout then has no
    // battery and gives the reason as text, while the call itself succeeds because the block was
    // read.
    simulated.setBattery(0, false);
    const auto readout = client.readState().value();
    EXPECT_FALSE(readout.state.battery);
    EXPECT_EQ(readout.batteryProblem,
              LightingFailureText::text(LightingError(LightingError::BatteryOutOfRange{0}),
                                        AppLanguage::portuguese));
}

TEST_F(LightingClientTest, ABlockWriteSavesTheSnapshotWritesTenPacketsAndReadsBack) {
    const auto before = simulated.block();
    const auto result = client.setBrightness(Brightness::make(8).value()).value();
    EXPECT_EQ(result.before.bytes(), before);
    ASSERT_TRUE(result.sent);
    EXPECT_EQ(result.sent->bytes(), simulated.block());
    // One entry for each packet; a 1 means it was confirmed at the first attempt.
    EXPECT_EQ(result.attemptsPerPacket, std::vector<int>(10, 1));
    EXPECT_EQ(result.snapshot, SnapshotSaveOutcome::saved());
    EXPECT_EQ(result.verification, LightingVerification(LightingVerification::Matches{}));
    // The snapshot holds the block from before the write, so a later reset has the old lighting to
    // go back to.
    EXPECT_EQ(LightingSnapshotStore(folder).load().value()->block.bytes(), before);

    const auto again = client.setBrightness(Brightness::make(3).value()).value();
    // The folder already has a snapshot, so the second write reports that it saved none. Saving
    // again would replace the original lighting with the brightness 8 set above.
    EXPECT_FALSE(again.snapshot->wasSaved());
}

TEST_F(LightingClientTest, AWriteThatChangesNothingSendsNothingAndSavesNoSnapshot) {
    // The current value is taken from the keyboard, so the test does not depend on the receiver's
    // starting brightness.
    const auto current = client.readLighting().value().state.settings->brightness;
    simulated.clearLog();
    const auto result = client.setBrightness(current).value();
    EXPECT_TRUE(result.wasUnchanged());
    // No value at all here, unlike a snapshot that was considered and not saved.
    EXPECT_EQ(result.snapshot, std::nullopt);
    EXPECT_TRUE(noted("Nada a enviar: o teclado já está assim."));
    EXPECT_EQ(requests(), (std::vector{0x07, 0x44}));
    EXPECT_FALSE(std::filesystem::exists(folder / "lighting-snapshot.json"));

    // An empty list of changes leads to the same block and so ends the same way.
    EXPECT_TRUE(client.apply(std::vector<LightingChange>{}).value().wasUnchanged());
}

TEST_F(LightingClientTest, AListOfChangesWritesTheLastOfEachKind) {
    const auto result =
        client
            .apply({LightingChange(Brightness::make(3).value()), LightingChange(Brightness::make(7).value())})
            .value();
    ASSERT_TRUE(result.sent);
    const auto state = decodeLightingState(*result.sent, std::nullopt).value();
    // Brightness 3 and then 7 are the same kind of change, so the block sent carries 7.
    EXPECT_EQ(state.settings->brightness, Brightness::make(7).value());
}

TEST_F(LightingClientTest, AWriteRefusedHalfWayIsUndoneOnce) {
    const auto before = simulated.block();
    // Packet 3 is refused five times, once for each attempt, so the write gives up. The refusals
    // are then used up, which lets the undo pass through the same packet.
    fault({.refusedPackets = {{0x04, 3, 5}}});
    const auto failed = client.setBrightness(Brightness::make(8).value());
    ASSERT_FALSE(failed);
    // Three packets, 0 to 2, were confirmed before the failure. The inner error names packet 3 and
    // its five attempts, and the recovery says that the old block is back.
    const E expected = E::WriteInterrupted{3, E::WriteFailed{3, 3, 5, true}, WriteRecovery::Restored{}};
    EXPECT_EQ(failed.error(), LightingFailure(expected));
    EXPECT_EQ(simulated.block(), before);
    EXPECT_TRUE(noted("Gravação interrompida: regravando uma vez o bloco lido antes dela, para não deixar o "
                      "teclado pela metade."));
    // The note counts packets from 1, so index 3 is shown as packet 4. It appears once, which
    // shows that the undo did not need a fifth attempt.
    EXPECT_EQ(
        std::ranges::count(notes(), std::string("O teclado recusou o pacote 4 (erro de soma); reenviando "
                                                "(tentativa 5 de 5).")),
        1);
    // The snapshot is saved before the first packet goes out, so it is there even though the write
    // failed.
    EXPECT_TRUE(LightingSnapshotStore(folder).load().value());
}

TEST_F(LightingClientTest, AFirstPacketNeverConfirmedIsReportedUnchangedWithoutUndo) {
    // Four refusals leave one attempt, and the fifth is accepted. Resends leave out the first
    // attempt, hence 4.
    fault({.refusedPackets = {{0x04, 0, 4}}});
    const auto retried = client.setBrightness(Brightness::make(8).value()).value();
    EXPECT_EQ(retried.attemptsPerPacket.front(), 5);
    EXPECT_EQ(retried.resends(), 4);

    // With no packet confirmed the keyboard still has its old block, so the plain write failure is
    // returned instead of an interrupted write, and no undo is tried.
    fault({.refusedPackets = {{0x04, 0, -1}}});
    EXPECT_EQ(client.setBrightness(Brightness::make(2).value()).error(),
              LightingFailure(E(E::WriteFailed{0, 0, 5, true})));
    EXPECT_FALSE(noted("Gravação interrompida: regravando uma vez o bloco lido antes dela, para não deixar o "
                       "teclado pela metade."));
}

TEST_F(LightingClientTest, AChannelThatClosesMidWriteIsNotUsedForAnUndo) {
    // Link check and block read send one request each; the sixth block packet is the eighth send.
    auto closing = clientOver(std::make_shared<ClosingAfterSends>(channel, 8));
    const auto failed = closing.setBrightness(Brightness::make(8).value());
    ASSERT_FALSE(failed);
    const auto* interrupted = failed.error().as<E>()->as<E::WriteInterrupted>();
    ASSERT_NE(interrupted, nullptr);
    // The sixth packet was sent, but its acknowledgement never counted, so five are confirmed.
    EXPECT_EQ(interrupted->packetsConfirmed, 5);
    EXPECT_EQ(interrupted->recovery,
              WriteRecovery(WriteRecovery::NotAttempted{WriteRecovery::Skipped::channelStuck}));
    EXPECT_TRUE(E::leavesChannelUnusable(failed.error()));
    // Two reads and six block packets make eight; a ninth report would mean that an undo had been
    // tried on the closed channel.
    EXPECT_EQ(requests().size(), 8u);
}

TEST_F(LightingClientTest, AReadBackThatDiffersIsReportedNotThrown) {
    // The receiver acknowledges the packets but keeps its old block. The write itself therefore
    // succeeds, and the difference shows up only in the verification.
    fault({.forgetsWrites = true});
    const auto result = client.setBrightness(Brightness::make(8).value()).value();
    const auto* differs = result.verification->as<LightingVerification::Differs>();
    ASSERT_NE(differs, nullptr);
    // Changing the brightness alters a single byte of the block, so one offset differs.
    EXPECT_EQ(differs->offsets.size(), 1u);
}

TEST_F(LightingClientTest, AnUnsignedBlockIsOnlyReplacedWithPermission) {
    // Copied while the block still has its signature, since reading it fails once that is lost.
    const LEDSettingsBlock saved = LEDSettingsBlock::make(simulated.block()).value();
    simulated.loseSignature();
    EXPECT_EQ(client.readLighting().error(), LightingFailure(LightingError::MissingSignature{}));
    const auto refused = client.restore(saved, std::nullopt);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().as<E>()->kind(), LightingClientErrorKind::unsignedBlock);

    // The permission names two device IDs, here both those of the receiver the client was built
    // for.
    const WholeBlockReplacement replacement{LightingDeviceID{0x3554, 0xFA09},
                                            LightingDeviceID{0x3554, 0xFA09}};
    const auto replaced = client.restore(saved, replacement).value();
    EXPECT_TRUE(replaced.replacedUnusableBlock);
    // The keyboard's block could not be read as a valid one, so the result gives the saved block
    // as the state before as well. For the same reason no snapshot is made of it.
    EXPECT_EQ(replaced.before, saved);
    EXPECT_EQ(replaced.sent, saved);
    EXPECT_EQ(replaced.snapshot, std::nullopt);
    EXPECT_EQ(simulated.block(), saved.bytes());
    // The signature is back and the blocks are equal, so this restore has nothing to send and
    // needs no permission.
    EXPECT_TRUE(client.restore(saved, std::nullopt).value().wasUnchanged());
}

} // namespace
} // namespace kestrune
