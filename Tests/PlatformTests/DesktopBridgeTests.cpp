#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/DBusStandIn.hpp"
#include "Support/Eventually.hpp"
#include "Support/StandInDesktopAddOn.hpp"
#include "Support/TemporaryFolder.hpp"

#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using testing::eventually;
using ::testing::IsEmpty;

TEST(DesktopBridgeContractTest, TheServedInterfaceIsThePackagedContract) {
    // The two are compared as whole texts, so even a change of spacing in one must be made in the
    // other.
    EXPECT_EQ(DesktopBridge::introspection(),
              testing::contentOf(fs::path(KESTRUNE_TEST_DATA_DIR).parent_path().parent_path().parent_path() /
                                 "packaging/dbus/dev.kestrune.Kestrune.DesktopBridge.xml"));
}

TEST(DesktopBridgeAnswerTest, AnAnswerNamesItsCommandOnlyBySerialsThatCouldHaveBeenHandedOut) {
    struct Case {
        DBusValue serial;
        std::optional<std::uint32_t> read;
    };
    // A serial may come in any numeric type as long as its value is a whole number that fits 32
    // unsigned bits: 4294967295 is the largest that does, 4294967296.0 is one too many. 1e300 is
    // there because converting an out-of-range double to an integer is undefined in C++, so the
    // range has to be settled before the conversion.
    const Case cases[] = {
        {std::uint32_t(7), 7},
        {7.0, 7},
        {std::int64_t(4294967295), 4294967295u},
        {-1.0, std::nullopt},
        {4294967296.0, std::nullopt},
        {1e300, std::nullopt},
        {7.5, std::nullopt},
        {std::int32_t(-3), std::nullopt},
        {std::string("7"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial.signature());
        const auto answer = DesktopBridge::answerIn({{"serial", c.serial}, {"x", std::int32_t(3)}});
        // Stops here on a mismatch, since c.read is dereferenced below whenever there is an
        // answer.
        ASSERT_EQ(answer.has_value(), c.read.has_value());
        if (answer) {
            // The serial is taken out of what the command receives; the other fields stay as they
            // were.
            EXPECT_EQ(*answer, (BridgeAnswer{*c.read, DBusDictionary{{"x", std::int32_t(3)}}}));
        }
    }
    // An error field turns the outcome into a failure carrying its text, while the serial still
    // says which command failed.
    EXPECT_EQ(DesktopBridge::answerIn({{"serial", 2u}, {"error", std::string("no-window")}}),
              (BridgeAnswer{2, std::unexpected(std::string("no-window"))}));
}

class DesktopBridgeTest : public ::testing::Test {
protected:
    DesktopBridgeTest() {
        const auto started = bridge.start();
        EXPECT_TRUE(started.has_value()) << started.error().message;
        bridge.observe(loop,
                       [this](const std::optional<BridgeWindow>& window) { reports.push_back(window); });
    }

    // Declared first, so it is destroyed last: the bridge and the add-on both connect to its
    // address.
    test::PrivateBus bus;
    DesktopBridge bridge{{test::connectionTo(bus.address()), test::StandInDesktopAddOn::gnomeShellName,
                          std::chrono::milliseconds(200)}};
    test::StandInDesktopAddOn addOn{bus.address(), test::StandInDesktopAddOn::gnomeShellName};
    ManualExecutor loop;
    std::vector<std::optional<BridgeWindow>> reports;
};

TEST_F(DesktopBridgeTest, TheCompositorsReportsReachTheObserverInOrder) {
    // The desktop entry's ".desktop" ending is dropped on the way to BridgeWindow, so the observer
    // gets "org.gnome.Nautilus".
    ASSERT_TRUE(addOn.reportActiveWindow({{"appId", std::string("org.gnome.Nautilus.desktop")},
                                          {"resourceClass", std::string("org.gnome.Nautilus")},
                                          {"resourceName", std::string("nautilus")},
                                          {"pid", std::int32_t(4242)}}));
    // A script bridge may send the pid as a double, and a window without a desktop entry.
    ASSERT_TRUE(addOn.reportActiveWindow({{"resourceClass", std::string("xterm")}, {"pid", 77.0}}));
    // An empty report means that no window is active and reaches the observer as nullopt.
    ASSERT_TRUE(addOn.reportActiveWindow({}));
    EXPECT_THAT(reports, IsEmpty()) << "reports run on the observer's executor";

    loop.runUntilIdle();
    EXPECT_THAT(reports,
                ElementsAre(BridgeWindow{"org.gnome.Nautilus", "org.gnome.Nautilus", "nautilus", 4242},
                            BridgeWindow{"", "xterm", "", 77}, std::nullopt));
    EXPECT_EQ(bridge.activeWindow(), std::nullopt);

    // Ends only the reports. The bridge goes on tracking the active window, so activeWindow()
    // changes below while the count of reports stays at three.
    bridge.stopObserving();
    ASSERT_TRUE(addOn.reportActiveWindow({{"appId", std::string("firefox-esr")}, {"pid", 9u}}));
    loop.runUntilIdle();
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(bridge.activeWindow(), (BridgeWindow{"firefox-esr", "", "", 9}));
}

TEST_F(DesktopBridgeTest, OnlyTheCompositorsConnectionIsListenedTo) {
    // A second connection has a unique bus name of its own, which is not the one that owns the
    // name the bridge listens to.
    DBusConnection impostor(bus.address());
    const auto forged = impostor.call({std::string(DesktopBridge::busName),
                                       std::string(DesktopBridge::objectPath),
                                       std::string(DesktopBridge::interfaceName),
                                       "ActiveWindowChanged",
                                       {DBusDictionary{{"appId", std::string("forged")}}}},
                                      std::chrono::seconds(5));
    ASSERT_FALSE(forged.has_value());
    EXPECT_TRUE(forged.error().isDenied()) << forged.error().name;
    // Gives a report that had been queued by mistake the chance to show before the list is
    // checked.
    loop.runUntilIdle();
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_EQ(bridge.activeWindow(), std::nullopt);
}

TEST_F(DesktopBridgeTest, CommandsAreAnsweredThroughTheLongPoll) {
    EXPECT_EQ(bridge.request("screens", {}, std::chrono::seconds(2)),
              std::unexpected(std::string("no-add-on")))
        << "without an add-on asking for work, a command fails at once";

    addOn.serve([](const DBusDictionary& request) -> DBusDictionary {
        const std::string command = textIn(request, "command").value_or("");
        if (command == "window-frame") {
            // As a script bridge sends numbers: the serial comes back as a double.
            return {{"serial", double(std::get<std::uint32_t>(request.at("serial")))},
                    {"error", std::string("gone")}};
        }
        return {{"width", 1280.0}, {"echo", request.at("window")}};
    });
    ASSERT_TRUE(eventually([&] { return addOn.idlePolls() > 0; })) << "an idle poll is let go empty";

    const auto placed = bridge.request("set-window-frame", {{"window", std::string("w1")}, {"x", 10.0}},
                                       std::chrono::seconds(5));
    ASSERT_TRUE(placed.has_value()) << placed.error();
    // The echoed "w1" shows that the command's arguments reached the add-on.
    EXPECT_EQ(*placed, (DBusDictionary{{"width", 1280.0}, {"echo", std::string("w1")}}));
    EXPECT_EQ(bridge.request("window-frame", {{"window", std::string("w2")}}, std::chrono::seconds(5)),
              std::unexpected(std::string("gone")));

    const auto asked = addOn.requests();
    // Two, not three: the "screens" command that failed before the add-on served was not kept for
    // a later poll.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(textIn(asked[0], "command"), "set-window-frame");
    EXPECT_EQ(numberIn(asked[0], "x"), 10.0);
    EXPECT_NE(asked[0].at("serial"), asked[1].at("serial"));
}

TEST_F(DesktopBridgeTest, AnAddOnThatDoesNotAnswerFailsTheCommandInTime) {
    // Answers with a serial that belongs to no waiting command, so the request below runs out its
    // 300 ms as if nothing had come.
    addOn.serve([](const DBusDictionary&) -> DBusDictionary { return {{"serial", std::uint32_t(999999)}}; });
    ASSERT_TRUE(eventually([&] { return addOn.idlePolls() > 0; }));

    EXPECT_EQ(bridge.request("screens", {}, std::chrono::milliseconds(300)),
              std::unexpected(std::string("no-add-on")));
}

// Window commands come from the main loop: an add-on that has stopped polling must not hold it for
// the whole patience of each command.
TEST_F(DesktopBridgeTest, AnAddOnThatStoppedPollingFailsTheCommandWithoutTheWait) {
    addOn.serve([](const DBusDictionary&) -> DBusDictionary { return {{"width", 1.0}}; });
    ASSERT_TRUE(eventually([&] { return addOn.idlePolls() > 0; }));
    // One answered command first, so that the bridge has known a working add-on before the polling
    // stops.
    ASSERT_TRUE(bridge.request("screens", {}, std::chrono::seconds(5)).has_value());
    addOn.stopServing();

    constexpr auto patience = std::chrono::seconds(60);
    for (int command = 0; command < 3; ++command) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(bridge.request("screens", {}, patience), std::unexpected(std::string("no-add-on")));
        // Each command must fail within 30 of its 60 seconds, the first one after the stop
        // included.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, patience / 2);
    }
    // Only the command answered earlier was handed out; the three failed ones never reached the
    // add-on.
    EXPECT_EQ(addOn.requests().size(), 1u);
}

// What a fade sends goes out in order without waiting; of each kind only the newest waits for the
// next poll, so a slow add-on catches up at once instead of playing every step.
TEST(DesktopBridgeSendTest, OnlyTheNewestOfEachKindWaitsForTheNextPoll) {
    test::PrivateBus bus;
    DesktopBridge bridge{{test::connectionTo(bus.address()), test::StandInDesktopAddOn::gnomeShellName,
                          std::chrono::milliseconds(200), std::chrono::seconds(20)}};
    ASSERT_TRUE(bridge.start());
    test::StandInDesktopAddOn addOn{bus.address(), test::StandInDesktopAddOn::gnomeShellName};
    std::promise<void> released;
    const std::shared_future<void> release = released.get_future().share();
    addOn.serve([release](const DBusDictionary& request) -> DBusDictionary {
        if (textIn(request, "command") == "busy") {
            // Holds the add-on inside its first command, so that it cannot poll while the others
            // queue up.
            release.wait();
        }
        return {};
    });

    // The add-on is busy with the first while the rest are sent.
    bridge.send("busy", {}, "first");
    // "busy" must have been taken before the rest is sent, or it would still be waiting in the
    // queue with them.
    ASSERT_TRUE(eventually([&] { return addOn.requests().size() == 1; }));
    bridge.send("set-overlay-opacity", {{"opacity", 0.25}}, "overlay");
    bridge.send("set-overlay-opacity", {{"opacity", 0.5}}, "overlay");
    bridge.send("other", {}, "second");
    // Replaces the waiting opacity 0.5, which had itself replaced 0.25, and takes its place behind
    // "other" rather than the older one's place in front.
    bridge.send("hide-overlay", {}, "overlay");
    // The bridge's actor takes them in the order sent; an awaited command, which nothing replaces,
    // comes after them.
    std::thread asker([&] { EXPECT_TRUE(bridge.request("screens", {}, std::chrono::seconds(20))); });
    released.set_value();
    // "screens" is answered last, so after the join every earlier command has been recorded.
    asker.join();

    std::vector<std::string> commands;
    for (const DBusDictionary& request : addOn.requests()) {
        commands.push_back(textIn(request, "command").value_or(""));
    }
    EXPECT_THAT(commands, ElementsAre("busy", "other", "hide-overlay", "screens"));
}

TEST_F(DesktopBridgeTest, OneBridgeOwnsTheName) {
    // Another process, with a connection of its own.
    DesktopBridge second({test::connectionTo(bus.address()), test::StandInDesktopAddOn::gnomeShellName});
    // The fixture's bridge has held the name since its constructor, so this start fails instead of
    // queueing for the name or taking it over.
    const auto started = second.start();
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error().name, "kestrune.NameTaken");
}

} // namespace
} // namespace kestrune
