#include "Platform/Input/StoppedProcessWatch.hpp"
#include "Platform/Unix/PassedDescriptors.hpp"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <optional>
#include <poll.h>
#include <span>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

TEST(StoppedProcessWatch, TheStateIsReadAfterTheLastParenthesisOfTheName) {
    const struct {
        std::string_view line;
        std::optional<bool> stopped;
    } cases[] = {
        {"4242 (kestrune) S 1 4242 4242 0 -1", false},
        {"4242 (kestrune) R 1", false},
        {"4242 (kestrune) T 1", true},
        {"4242 (kestrune) t 1", true},
        // A name may hold what looks like the state.
        {"4242 (a) T (b) S 1", false},
        {"4242 (x) S) T 1", true},
        {"4242 kestrune S", std::nullopt},
        {"4242 (kestrune)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, stopped] : cases) {
        EXPECT_EQ(StoppedProcessWatch::isStopLine(line), stopped) << line;
    }
}

// The next message of the device within `bound` milliseconds: none when nothing came, an empty one
// once the device's other end is closed.
std::optional<std::vector<input_event>> nextFrame(int device, int bound) {
    pollfd waiting{.fd = device, .events = POLLIN, .revents = 0};
    if (::poll(&waiting, 1, bound) != 1) {
        return std::nullopt;
    }
    std::vector<input_event> events(KEY_MAX + 2);
    const ssize_t size = ::recv(device, events.data(), events.size() * sizeof(input_event), MSG_DONTWAIT);
    events.resize(size > 0 ? static_cast<std::size_t>(size) / sizeof(input_event) : 0);
    return events;
}

bool isEveryKeyReleased(const std::vector<input_event>& frame) {
    bool released = frame.size() == KEY_MAX + 1;
    for (std::size_t index = 0; released && index + 1 < frame.size(); ++index) {
        released = frame[index].type == EV_KEY && frame[index].code == index + 1 && frame[index].value == 0;
    }
    return released && frame.back().type == EV_SYN && frame.back().code == SYN_REPORT;
}

// A real process, stopped and continued by signals, and a socket in place of a device, which keeps
// each write whole.
TEST(StoppedProcessWatch, EachStopOfTheProcessReleasesEveryKeyUntilTheDeviceIsForgotten) {
    const pid_t watched = ::fork();
    ASSERT_GE(watched, 0);
    if (watched == 0) {
        for (;;) {
            ::pause();
        }
    }
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, link), 0);
    std::jthread watching([theirs = link[1], watched] { StoppedProcessWatch(theirs, watched).run(); });
    int device[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, device), 0);
    ASSERT_TRUE((StopWatchMessage{.kind = StopWatchMessage::Kind::watch, .name = device[1]}.send(link[0])));

    constexpr int bound = 20'000;
    for (int stop = 0; stop < 2; ++stop) {
        SCOPED_TRACE(stop);
        ASSERT_EQ(::kill(watched, SIGSTOP), 0);
        const auto frame = nextFrame(device[0], bound);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(isEveryKeyReleased(*frame)) << frame->size();
        ASSERT_EQ(::kill(watched, SIGCONT), 0);
        // What later looks at the stop wrote.
        while (const auto more = nextFrame(device[0], 0)) {
            EXPECT_TRUE(isEveryKeyReleased(*more)) << more->size();
        }
    }

    // Forgotten, the watcher closes its copy: with ours closed too, the device's other end ends.
    ASSERT_TRUE((StopWatchMessage{.kind = StopWatchMessage::Kind::forget, .name = device[1]}.send(link[0])));
    ::close(device[1]);
    std::optional<std::vector<input_event>> last;
    while ((last = nextFrame(device[0], bound)) && !last->empty()) {
        EXPECT_TRUE(isEveryKeyReleased(*last)) << last->size();
    }
    EXPECT_TRUE(last) << "the watcher kept the device";

    // The watched process's end closed, the watch ends.
    ::close(link[0]);
    watching.join();
    ::close(device[0]);
    ::kill(watched, SIGKILL);
    ::waitpid(watched, nullptr, 0);
}

// A message that brings more descriptors than a watch does, or a forget that brings one, is
// refused whole: the watcher closes every descriptor it was given and keeps none.
TEST(StoppedProcessWatch, EveryDescriptorAMessageBringsBeyondItsOneDeviceIsClosed) {
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, link), 0);
    std::jthread watching([theirs = link[1]] { StoppedProcessWatch(theirs, ::getpid()).run(); });
    const auto sendWith = [&](StopWatchMessage::Kind kind, const std::vector<int>& descriptors) {
        const StopWatchMessage message{.kind = kind, .name = 7};
        return sendWithDescriptors(link[0], std::as_bytes(std::span(&message, 1)), descriptors, MSG_NOSIGNAL);
    };
    const struct {
        StopWatchMessage::Kind kind;
        int descriptors;
    } cases[] = {{StopWatchMessage::Kind::watch, 3},
                 {StopWatchMessage::Kind::forget, 1},
                 {StopWatchMessage::Kind::watch, 20}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.descriptors);
        std::vector<int> ours;
        std::vector<int> given;
        for (int made = 0; made < each.descriptors; ++made) {
            int pair[2];
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
            ours.push_back(pair[0]);
            given.push_back(pair[1]);
        }
        ASSERT_TRUE(sendWith(each.kind, given));
        for (const int descriptor : given) {
            ::close(descriptor);
        }
        // Each other end ends once no copy of the given one is left, the watcher's included.
        for (const int descriptor : ours) {
            pollfd ended{descriptor, POLLIN, 0};
            EXPECT_EQ(::poll(&ended, 1, 20'000), 1);
            char byte = 0;
            EXPECT_EQ(::recv(descriptor, &byte, 1, MSG_DONTWAIT), 0) << "the watcher kept a descriptor";
            ::close(descriptor);
        }
    }
    ::close(link[0]);
}

} // namespace
} // namespace kestrune
