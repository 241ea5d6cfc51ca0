#include "Kestrune/KeyboardInputChoice.hpp"
#include "Support/SysfsFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Keyboard = KeyboardInputChoice::Keyboard;

TEST(KeyboardInputChoiceTest, TheMachineIsReadWithOrWithoutTheReceiverAndTheSimulationOnlyOnRequest) {
    testing::SysfsFixture fixture;
    // No receiver: still the machine and the real support folder, waiting for it.
    const auto waiting =
        KeyboardInputChoice::choose(Keyboard::machine, "/home/someone/.config", fixture.layout());
    EXPECT_FALSE(waiting.isSimulated());
    EXPECT_EQ(waiting.supportFolder(), "/home/someone/.config/Kestrune");
    EXPECT_THAT(waiting.description(), ::testing::HasSubstr("No keyboard is connected"));
    auto none = waiting.system().createManager();
    none->matchAllDevices();
    EXPECT_TRUE(none->copyDevices().empty());

    fixture.addUsbDevice("1-2", 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk",
                         {{"0003:3554:FA09.0001", "Vesk R38", testing::descriptors::keyboard(), {"event1"}}});
    // The same system sees it once it is there.
    EXPECT_EQ(none->copyDevices().size(), 1U);
    EXPECT_THAT(waiting.description(), ::testing::HasSubstr("Reading the Vesk R38 receiver"));

    const auto simulated =
        KeyboardInputChoice::choose(Keyboard::simulated, "/home/someone/.config", fixture.layout());
    EXPECT_TRUE(simulated.isSimulated());
    EXPECT_EQ(simulated.supportFolder(), "/home/someone/.config/Kestrune-simulated");
    // The simulated receiver is plugged in from the start.
    auto simulatedManager = simulated.system().createManager();
    simulatedManager->matchAllDevices();
    EXPECT_EQ(simulatedManager->copyDevices().size(), 3U);
}

} // namespace
} // namespace kestrune
