#include "Platform/Input/WatchedUinputPort.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Waits, a few milliseconds at a time, until `done` holds; false when it does not within `limit`.
bool becomes(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        ::poll(nullptr, 0, 5);
    }
    return true;
}

// A watcher killed while the process runs is reaped (no zombie is left), and another is started
// in its place; one that keeps ending is given up after the last start, and the devices go on
// unwatched. The stand-in watcher is a process that waits and does nothing.
TEST(WatchedUinputPort, AWatcherThatEndsIsReapedAndStartedAgainAFewTimes) {
    const auto port = WatchedUinputPort::start({"/bin/sleep", "100000"});
    ASSERT_TRUE(port->isWatched());
    const int device = port->open("/dev/null", O_RDWR);
    ASSERT_GE(device, 0);
    for (int killed = 0; killed <= WatchedUinputPort::mostRestarts; ++killed) {
        SCOPED_TRACE(killed);
        const std::optional<pid_t> watcher = port->watcher();
        ASSERT_TRUE(watcher.has_value());
        ASSERT_EQ(::kill(*watcher, SIGKILL), 0);
        const bool last = killed == WatchedUinputPort::mostRestarts;
        // The next one, once it runs: between the two the port has none.
        EXPECT_TRUE(becomes(
            [&] {
                const std::optional<pid_t> now = port->watcher();
                return last ? !port->isWatched() : now.has_value() && now != watcher;
            },
            20s));
        // Reaped by the port: it is no child of anyone's any more, and no zombie stays.
        EXPECT_TRUE(
            becomes([&] { return !std::filesystem::exists("/proc/" + std::to_string(*watcher)); }, 20s));
    }
    EXPECT_EQ(port->watcher(), std::nullopt);
    EXPECT_EQ(port->close(device), 0);
}

} // namespace
} // namespace kestrune
