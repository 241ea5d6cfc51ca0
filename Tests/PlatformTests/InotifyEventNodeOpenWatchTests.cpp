// The watch of a stand-in's opening against the real inotify and timer, in folders of the test's
// own laid out as the nodes, sysfs and udev's records are.

#include "Platform/Input/InotifyEventNodeOpenWatch.hpp"
#include "Support/TemporaryFolder.hpp"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Outcome = EventNodeOpenWatch::Outcome;

class EventNodes {
public:
    EventNodes() {
        std::filesystem::create_directories(places.nodes);
        std::filesystem::create_directories(places.udevRecords);
        // The input device the kernel made, and its event node's numbers.
        std::filesystem::create_directories(places.inputDevices / "input12" / "event7");
        std::ofstream(places.inputDevices / "input12" / "event7" / "dev") << "13:71\n";
    }

    void make(const std::string& node) const { std::ofstream(places.nodes / node).flush(); }
    void open(const std::string& node) const {
        const int descriptor = ::open((places.nodes / node).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
    }
    // udev handled the node.
    void record() const { std::ofstream(places.udevRecords / "c13:71").flush(); }

    testing::TemporaryFolder folder;
    const EventNodePlaces places{.nodes = folder / "dev-input",
                                 .inputDevices = folder / "sys-input",
                                 .udevRecords = folder / "udev-data"};
};

// Waits on the watch's descriptor, as the input thread does, until it has an outcome.
Outcome settled(EventNodeOpenWatch& watch) {
    while (watch.outcome() == Outcome::waiting) {
        pollfd readable{.fd = watch.pollDescriptor(), .events = POLLIN, .revents = 0};
        ::poll(&readable, 1, -1);
    }
    return watch.outcome();
}

TEST(InotifyEventNodeOpenWatch, AnOpeningCountsOnlyOfTheNodeMadeAndOnceUdevHandledIt) {
    struct Case {
        const char* what;
        // What happens to the nodes once the watch began, before the device is followed.
        std::function<void(const EventNodes&)> happens;
        EventNodeOpenWatch::Bounds bounds;
        Outcome expected;
    };
    const std::vector<Case> cases{
        {"opened by the desktop",
         [](const EventNodes& nodes) {
             nodes.make("event7");
             nodes.record();
             nodes.open("event7");
         },
         {.handling = 60s, .opening = 60s},
         Outcome::opened},
        {"opened by udev alone, before its record",
         [](const EventNodes& nodes) {
             nodes.make("event7");
             nodes.open("event7");
             nodes.record();
         },
         {.handling = 60s, .opening = 50ms},
         Outcome::timedOut},
        {"another node opened",
         [](const EventNodes& nodes) {
             nodes.make("event7");
             nodes.make("event8");
             nodes.record();
             nodes.open("event8");
         },
         {.handling = 60s, .opening = 50ms},
         Outcome::timedOut},
        {"opened by no one",
         [](const EventNodes& nodes) {
             nodes.make("event7");
             nodes.record();
         },
         {.handling = 60s, .opening = 50ms},
         Outcome::timedOut},
        {"never handled by udev",
         [](const EventNodes& nodes) {
             nodes.make("event7");
             nodes.open("event7");
         },
         {.handling = 50ms, .opening = 60s},
         Outcome::timedOut},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const EventNodes nodes;
        auto watch = InotifyEventNodeOpenWatch::start(nodes.places);
        ASSERT_TRUE(watch) << watch.error();
        test.happens(nodes);
        (*watch)->follow("input12", test.bounds);
        EXPECT_EQ(settled(**watch), test.expected);
    }
}

// A node of that name that was there before the watch began is another device's, even once udev
// has a record of that name.
TEST(InotifyEventNodeOpenWatch, TheOpeningOfAnEarlierNodeOfTheNameDoesNotCount) {
    const EventNodes nodes;
    nodes.make("event7");
    nodes.record();
    auto watch = InotifyEventNodeOpenWatch::start(nodes.places);
    ASSERT_TRUE(watch) << watch.error();
    nodes.open("event7");
    (*watch)->follow("input12", {.handling = 50ms, .opening = 50ms});
    EXPECT_EQ(settled(**watch), Outcome::timedOut);
}

// A busy udev handles the node long after it was made: the wait for the desktop's opening begins
// with udev's record, however long the opening bound passed before it.
TEST(InotifyEventNodeOpenWatch, TheOpeningBoundCountsFromUdevsRecord) {
    constexpr auto opening = 50ms;
    const EventNodes nodes;
    auto watch = InotifyEventNodeOpenWatch::start(nodes.places);
    ASSERT_TRUE(watch) << watch.error();
    nodes.make("event7");
    (*watch)->follow("input12", {.handling = 60s, .opening = opening});
    // Four opening bounds with no record: whatever woke the watch, it still waits.
    const auto until = std::chrono::steady_clock::now() + 4 * opening;
    while (std::chrono::steady_clock::now() < until) {
        pollfd readable{.fd = (*watch)->pollDescriptor(), .events = POLLIN, .revents = 0};
        ::poll(&readable, 1, static_cast<int>(opening.count()));
        ASSERT_EQ((*watch)->outcome(), Outcome::waiting);
    }
    nodes.record();
    nodes.open("event7");
    EXPECT_EQ(settled(**watch), Outcome::opened);
}

TEST(InotifyEventNodeOpenWatch, ADeviceWithNoEventNodeHasNothingToWaitFor) {
    const EventNodes nodes;
    auto watch = InotifyEventNodeOpenWatch::start(nodes.places);
    ASSERT_TRUE(watch) << watch.error();
    (*watch)->follow("input13", {.handling = 60s, .opening = 60s});
    EXPECT_EQ((*watch)->outcome(), Outcome::timedOut);
}

TEST(InotifyEventNodeOpenWatch, AFolderOfNodesThatCannotBeWatchedSaysWhy) {
    const testing::TemporaryFolder folder;
    const auto watch = InotifyEventNodeOpenWatch::start({.nodes = folder / "missing"});
    ASSERT_FALSE(watch);
    EXPECT_NE(watch.error().find("missing"), std::string::npos);
}

} // namespace
} // namespace kestrune
