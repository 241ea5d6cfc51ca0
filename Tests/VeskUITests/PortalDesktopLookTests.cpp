#include "Platform/ProcessSpawn.hpp"
#include "Support/Eventually.hpp"
#include "VeskUI/Design/PortalDesktopLook.hpp"

#include <QCoreApplication>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <unistd.h>

namespace kestrune {
namespace {

// The stand-in portal on a bus of its own, started with dbus-run-session. Commands go to its
// standard input; closing it ends the portal and the bus.
class StandInPortal {
public:
    StandInPortal() {
        int input[2];
        int output[2];
        EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
        const auto child = spawnProcess({.path = "/usr/bin/dbus-run-session",
                                         .arguments = {"dbus-run-session", "--", KESTRUNE_STAND_IN_PORTAL},
                                         .standardInput = input[0],
                                         .standardOutput = output[1],
                                         .standardError = STDERR_FILENO,
                                         .newProcessGroup = true});
        ::close(input[0]);
        ::close(output[1]);
        commands_ = input[1];
        EXPECT_TRUE(child.has_value());
        child_ = child.value_or(-1);
        // The first line is the bus address, written once the portal owns its name.
        FILE* stream = ::fdopen(output[0], "r");
        char line[1024] = {};
        if (std::fgets(line, sizeof line, stream)) {
            address_ = line;
            while (!address_.empty() && address_.back() == '\n') {
                address_.pop_back();
            }
        }
        std::fclose(stream);
    }
    ~StandInPortal() {
        ::close(commands_);
        if (child_ > 0) {
            waitForExit(child_);
        }
    }

    const std::string& address() const { return address_; }
    void send(const std::string& command) {
        const std::string line = command + "\n";
        EXPECT_EQ(::write(commands_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

private:
    int commands_ = -1;
    pid_t child_ = -1;
    std::string address_;
};

void pump() {
    QCoreApplication::processEvents();
}

TEST(PortalDesktopLookTests, ReadsAndFollowsThePortalsAppearance) {
    StandInPortal portal;
    ASSERT_FALSE(portal.address().empty());
    portal.send("scheme 1");
    portal.send("accent 1 0.5 0");
    // The portal takes the commands in its own time: read until both have arrived.
    std::unique_ptr<PortalDesktopLook> probe;
    ASSERT_TRUE(testing::eventually(
        [&] {
            probe = PortalDesktopLook::onBus(portal.address());
            return probe->current().scheme == ThemeScheme::dark &&
                   probe->current().accent == RGBColor(0xFF8000);
        },
        pump));

    std::vector<DesktopLook::Reading> heard;
    probe->watch([&](DesktopLook::Reading reading) { heard.push_back(reading); });
    portal.send("scheme 2");
    ASSERT_TRUE(testing::eventually([&] { return !heard.empty(); }, pump));
    EXPECT_EQ(heard.back(), (DesktopLook::Reading{ThemeScheme::light, RGBColor(0xFF8000)}));

    // An accent outside the range means none is set.
    portal.send("accent -1 -1 -1");
    ASSERT_TRUE(testing::eventually([&] { return heard.size() == 2; }, pump));
    EXPECT_EQ(heard.back(), (DesktopLook::Reading{ThemeScheme::light, fallbackAccent}));
    EXPECT_EQ(probe->current(), heard.back());
}

TEST(PortalDesktopLookTests, NoBusReadsTheFallback) {
    auto look = PortalDesktopLook::onBus("unix:path=/nonexistent/kestrune-bus");
    EXPECT_EQ(look->current(), DesktopLook::Reading{});
}

} // namespace
} // namespace kestrune
