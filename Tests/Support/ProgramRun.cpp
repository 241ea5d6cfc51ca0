/*
 * Runs the tool through env and reads its output to the end before waiting for its exit. The other
 * order could hang: a tool that fills the pipe blocks until somebody reads.
 */
#include "ProgramRun.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kestrune::testing {

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      bool readsOutput) {
    ProgramRun run;
    std::array<int, 2> pipe{-1, -1};
    if (arguments.empty() || (readsOutput && ::pipe2(pipe.data(), O_CLOEXEC) != 0)) {
        return run;
    }
    // env looks the tool up in PATH and sets the variables over this process's own.
    std::vector<std::string> line{"env"};
    line.insert(line.end(), environment.begin(), environment.end());
    line.insert(line.end(), arguments.begin(), arguments.end());
    // Without reading, pipe[1] is still -1 and no pipe was made.
    const auto child =
        spawnProcess({.path = "/usr/bin/env", .arguments = std::move(line), .standardOutput = pipe[1]});
    // While this process holds the write end, read() never reports the end of the output.
    if (readsOutput) {
        ::close(pipe[1]);
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t count = ::read(pipe[0], buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            run.output.append(buffer.data(), static_cast<std::size_t>(count));
        }
        ::close(pipe[0]);
    }
    // Only a failed start of env itself leaves -1; for a tool that is not found, env exits with
    // 127.
    if (child) {
        run.exitCode = waitForExit(*child);
    }
    return run;
}

} // namespace kestrune::testing
