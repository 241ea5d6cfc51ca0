#include "KeyHolder.hpp"

#include "GuestNodes.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Input/UinputInputSink.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"
#include "VeskEngine/EventPoster.hpp"

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrune::testing {

namespace {

// The virtual key code of C, as combinations store it.
constexpr std::uint16_t holderPostedC = 0x08;

} // namespace

int holdKeysUntilTerminated(HolderPosting posting) {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    // Blocked before any thread starts, so that every thread leaves it to `sigwait`.
    pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    LinuxUinputPort port;
    const std::unique_ptr<UinputInputSink> sink =
        posting == HolderPosting::combination ? UinputInputSink::create(port) : nullptr;
    if (posting == HolderPosting::combination && !sink) {
        return 1;
    }
    std::optional<EventPoster> poster;
    TakingApplication application{{receiver_keys::takenKey}, std::chrono::seconds(3), sink.get()};
    if (sink) {
        poster.emplace(*sink);
        application.setOnPerformed([&poster](const HIDInputEvent& event) {
            if (event.usage == receiver_keys::takenKey) {
                static_cast<void>(poster->postKey(holderPostedC, Modifiers::control(), event.value != 0));
            }
        });
    }
    const auto ready = [&sink] {
        return !eventNodeNamed(TakingApplication::standInName()).empty() &&
               (!sink || !eventNodeNamed(holderPostingName).empty());
    };
    if (!application.start() || !eventually(
                                    ready, [] {}, std::chrono::seconds(5))) {
        return 1;
    }
    std::fwrite(keysTakenLine.data(), 1, keysTakenLine.size(), stdout);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&terminate, &signal);
    return 0;
}

pid_t startKeyHolder(HolderPosting posting) {
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = "/proc/self/exe";
    std::string argument(posting == HolderPosting::combination ? postingKeyHolderArgument
                                                               : keyHolderArgument);
    std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::array<char, 16> line{};
    const bool taken = spawned == 0 && ::read(output[0], line.data(), line.size()) ==
                                           static_cast<ssize_t>(keysTakenLine.size());
    ::close(output[0]);
    if (spawned == 0 && !taken) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return spawned == 0 ? child : -1;
}

} // namespace kestrune::testing
