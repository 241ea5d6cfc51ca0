#pragma once

#include "VeskEngine/CommandRunning.hpp"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {

class Executor;

// Runs each script in a login shell as the leader of a new process group, with no input, its
// output and errors on one pipe of which only the end is kept, and a time limit: the group is
// asked to end (TERM) and killed (KILL) after a grace. Every run has its own thread; results are
// posted to the main loop. All times are on the monotonic clock.
//
// Programs a script starts in the background outlive the run and Kestrune itself: when the run
// ends while they still hold the output open, the pipe is handed to a drain of its own, so that
// they never die of a write to a pipe nobody reads.
class ProcessCommandRunner final : public CommandRunning {
public:
    struct Configuration {
        std::string shellPath;
        // Placed between the shell's name and the script.
        std::vector<std::string> shellArguments;
        std::chrono::duration<double> terminationGrace;
        std::chrono::duration<double> drainGrace;
        std::size_t tailBytes;
    };

    // The user's login shell (below, from this process's account and environment), a grace of
    // 2 s before the kill, 0.3 s of draining, 4096 bytes kept.
    static Configuration standardConfiguration();
    // The shell is the first of the password database's one and `$SHELL` that is an executable
    // file named by its full path, else /bin/sh. A shell known to take -l runs as a login shell
    // (`-l -c`); any other is replaced by `/bin/sh -c`, whose options every system has.
    static Configuration standardConfiguration(const std::optional<std::string>& passwordShell,
                                               const std::optional<std::string>& environmentShell);

    ProcessCommandRunner(Configuration configuration, Executor& mainLoop);
    // Cancels every run still going and waits for its end; their results are not delivered.
    ~ProcessCommandRunner() override;

    Cancel run(std::string script, std::chrono::duration<double> timeout, Completion done) override;
    // Runs the executable file at `path` with no arguments, under the same supervision.
    Cancel runExecutable(std::string path, std::chrono::duration<double> timeout, Completion done);

    // Control and format characters dropped (tab and line feed kept), blank lines left out, each
    // line trimmed, joined with line feeds, and the last 400 characters kept.
    static std::string shortened(std::string_view output);

    class Job;

private:
    Cancel start(std::vector<std::string> arguments, std::chrono::duration<double> timeout, Completion done);

    Configuration configuration_;
    Executor& mainLoop_;
    std::vector<std::pair<std::shared_ptr<Job>, std::jthread>> runs_;
    // Results that reach the main loop after the runner went away are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
