// Lights and battery: the lighting client over hidraw, through hidapi, to the emulated receiver's
// vendor channel and the simulated keyboard behind it.

#include "EmulatedReceiver.hpp"
#include "GuestNodes.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrune::testing {
namespace {

using namespace std::chrono_literals;
using E = LightingClientError;

// Each test plugs in an emulated receiver, opens the transport to it and drives a LightingClient
// over that channel, then compares what the client reports with the state the SimulatedReceiver
// holds. SetUp plugs in and waits for the nodes before it opens the transport, which needs them to
// exist. Clients are made inside each test so that one can shorten its timing, while the channel
// belongs to the fixture and stays open until TearDown.
class LightingChannel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(receiver.plugIn());
        ASSERT_TRUE(receiverNodesReady());
        auto opened = HIDLightingTransport::open(DeviceIdentity{0x3554, 0xFA09, EmulatedReceiver::name},
                                                 ReportIDFraming::included, HIDChannelEnvironment::live());
        ASSERT_TRUE(opened) << LightingFailureText::text(opened.error(), AppLanguage::portuguese);
        channel = std::move(*opened);
    }
    void TearDown() override {
        // gtest runs TearDown even when an assertion in SetUp failed, and channel is still null
        // then.
        if (channel) {
            channel->close();
        }
        // The folder has a fixed name, so snapshots left in it would be there for the next test.
        // When nothing was ever written, remove_all finds no folder and that is no error.
        std::filesystem::remove_all(folder);
    }

    LightingClient client(LightingTiming timing = {}) const {
        return LightingClient(channel, LightingSnapshotStore(folder), LightingDeviceID{0x3554, 0xFA09},
                              timing);
    }

    SimulatedReceiver model;
    // Built from model, so it has to be declared after it; destruction runs the other way and the
    // receiver goes first.
    EmulatedReceiver receiver{model};
    std::shared_ptr<HIDLightingTransport> channel;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrune-lighting";
};

TEST_F(LightingChannel, AnEffectABrightnessAndAKeyTableArriveByteForByteEachPacketEchoed) {
    const LightingClient lights = client();

    const auto effect = lights.setEffect(LightEffect::breathing);
    ASSERT_TRUE(effect) << LightingFailureText::text(effect.error(), AppLanguage::portuguese);
    ASSERT_TRUE(effect->sent);
    // The bytes are held against the model's own block, not against another answer of the client,
    // so a mistake the client makes both ways cannot hide.
    EXPECT_EQ(effect->sent->bytes(), model.block());
    // One entry for each of the ten packets, so a packet sent twice would show as a 2 at its
    // place.
    EXPECT_EQ(effect->attemptsPerPacket, std::vector<int>(10, 1));
    EXPECT_EQ(effect->verification, LightingVerification(LightingVerification::Matches{}));

    const auto brightness = lights.setBrightness(Brightness::make(3).value());
    ASSERT_TRUE(brightness) << LightingFailureText::text(brightness.error(), AppLanguage::portuguese);
    ASSERT_TRUE(brightness->sent);
    EXPECT_EQ(brightness->sent->bytes(), model.block());
    EXPECT_EQ(brightness->resends(), 0);

    const std::map<KeyLED, LEDColor> colors = {{KeyLED::make(4).value(), {200, 10, 0}},
                                               {KeyLED::make(90).value(), {0, 0, 255}}};
    const auto painted = lights.paintKeys(colors, OtherKeysPolicy::keep, Brightness::make(6).value());
    ASSERT_TRUE(painted) << LightingFailureText::text(painted.error(), AppLanguage::portuguese);
    EXPECT_TRUE(painted->isConfirmed());
    ASSERT_TRUE(painted->table.sent);
    EXPECT_EQ(painted->table.sent->bytes(), model.keyColors());
    EXPECT_EQ(painted->table.resends(), 0);
    // This goes over the channel once more and so checks the reading path against the same table.
    EXPECT_EQ(lights.readKeyColors().value().bytes(), model.keyColors());
}

TEST_F(LightingChannel, AReceiverThatStopsAnsweringMidBlockFailsAndIsUndoneOnce) {
    // A receiver that falls silent is waited for on every attempt, so the limits are cut to keep
    // the test short.
    LightingTiming quick;
    quick.acknowledgementTimeout = 300ms;
    quick.readAttemptDeadline = 600ms;
    quick.readReplyTimeout = 300ms;
    const LightingClient lights = client(quick);
    const auto before = model.block();
    // The link check, the block read and five of the ten packets.
    receiver.passOnOnly(7);
    const auto failed = lights.setBrightness(Brightness::make(9).value());
    ASSERT_FALSE(failed);
    // The failure is unwrapped in two steps, the client's error and then its case. A null at
    // either step means another kind of failure, and the assertion ends the test before the
    // pointer is used.
    const auto* error = failed.error().as<E>();
    ASSERT_NE(error, nullptr) << LightingFailureText::text(failed.error(), AppLanguage::portuguese);
    const auto* interrupted = error->as<E::WriteInterrupted>();
    ASSERT_NE(interrupted, nullptr) << LightingFailureText::text(failed.error(), AppLanguage::portuguese);
    EXPECT_EQ(interrupted->packetsConfirmed, 5);
    // One undo, which the silent receiver does not confirm either: its first packet is sent as often
    // as the unconfirmed one before it, and nothing after it.
    EXPECT_NE(interrupted->recovery.as<WriteRecovery::Failed>(), nullptr)
        << LightingFailureText::text(failed.error(), AppLanguage::portuguese);
    // The 7 reports passed on, then writeAttempts tries of the sixth packet and as many of the
    // undo's first: with 3 attempts it would be 7 + 2 * 3 = 13.
    EXPECT_EQ(receiver.reportsReceived(), 7 + 2 * quick.writeAttempts);
    // The keyboard takes a block only whole.
    EXPECT_EQ(model.block(), before);
}

TEST_F(LightingChannel, TheBatteryReadingShows) {
    model.setBattery(64, true);
    const auto battery = client().readBatteryStatus();
    ASSERT_TRUE(battery) << LightingFailureText::text(battery.error(), AppLanguage::portuguese);
    EXPECT_EQ(battery->percent, 64);
    EXPECT_EQ(battery->isCharging, true);
}

} // namespace
} // namespace kestrune::testing
