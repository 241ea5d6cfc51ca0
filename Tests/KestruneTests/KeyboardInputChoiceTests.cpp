#include "Kestrune/KeyboardInputChoice.hpp"
#include "Support/SysfsFixture.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(KeyboardInputChoiceTest, TheReceiverDecidesBetweenTheMachineAndTheSimulatedKeyboard) {
    testing::SysfsFixture fixture;
    const auto simulated = KeyboardInputChoice::choose("/home/someone/.config", fixture.layout());
    EXPECT_TRUE(simulated.isSimulated());
    EXPECT_EQ(simulated.supportFolder(), "/home/someone/.config/Kestrune-simulated");
    // The simulated receiver is plugged in from the start.
    auto simulatedManager = simulated.system().createManager();
    simulatedManager->matchAllDevices();
    EXPECT_EQ(simulatedManager->copyDevices().size(), 3U);

    fixture.addUsbDevice("1-2", 0x3554, 0xFA09, "Vesk R38 Receiver", "Vesk",
                         {{"0003:3554:FA09.0001", "Vesk R38", testing::descriptors::keyboard(), {"event1"}}});
    const auto machine = KeyboardInputChoice::choose("/home/someone/.config", fixture.layout());
    EXPECT_FALSE(machine.isSimulated());
    EXPECT_EQ(machine.supportFolder(), "/home/someone/.config/Kestrune");
    auto manager = machine.system().createManager();
    manager->matchAllDevices();
    EXPECT_EQ(manager->copyDevices().size(), 1U);
}

} // namespace
} // namespace kestrune
