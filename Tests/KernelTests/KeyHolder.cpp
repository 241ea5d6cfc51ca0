/*
 * Both ends of a child process that holds F5. The parent side spawns this same program through
 * `/proc/self/exe` with a mode argument and its standard output on a pipe; the child side takes
 * the keys, writes the agreed line and sleeps in `sigwait`. The parent blocks on the pipe until
 * that line or the pipe's end comes, so a returned process ID means the keys are already held.
 */
#include "KeyHolder.hpp"

#include "GuestNodes.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "Platform/Input/WatchedUinputPort.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/input.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrune::testing {

int holdKeysUntilTerminated(bool postsCombination) {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    // Blocked before any thread starts, so that every thread leaves it to `sigwait`.
    pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    // Destroyed in reverse order: first the application, which keeps a raw pointer to the sink,
    // then the sink, then the port it was created on.
    std::shared_ptr<UinputPort> uinput;
    std::unique_ptr<UinputInputSink> sink;
    if (postsCombination) {
        const auto watched = WatchedUinputPort::start({"/proc/self/exe", std::string(stopWatcherArgument)});
        if (!watched->isWatched()) {
            return 1;
        }
        uinput = watched;
        sink = UinputInputSink::create(*uinput);
        if (sink == nullptr) {
            return 1;
        }
    }
    TakingApplication application{{receiver_keys::takenKey}, std::chrono::seconds(3), sink.get(), uinput};
    if (sink != nullptr) {
        application.setOnPerformed([&sink](const HIDInputEvent& event) {
            if (event.usage == receiver_keys::takenKey) {
                const bool isDown = event.value != 0;
                // Ctrl encloses C both ways: value 1 posts Ctrl 1, C 1, and value 0 posts C 0,
                // Ctrl 0.
                for (const std::uint16_t key :
                     {isDown ? KEY_LEFTCTRL : KEY_C, isDown ? KEY_C : KEY_LEFTCTRL}) {
                    sink->key(key, isDown);
                }
            }
        });
    }
    // No desktop opens this holder's stand-in before it says the keys are taken: it holds them once
    // the grab's wait for one is over.
    if (!application.start() ||
        !eventually([] { return !eventNodeNamed(TakingApplication::standInName()).empty(); }, [] {},
                    std::chrono::seconds(5)) ||
        !eventually([&] { return application.holdsTheKeys(); }, [] {}, std::chrono::seconds(5))) {
        return 1;
    }
    // Standard output is a pipe here and so fully buffered: without the flush the line would stay
    // in this process during `sigwait` and the parent would go on waiting.
    std::fwrite(keysTakenLine.data(), 1, keysTakenLine.size(), stdout);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&terminate, &signal);
    return 0;
}

pid_t startKeyHolder(std::string_view argument) {
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = "/proc/self/exe";
    std::string mode(argument);
    std::array<char*, 3> arguments{program.data(), mode.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    // With the parent's writing end closed, a child that exits early ends the pipe and the read
    // returns 0 instead of blocking.
    std::array<char, 16> line{};
    const bool taken = spawned == 0 && ::read(output[0], line.data(), line.size()) ==
                                           static_cast<ssize_t>(keysTakenLine.size());
    ::close(output[0]);
    // SIGKILL, because the holder blocks SIGTERM; the wait then reaps it.
    if (spawned == 0 && !taken) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return spawned == 0 ? child : -1;
}

} // namespace kestrune::testing
