#include "KeyHolder.hpp"

#include "GuestNodes.hpp"
#include "ReceiverKeys.hpp"
#include "Support/Eventually.hpp"
#include "TakingApplication.hpp"

#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kestrune::testing {

int holdKeysUntilTerminated() {
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    // Blocked before any thread starts, so that every thread leaves it to `sigwait`.
    pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    TakingApplication application{{receiver_keys::takenKey}};
    if (!application.start() ||
        !eventually([] { return !eventNodeNamed(TakingApplication::standInName()).empty(); }, [] {},
                    std::chrono::seconds(5))) {
        return 1;
    }
    std::fwrite(keysTakenLine.data(), 1, keysTakenLine.size(), stdout);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&terminate, &signal);
    return 0;
}

pid_t startKeyHolder() {
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::string program = "/proc/self/exe";
    std::string argument(keyHolderArgument);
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
