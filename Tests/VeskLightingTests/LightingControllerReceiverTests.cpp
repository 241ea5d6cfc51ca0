// The lighting controller over a real lighting client, its transport and the simulated receiver,
// with the application's clock and real executors.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Control/LightingClientOperations.hpp"
#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

class LightingControllerReceiverTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the simulated receiver and the timers, which the
    // transport is given by address, outlive the controller and the other executors. Keep them
    // declared first.
    SimulatedReceiver simulated;
    SerialExecutor timers;
    SerialExecutor actor;
    SerialExecutor worker;
    // The process id keeps test processes running side by side out of each other's snapshots.
    // Tests within one process share the path, so `TearDown` has to empty it between them.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("kestrune-controller-receiver-" + std::to_string(::getpid()));
    std::shared_ptr<LightingController> controller;

    // The layers are built from the bottom up: the transport over the simulated bus, the client
    // over the transport and the snapshot folder, and the controller over the client. These
    // executors run in real time, so the timeouts here are real waits, all far below the ten
    // seconds `await` allows.
    void SetUp() override {
        LightingTiming timing;
        timing.readAttemptDeadline = 400ms;
        timing.readReplyTimeout = 40ms;
        timing.acknowledgementTimeout = 60ms;
        auto transport = HIDLightingTransport::open(
            DeviceIdentity{0x3554, 0xFA09, "Receiver"}, ReportIDFraming::included,
            HIDChannelEnvironment{.bus = &simulated, .timers = &timers, .sendTimeout = 500ms});
        ASSERT_TRUE(transport);
        // The last argument is a function that takes a duration and returns at once, so pauses the
        // client makes through it cost the test no time.
        auto client = std::make_shared<LightingClientOperations>(
            LightingClient(*transport, LightingSnapshotStore(folder), std::nullopt, timing,
                           [](std::chrono::nanoseconds) {}));
        // A zero minimum interval and a zero rest for key colours let consecutive requests go out
        // without the delays the virtual-time tests measure. The limit of sixty writes an hour
        // still stands, and the tests here stay well under it. Without a factory, a failed channel
        // would not be replaced.
        controller = LightingController::create(actor, worker,
                                                {.client = client,
                                                 .makeClient = {},
                                                 .clock = std::make_shared<SystemLightingClock>(actor),
                                                 .budget = LightingWriteBudget(0s, 60, 3600s),
                                                 .keySettleTime = 0s,
                                                 .describe =
                                                     [](const LightingFailure& failure) {
                                                         return LightingFailureText::text(
                                                             failure, AppLanguage::portuguese);
                                                     },
                                                 .observer = {}});
    }
    // The controller is released before the folder is deleted, because its client keeps its
    // snapshots there. Deleting a folder that was never created is not an error.
    void TearDown() override {
        controller.reset();
        std::filesystem::remove_all(folder);
    }

    // Starts an operation and waits for its answer on the test's thread.
    template <class T, class Start> std::expected<T, LightingFailure> await(Start start) {
        // The promise is shared because the callback may outlive this call: after a timeout, a
        // late answer still finds a live promise to fill. It also keeps the callback copyable,
        // which a captured `std::promise` would not. The reply may come once; a second `set_value`
        // would throw.
        auto promise = std::make_shared<std::promise<std::expected<T, LightingFailure>>>();
        auto answer = promise->get_future();
        start([promise](std::expected<T, LightingFailure> value) { promise->set_value(std::move(value)); });
        // A lost answer becomes a recorded failure and an error value, so the caller's
        // `ASSERT_TRUE` ends the test instead of blocking on `get` for good.
        if (answer.wait_for(10s) != std::future_status::ready) {
            ADD_FAILURE() << "no answer";
            return std::unexpected(LightingFailure(LightingCancelled{}));
        }
        return answer.get();
    }
};

TEST_F(LightingControllerReceiverTest, WritesAndReadsReachTheKeyboard) {
    const auto written = await<LightingWriteResult>(
        [&](auto reply) { controller->apply(LightingChange(LightEffect::breathing), std::move(reply)); });
    // The streamed text is evaluated only when the assertion fails, so `error()` is not called on
    // a result that holds a value.
    ASSERT_TRUE(written) << LightingFailureText::text(written.error(), AppLanguage::portuguese);
    EXPECT_TRUE(written->sent);
    const auto brighter = await<LightingWriteResult>([&](auto reply) {
        controller->apply(LightingChange(Brightness::make(3).value()), std::move(reply));
    });
    ASSERT_TRUE(brighter) << LightingFailureText::text(brighter.error(), AppLanguage::portuguese);

    const auto read = await<LightingReadout>([&](auto reply) { controller->readState(std::move(reply)); });
    ASSERT_TRUE(read) << LightingFailureText::text(read.error(), AppLanguage::portuguese);
    EXPECT_EQ(read->state.effect, LightEffect::breathing);
    EXPECT_EQ(read->state.settings->brightness, Brightness::make(3).value());

    // The level must be set before the first battery reading. The controller keeps a reading for a
    // minute, so a change made after one would not show in this test.
    simulated.setBattery(57, true);
    const auto battery = await<BatteryStatus>([&](auto reply) { controller->readBattery(std::move(reply)); });
    EXPECT_EQ(battery, BatteryStatus(57, true));
}

TEST_F(LightingControllerReceiverTest, KeyColoursArePaintedAndReadBack) {
    const KeyLED led = KeyLED::make(4).value();
    const auto painted = await<KeyPaintResult>([&](auto reply) {
        controller->applyKeyColors({{led, {200, 0, 0}}}, OtherKeysPolicy::keep, std::nullopt,
                                   std::move(reply));
    });
    ASSERT_TRUE(painted) << LightingFailureText::text(painted.error(), AppLanguage::portuguese);
    EXPECT_TRUE(painted->isConfirmed());
    // These two checks look into the receiver itself, past the controller and the client, so they
    // hold only if the paint reached the device. The entry for LED 4 carries the 200 of the
    // painted colour.
    EXPECT_EQ(simulated.keyColors()[4], 200);
    EXPECT_EQ(simulated.block()[9], 1);

    const auto table = await<KeyColorTable>([&](auto reply) { controller->readKeyColors(std::move(reply)); });
    ASSERT_TRUE(table) << LightingFailureText::text(table.error(), AppLanguage::portuguese);
    EXPECT_EQ(table->color(led), (LEDColor{200, 0, 0}));

    // The reset is judged by the same block entry as the paint: it read 1 after painting and must
    // read 0 again now.
    const auto restored =
        await<KeyResetResult>([&](auto reply) { controller->restoreEffect(std::move(reply)); });
    ASSERT_TRUE(restored) << LightingFailureText::text(restored.error(), AppLanguage::portuguese);
    EXPECT_EQ(simulated.block()[9], 0);
}

} // namespace
} // namespace kestrune
