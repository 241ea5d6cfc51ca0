#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/uinput.h>

namespace kestrune {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Records the calls; `failRequest` makes that one ioctl fail with EINVAL.
class RecordingPort final : public UinputPort {
public:
    int open(const char* path, int flags) override {
        opened = path;
        openFlags = flags;
        return openFails ? (errno = EACCES, -1) : 7;
    }
    int ioctl(int, unsigned long request, unsigned long argument) override {
        requests.push_back({request, argument});
        return request == failRequest ? (errno = EINVAL, -1) : 0;
    }
    int ioctl(int, unsigned long request, void* argument) override {
        requests.push_back({request, 0});
        if (request == UI_DEV_SETUP) {
            setup = *static_cast<uinput_setup*>(argument);
        }
        return request == failRequest ? (errno = EINVAL, -1) : 0;
    }
    ssize_t read(int, void*, std::size_t) override { return errno = EAGAIN, -1; }
    ssize_t write(int, const void* data, std::size_t size) override {
        input_event event;
        std::memcpy(&event, data, sizeof event);
        events.push_back({event.type, event.code, event.value});
        return static_cast<ssize_t>(size);
    }
    int close(int fd) override {
        closed.push_back(fd);
        return 0;
    }

    struct Event {
        std::uint16_t type;
        std::uint16_t code;
        std::int32_t value;
        bool operator==(const Event&) const = default;
    };

    std::string opened;
    int openFlags = 0;
    bool openFails = false;
    unsigned long failRequest = 0;
    std::vector<std::pair<unsigned long, unsigned long>> requests;
    uinput_setup setup{};
    std::vector<Event> events;
    std::vector<int> closed;
};

TEST(UinputDeviceTest, AnnouncesCreatesAndDestroys) {
    RecordingPort port;
    {
        auto device = UinputDevice::create(
            port,
            {.name = "Test", .vendorID = 1, .productID = 2, .keys = {KEY_A}, .relativeAxes = {REL_WHEEL}});
        ASSERT_TRUE(device);
        EXPECT_EQ(port.opened, "/dev/uinput");
        EXPECT_TRUE(port.openFlags & O_CLOEXEC);
        EXPECT_THAT(port.requests,
                    ElementsAre(std::pair{UI_SET_EVBIT, static_cast<unsigned long>(EV_KEY)},
                                std::pair{UI_SET_KEYBIT, static_cast<unsigned long>(KEY_A)},
                                std::pair{UI_SET_EVBIT, static_cast<unsigned long>(EV_REL)},
                                std::pair{UI_SET_RELBIT, static_cast<unsigned long>(REL_WHEEL)},
                                std::pair{static_cast<unsigned long>(UI_DEV_SETUP), 0UL},
                                std::pair{static_cast<unsigned long>(UI_DEV_CREATE), 0UL}));
        EXPECT_STREQ(port.setup.name, "Test");
        EXPECT_EQ(port.setup.id.product, 2);
        EXPECT_TRUE(port.closed.empty());
    }
    EXPECT_EQ(port.requests.back().first, static_cast<unsigned long>(UI_DEV_DESTROY));
    EXPECT_THAT(port.closed, ElementsAre(7));
}

TEST(UinputDeviceTest, AFailedStepLeavesNothingOpen) {
    RecordingPort refused;
    refused.openFails = true;
    EXPECT_EQ(UinputDevice::create(refused, {}).error(), "could not open /dev/uinput: Permission denied");

    RecordingPort failing;
    failing.failRequest = UI_DEV_CREATE;
    EXPECT_EQ(UinputDevice::create(failing, UinputSetup{}).error(), "UI_DEV_CREATE failed: Invalid argument");
    EXPECT_THAT(failing.closed, ElementsAre(7));
}

TEST(UinputInputSinkTest, KeysAndHighResolutionWheel) {
    RecordingPort port;
    auto sink = UinputInputSink::create(port);
    ASSERT_TRUE(sink);
    EXPECT_THAT(port.requests, Contains(std::pair{UI_SET_KEYBIT, static_cast<unsigned long>(KEY_VOLUMEUP)}));
    EXPECT_THAT(port.requests,
                Contains(std::pair{UI_SET_RELBIT, static_cast<unsigned long>(REL_WHEEL_HI_RES)}));

    ASSERT_TRUE(sink->key(KEY_C, true));
    ASSERT_TRUE(sink->scroll(20, 0)); // half a click: hi-res only
    ASSERT_TRUE(sink->scroll(20, 40));
    using E = RecordingPort::Event;
    EXPECT_THAT(port.events,
                ElementsAre(E{EV_KEY, KEY_C, 1}, E{EV_SYN, SYN_REPORT, 0}, E{EV_REL, REL_WHEEL_HI_RES, -60},
                            E{EV_SYN, SYN_REPORT, 0}, E{EV_REL, REL_WHEEL_HI_RES, -60},
                            E{EV_REL, REL_WHEEL, -1}, E{EV_REL, REL_HWHEEL_HI_RES, 120},
                            E{EV_REL, REL_HWHEEL, 1}, E{EV_SYN, SYN_REPORT, 0}));
    EXPECT_FALSE(sink->text("a"));
}

} // namespace
} // namespace kestrune
