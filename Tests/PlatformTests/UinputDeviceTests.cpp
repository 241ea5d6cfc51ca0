#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Support/RecordingUinput.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/uinput.h>
#include <thread>
#include <vector>

namespace kestrune {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

using Port = testing::RecordingUinput;
using Written = testing::WrittenEvent;

TEST(UinputDeviceTest, AnnouncesCreatesAndDestroys) {
    Port port;
    {
        auto device = UinputDevice::create(
            port,
            {.name = "Test", .vendorID = 1, .productID = 2, .keys = {KEY_A}, .relativeAxes = {REL_WHEEL}});
        ASSERT_TRUE(device);
        EXPECT_EQ(port.openedPath(), "/dev/uinput");
        EXPECT_TRUE(port.openFlags() & O_CLOEXEC);
        EXPECT_THAT(port.requests(),
                    ElementsAre(std::pair{UI_SET_EVBIT, static_cast<unsigned long>(EV_KEY)},
                                std::pair{UI_SET_KEYBIT, static_cast<unsigned long>(KEY_A)},
                                std::pair{UI_SET_EVBIT, static_cast<unsigned long>(EV_REL)},
                                std::pair{UI_SET_RELBIT, static_cast<unsigned long>(REL_WHEEL)},
                                std::pair{static_cast<unsigned long>(UI_DEV_SETUP), 0UL},
                                std::pair{static_cast<unsigned long>(UI_DEV_CREATE), 0UL}));
        EXPECT_STREQ(port.setup().name, "Test");
        EXPECT_EQ(port.setup().id.product, 2);
        EXPECT_TRUE(port.closed().empty());
    }
    EXPECT_EQ(port.requests().back().first, static_cast<unsigned long>(UI_DEV_DESTROY));
    EXPECT_EQ(port.closed(), port.opened());
}

TEST(UinputDeviceTest, AFailedStepLeavesNothingOpen) {
    Port refused;
    refused.failOpening();
    EXPECT_EQ(UinputDevice::create(refused, {}).error(), "could not open /dev/uinput: Permission denied");

    Port failing;
    failing.failRequest(UI_DEV_CREATE);
    EXPECT_EQ(UinputDevice::create(failing, UinputSetup{}).error(), "UI_DEV_CREATE failed: Invalid argument");
    EXPECT_EQ(failing.closed(), failing.opened());
}

// Only a node that is not there at all means no key can ever be posted; one that refuses us can be
// opened to us by the udev rule.
TEST(UinputDeviceTest, AHostLacksUinputOnlyWithoutTheNode) {
    struct Case {
        std::optional<int> openError; // none: it opens
        bool lacks;
    };
    const Case cases[] = {
        {std::nullopt, false}, {EACCES, false}, {EPERM, false}, {ENOENT, true}, {ENODEV, true}};
    for (const Case& c : cases) {
        Port port;
        if (c.openError) {
            port.failOpening(*c.openError);
        }
        EXPECT_EQ(hostLacksUinput(port), c.lacks) << c.openError.value_or(0);
        EXPECT_EQ(port.openedPath(), "/dev/uinput");
    }
}

TEST(UinputInputSinkTest, KeysAndHighResolutionWheel) {
    Port port;
    auto sink = UinputInputSink::create(port);
    ASSERT_TRUE(sink);
    EXPECT_THAT(port.requests(),
                Contains(std::pair{UI_SET_KEYBIT, static_cast<unsigned long>(KEY_VOLUMEUP)}));
    EXPECT_THAT(port.requests(),
                Contains(std::pair{UI_SET_RELBIT, static_cast<unsigned long>(REL_WHEEL_HI_RES)}));

    ASSERT_TRUE(sink->key(KEY_C, true));
    ASSERT_TRUE(sink->scroll(20, 0)); // half a click: hi-res only
    ASSERT_TRUE(sink->scroll(20, 40));
    using E = Written;
    EXPECT_THAT(port.written(),
                ElementsAre(E{EV_KEY, KEY_C, 1}, E{EV_SYN, SYN_REPORT, 0}, E{EV_REL, REL_WHEEL_HI_RES, -60},
                            E{EV_SYN, SYN_REPORT, 0}, E{EV_REL, REL_WHEEL_HI_RES, -60},
                            E{EV_REL, REL_WHEEL, -1}, E{EV_REL, REL_HWHEEL_HI_RES, 120},
                            E{EV_REL, REL_HWHEEL, 1}, E{EV_SYN, SYN_REPORT, 0}));
    EXPECT_FALSE(sink->text("a"));

    port.clearWritten();
    ASSERT_TRUE(sink->key(KEY_LEFTMETA, true));
    ASSERT_TRUE(sink->key(KEY_LEFTMETA, false));
    ASSERT_TRUE(sink->key(KEY_LEFTSHIFT, true));
    sink.reset(); // C and Shift are still down: released before the device goes
    EXPECT_THAT(port.written(),
                ElementsAre(E{EV_KEY, KEY_LEFTMETA, 1}, E{EV_SYN, SYN_REPORT, 0}, E{EV_KEY, KEY_LEFTMETA, 0},
                            E{EV_SYN, SYN_REPORT, 0}, E{EV_KEY, KEY_LEFTSHIFT, 1}, E{EV_SYN, SYN_REPORT, 0},
                            E{EV_KEY, KEY_LEFTSHIFT, 0}, E{EV_KEY, KEY_C, 0}, E{EV_SYN, SYN_REPORT, 0}));
}

TEST(UinputDeviceTest, AFrameIsOneWriteClosedByItsReport) {
    Port port;
    auto device = UinputDevice::create(port, {.name = "Test", .keys = {KEY_A}, .relativeAxes = {}});
    ASSERT_TRUE(device);
    const std::vector<UinputEvent> frame{{EV_MSC, MSC_SCAN, 0x70004}, {EV_KEY, KEY_A, 1}};
    ASSERT_TRUE((*device)->writeFrame(frame));
    EXPECT_EQ(port.writes(), 1);
    EXPECT_THAT(port.written(), ElementsAre(Written{EV_MSC, MSC_SCAN, 0x70004}, Written{EV_KEY, KEY_A, 1},
                                            Written{EV_SYN, SYN_REPORT, 0}));
}

TEST(UinputInputSinkTest, WhatItHoldsIsLetGoOfOnRequestInOneFrame) {
    Port port;
    auto sink = UinputInputSink::create(port);
    ASSERT_TRUE(sink);
    ASSERT_TRUE(sink->key(KEY_LEFTCTRL, true));
    ASSERT_TRUE(sink->key(KEY_C, true));
    port.clearWritten();

    // From another thread, as the watch on a hung main loop asks.
    std::thread([&sink] { sink->releaseHeld(); }).join();
    EXPECT_EQ(port.writes(), 1);
    EXPECT_THAT(port.written(), ElementsAre(Written{EV_KEY, KEY_LEFTCTRL, 0}, Written{EV_KEY, KEY_C, 0},
                                            Written{EV_SYN, SYN_REPORT, 0}));
    // The loop's own release when it answers again is harmless, and nothing is left to release.
    ASSERT_TRUE(sink->key(KEY_C, false));
    port.clearWritten();
    sink.reset();
    EXPECT_EQ(port.writes(), 0);
}

} // namespace
} // namespace kestrune
