// The gated battery reader on virtual time, over the real channel gate and a reader whose reads the
// test finishes by hand.

#include "HeldReader.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskBattery/GatedBatteryReader.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// `read()` lets the executor settle before it returns, so an `answer` that is still empty means
// the read is waiting, either for the gate or for the test. An `answer` that holds an error means
// the read has failed.
class GatedBatteryReaderTest : public ::testing::Test {
protected:
    ManualExecutor executor;
    std::shared_ptr<LightingChannelGate> gate = LightingChannelGate::create(executor);
    std::shared_ptr<HeldReader> base = std::make_shared<HeldReader>();
    GatedBatteryReader reader{base, gate};
    std::optional<BatteryReader::Result> answer;

    void read(const DeviceIdentity& device) {
        reader.readBattery(device, [this](BatteryReader::Result result) { answer = std::move(result); });
        executor.runUntilIdle();
    }

    // Takes the channel as a lighting write would; true once granted.
    std::shared_ptr<bool> holdGate() {
        // The flag is shared with the callback because the grant may come long after this function
        // has returned, as when a read holds the gate first.
        auto granted = std::make_shared<bool>(false);
        gate->acquire(LightingChannelGate::waitLimit,
                      [granted](auto result) { *granted = result.has_value(); });
        executor.runUntilIdle();
        return granted;
    }
};

TEST_F(GatedBatteryReaderTest, TheReceiverIsReadWhileHoldingTheGateWhateverItsName) {
    read(DeviceIdentity{0x3554, 0xFA09, "any name"});
    ASSERT_EQ(base->reads.size(), 1u);
    EXPECT_EQ(base->reads[0].device.name, "any name");
    EXPECT_TRUE(gate->isOccupied());

    // A lighting write that arrives meanwhile waits for the read.
    const auto writing = holdGate();
    EXPECT_FALSE(*writing);

    // Finishing the read releases the gate, which then passes to the waiting write. Both show
    // after one run of the executor.
    base->answer(BatteryAnswer{80, true});
    executor.runUntilIdle();
    EXPECT_EQ(answer, BatteryReader::Result(BatteryAnswer{80, true}));
    EXPECT_TRUE(*writing);
}

TEST_F(GatedBatteryReaderTest, AnotherDeviceIsRefusedAtOnceWithoutTouchingTheGate) {
    // The gate is held first so that a refusal that queued would show up as a waiter. The name
    // matches the keyboard, but the product id is not the receiver's, and the ids decide.
    const auto writing = holdGate();
    read(DeviceIdentity{0x3554, 0xFA0A, "Vesk R38"});
    ASSERT_TRUE(answer.has_value());
    ASSERT_FALSE(answer->has_value());
    const auto* failure = answer->error().as<LightingFailure>();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->is<LightingSessionError>());
    EXPECT_EQ(gate->waitingCount(), 0u);
    EXPECT_TRUE(base->reads.empty());
}

TEST_F(GatedBatteryReaderTest, AGateHeldPastTheLimitFailsTheReadWithoutReading) {
    const auto writing = holdGate();
    read(DeviceIdentity{0x3554, 0xFA09, "Receiver"});
    // The holder does not let go. One millisecond before the limit the read is still waiting; at
    // the limit itself it fails with the gate's error.
    executor.advance(LightingChannelGate::waitLimit - 1ms);
    EXPECT_FALSE(answer.has_value());

    executor.advance(1ms);
    ASSERT_TRUE(answer.has_value());
    ASSERT_FALSE(answer->has_value());
    const auto* failure = answer->error().as<LightingFailure>();
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->is<LightingChannelGateError>());
    EXPECT_TRUE(base->reads.empty());
}

TEST_F(GatedBatteryReaderTest, AFailingReadGivesTheGateBackAndPassesItsFailureOn) {
    read(DeviceIdentity{0x3554, 0xFA09, "Receiver"});
    base->answer(std::unexpected(BatteryReadError{"no level"}));
    executor.runUntilIdle();
    EXPECT_EQ(answer, BatteryReader::Result(std::unexpected(BatteryReadError{"no level"})));

    // A grant at once, with nobody else releasing, proves that the failed read gave the gate back.
    // Otherwise every later write would wait out its limit.
    const auto writing = holdGate();
    EXPECT_TRUE(*writing);
}

} // namespace
} // namespace kestrune
