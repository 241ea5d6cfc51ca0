// The per-key operations of the lighting client against the simulated receiver.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using E = LightingClientError;

// Cuts the waits so that a missing reply costs a test tens of milliseconds. One 400 ms read
// attempt still has room for several 40 ms reply timeouts.
LightingTiming shortTiming() {
    LightingTiming timing;
    timing.readAttemptDeadline = 400ms;
    timing.readReplyTimeout = 40ms;
    timing.acknowledgementTimeout = 60ms;
    return timing;
}

// value() throws on an index that make() refuses, so a wrong index in a test fails loudly instead
// of painting another key.
KeyLED led(int index) {
    return KeyLED::make(index).value();
}

class LightingClientKeyColorsTest : public ::testing::Test {
protected:
    // The transport keeps pointers to the receiver and the executor, so both are declared before
    // the client: members are destroyed in reverse order and the client goes first.
    SimulatedReceiver simulated;
    SerialExecutor timers;
    // The test's own name goes into the folder name, so no test here finds a snapshot that another
    // one saved.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (std::string("kestrune-keys-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The empty lambda takes the place of the client's pauses, so retries cost no waiting time.
    // The store writes into this test's folder, which lets a test open a second store on it and
    // check the file.
    LightingClient client{
        HIDLightingTransport::open(
            DeviceIdentity{0x3554, 0xFA09, "Receiver"}, ReportIDFraming::included,
            HIDChannelEnvironment{.bus = &simulated, .timers = &timers, .sendTimeout = 500ms})
            .value(),
        LightingSnapshotStore(folder), std::nullopt, shortTiming(), [](std::chrono::nanoseconds) {}};

    // remove_all accepts a folder that does not exist, so tests that save no snapshot need no
    // special case.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Counts outgoing reports whose command byte is 0x02, the key colour write. Byte 0 is the
    // report number, so the command sits at index 1. Resent packets count too.
    int tablePacketsSent() const {
        int count = 0;
        for (const auto& entry : simulated.log()) {
            count += entry.direction == SimulatedReceiver::Direction::out && entry.bytes[1] == 0x02 ? 1 : 0;
        }
        return count;
    }
    std::map<KeyLED, LEDColor> red() const { return {{led(4), {200, 0, 0}}}; }
};

// The first paint has work to do in both the table and the block; the second has none in either.
// The snapshot must hold the table as it was before the paint, which is why it is copied first.
TEST_F(LightingClientKeyColorsTest, APaintWritesTheTableThenSwitchesPerKeyModeOn) {
    const auto before = simulated.keyColors();
    const auto result = client.paintKeys(red(), OtherKeysPolicy::keep, Brightness::make(7).value()).value();
    // The whole table goes out in 27 packets although a single LED changes.
    EXPECT_EQ(tablePacketsSent(), 27);
    EXPECT_TRUE(result.isConfirmed());
    EXPECT_EQ(result.table.changedLEDs(), std::vector{led(4)});
    EXPECT_EQ(result.tableSnapshot, SnapshotSaveOutcome::saved());
    // LED 4 keeps its red value in table byte 4, so 200 there is the painted colour.
    EXPECT_EQ(simulated.keyColors()[4], 200);
    // Byte 9 is 1 while per-key mode is on, byte 10 holds the effect and byte 94 the per-key
    // brightness, here the 7 passed to the paint.
    EXPECT_EQ(simulated.block()[9], 1);
    EXPECT_EQ(simulated.block()[10], 21);
    EXPECT_EQ(simulated.block()[94], 7);
    EXPECT_EQ(LightingSnapshotStore(folder).load().value()->keyColors->bytes(), before);

    // The same paint again finds nothing to do.
    EXPECT_TRUE(
        client.paintKeys(red(), OtherKeysPolicy::keep, Brightness::make(7).value()).value().wasUnchanged());
}

TEST_F(LightingClientKeyColorsTest, ATableTheKeyboardDidNotKeepStopsThePaintBeforeTheMode) {
    // The receiver now ignores table writes while per-key mode is off. Since the client writes the
    // table before it switches the mode, the read-back finds the old colours.
    simulated.setStoresKeyColorsOnlyInPerKeyMode(true);
    const auto failed = client.paintKeys(red(), OtherKeysPolicy::keep, std::nullopt);
    ASSERT_FALSE(failed);
    const auto* notStored = failed.error().as<E>()->as<E::KeyColorsNotStored>();
    ASSERT_NE(notStored, nullptr);
    EXPECT_TRUE(notStored->unchanged);
    // Just the red byte of LED 4 differs: the wanted green and blue are 0, which the table already
    // holds.
    EXPECT_EQ(notStored->differingBytes, std::vector{4});
    // The mode must stay off, or the keyboard would light up with colours nobody asked for.
    EXPECT_EQ(simulated.block()[9], 0);
}

// With no keys to paint and the others kept, the wanted table equals the one read. The result then
// counts as confirmed without a write, and no snapshot file appears.
TEST_F(LightingClientKeyColorsTest, AnEmptyPaintThatKeepsTheOthersSendsAndSavesNothing) {
    const auto result = client.paintKeys({}, OtherKeysPolicy::keep, std::nullopt).value();
    EXPECT_TRUE(result.wasUnchanged());
    EXPECT_TRUE(result.isConfirmed());
    EXPECT_EQ(tablePacketsSent(), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "lighting-snapshot.json"));
}

TEST_F(LightingClientKeyColorsTest, TableWriteFailuresSayHowFarTheyCame) {
    // The three numbers are the command byte, the packet index and how many times to refuse it; -1
    // refuses without end. Here packet 0 never gets through, so nothing was written and there is
    // nothing to undo.
    simulated.setFaults({.refusedPackets = {{0x02, 0, -1}}});
    const auto none = client.paintKeys(red(), OtherKeysPolicy::keep, std::nullopt);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().as<E>()->kind(), LightingClientErrorKind::keyColorsNotWritten);

    const auto before = simulated.keyColors();
    // Five refusals use up all five attempts at packet 5, after packets 0 to 4 were confirmed. No
    // refusals are left when the client writes the old table back, so the recovery succeeds.
    simulated.setFaults({.refusedPackets = {{0x02, 5, 5}}});
    const auto half = client.paintKeys(red(), OtherKeysPolicy::keep, std::nullopt);
    ASSERT_FALSE(half);
    const auto* interrupted = half.error().as<E>()->as<E::KeyColorWriteInterrupted>();
    ASSERT_NE(interrupted, nullptr);
    EXPECT_EQ(interrupted->packetsConfirmed, 5);
    EXPECT_EQ(interrupted->recovery, WriteRecovery(WriteRecovery::Restored{}));
    EXPECT_EQ(simulated.keyColors(), before);
}

TEST_F(LightingClientKeyColorsTest, AResetPutsTheSnapshotsLightingAndTableBack) {
    // Without an earlier write there is no snapshot, and a reset must fail instead of choosing
    // colours itself.
    EXPECT_EQ(client.resetKeyColors().error(), LightingFailure(E(E::NoSnapshot{})));
    const auto block = simulated.block();
    const auto table = simulated.keyColors();
    // This paint saves the snapshot that the reset needs. Turning the other keys off also changes
    // more of the table than the one red key.
    ASSERT_TRUE(client.paintKeys(red(), OtherKeysPolicy::off, std::nullopt));
    const auto reset = client.resetKeyColors().value();
    EXPECT_TRUE(reset.isConfirmed());
    // Both halves must report a change, as the paint altered the mode in the block as well as the
    // table.
    EXPECT_FALSE(reset.effect.wasUnchanged());
    EXPECT_FALSE(reset.table.wasUnchanged());
    EXPECT_EQ(simulated.block(), block);
    EXPECT_EQ(simulated.keyColors(), table);
}

TEST_F(LightingClientKeyColorsTest, LeavingPerKeyModeTakesTheSnapshotsPerKeyBrightness) {
    ASSERT_TRUE(client.enablePerKeyMode(Brightness::make(9).value()));
    EXPECT_EQ(simulated.block()[94], 9);
    const auto left = client.disablePerKeyMode(LightEffect::fixed).value();
    EXPECT_FALSE(left.wasUnchanged());
    EXPECT_EQ(simulated.block()[9], 0);
    EXPECT_EQ(simulated.block()[10], 1);
    // The 5 comes from the snapshot saved before per-key mode was enabled, and replaces the 9 set
    // above.
    EXPECT_EQ(simulated.block()[94], 5);
    // Per-key is itself an effect value, so it has to be refused as the effect to leave per-key
    // mode for.
    EXPECT_EQ(client.disablePerKeyMode(LightEffect::perKey).error(),
              LightingFailure(LightingError::PerKeyNotSupported{}));
}

} // namespace
} // namespace kestrune
