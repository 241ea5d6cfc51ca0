// The lighting battery reader over the real HID channel to the simulated receiver.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskBattery/BatteryMonitor.hpp"
#include "VeskBattery/LightingBatteryReader.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

const DeviceIdentity batteryReceiver{0x3554, 0xFA09, "Vesk R38 Receiver"};

// Reads run against the simulated receiver, with the channel's timers and the reader's work on
// serial executors of their own. The counters are atomic because sessions may be opened and closed
// away from the test's thread.
class LightingBatteryReaderTest : public ::testing::Test {
protected:
    SimulatedReceiver simulated;
    SerialExecutor timers;
    SerialExecutor worker;
    testing::TemporaryFolder folder;
    std::atomic<int> opens = 0;
    std::atomic<int> closes = 0;

    // The receiver's channel, counting the sessions opened and closed.
    LightingBatteryReader::OpenSession counted() {
        // The real opener is wrapped, not replaced, so its checks and failures stay as they are. A
        // failed open is returned before the count, which lets `opens` stand for sessions that
        // someone has to close.
        auto open = LightingBatteryReader::receiverChannel(
            HIDChannelEnvironment{.bus = &simulated, .timers = &timers, .sendTimeout = 500ms});
        return [this, open](const DeviceIdentity& device) -> std::expected<LightingSession, LightingFailure> {
            auto session = open(device);
            if (!session) {
                return session;
            }
            ++opens;
            // The session keeps the original transport and gets a close function that counts and
            // then calls the original one. Without that last call the simulated node would stay
            // open.
            return LightingSession{session->transport, [this, close = session->close] {
                                       ++closes;
                                       close();
                                   }};
        };
    }

    // Declared after everything `counted()` touches: the simulator, the timers and the counters
    // have to exist when it is built.
    LightingBatteryReader reader{counted(), folder.path(), worker};
};

TEST_F(LightingBatteryReaderTest, ReadsTheLevelAndTheChargingStateAndClosesTheSession) {
    struct Case {
        int percent;
        std::optional<bool> charging;
    };
    // 1 and 100 are the ends of the accepted range, and the three cases cover unknown, charging
    // and not charging.
    for (const Case c : {Case{57, std::nullopt}, Case{100, true}, Case{1, false}}) {
        simulated.setBattery(c.percent, c.charging);
        EXPECT_EQ(reader.read(batteryReceiver), (BatteryAnswer{c.percent, c.charging}));
    }
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(simulated.openNodes(), 0);
    // Reading wrote nothing, not even the first-seen snapshot.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(LightingBatteryReaderTest, FailuresReachTheCallerUnchangedAndAnOpenSessionIsClosedOnce) {
    // The receiver still answers here and only the keyboard is away, so a session is opened and
    // has to be closed although the read fails.
    simulated.setOnline(false);
    EXPECT_EQ(reader.read(batteryReceiver).error(),
              BatteryReadFailure(LightingFailure(LightingClientError(LightingClientError::KeyboardAway{}))));
    EXPECT_EQ(closes, 1);

    simulated.setOnline(true);
    // 0 percent is refused as out of range, not shown as an empty battery. The caller gets the
    // sentence for it as the error's text.
    simulated.setBattery(0, false);
    EXPECT_EQ(reader.read(batteryReceiver).error(),
              BatteryReadFailure(BatteryReadError{LightingFailureText::text(
                  LightingError(LightingError::BatteryOutOfRange{0}), AppLanguage::portuguese)}));
    EXPECT_EQ(closes, 2);

    // From here on no session is opened: the device is gone, and then the cable's product id is
    // refused. Both counters stay at 2, so a failed open is not followed by a close.
    simulated.unplug();
    EXPECT_EQ(reader.read(batteryReceiver).error(),
              BatteryReadFailure(LightingFailure(LightingTransportError::DeviceNotFound{0x3554, 0xFA09})));
    const DeviceIdentity cable{0x3554, 0x0001, "Vesk R38"};
    EXPECT_EQ(reader.read(cable).error(), BatteryReadFailure(LightingFailure(LightingSessionError{})));
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(closes, 2);
}

TEST(LightingBatteryReaderAnswer, AReadoutWithoutBatteryGivesItsProblemOrTheStandingSentence) {
    std::array<std::uint8_t, LEDSettingsBlock::length> bytes{};
    bytes[126] = 0x5A;
    bytes[127] = 0xA5;
    const LEDSettingsBlock block = LEDSettingsBlock::make(bytes).value();
    // Holds neither a battery level nor a problem text, the case in which `answer()` falls back to
    // the default error and its sentence.
    const LightingReadout readout{std::nullopt, block, decodeLightingState(block, std::nullopt).value(),
                                  std::nullopt};
    const auto unreported = LightingBatteryReader::answer(readout);
    EXPECT_EQ(unreported.error(), BatteryReadFailure(BatteryReadError{}));
    EXPECT_EQ(unreported.error().message(), "The keyboard did not report its battery.");

    auto withProblem = readout;
    withProblem.batteryProblem = "A resposta da bateria veio curta demais.";
    EXPECT_EQ(LightingBatteryReader::answer(withProblem).error().message(),
              "A resposta da bateria veio curta demais.");
}

TEST_F(LightingBatteryReaderTest, TheMonitorShowsWhatTheReceiverReports) {
    ManualExecutor main;
    std::vector<KeyboardBatteryStatus> statuses;
    // The monitor owns a copy of the fixture's reader. The copy still opens sessions through the
    // counting function, so `opens` sees its reads too.
    const auto monitor = BatteryMonitor::create(
        main, main.clock(), std::make_shared<LightingBatteryReader>(reader), BatteryMonitor::defaultInterval,
        [&](const KeyboardBatteryStatus& status) { statuses.push_back(status); }, {});
    simulated.setBattery(42, true);
    monitor->deviceDidChange(batteryReceiver, true);
    monitor->start();
    // The read finishes on the worker's thread, but its result reaches the monitor through `main`,
    // which moves only when it is run. The second function therefore drains it between checks.
    ASSERT_TRUE(testing::eventually([&] { return !statuses.empty(); }, [&] { main.runUntilIdle(); }));
    const auto reading = monitor->status().reading();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->percent, 42);
    EXPECT_EQ(reading->isCharging, true);
    // Connecting and starting both ask for a read, but the second request finds the first still
    // running, so one session is enough.
    EXPECT_EQ(opens, 1);
}

} // namespace
} // namespace kestrune
