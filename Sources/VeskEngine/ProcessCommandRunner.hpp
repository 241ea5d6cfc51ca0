#pragma once

#include "VeskEngine/CommandRunning.hpp"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrune {

class Executor;

// Runs each script in a login shell as the leader of a new process group, with no input, its
// output and errors on one pipe of which only the end is kept, and a time limit: the group is
// asked to end (TERM) and killed (KILL) after a grace. Every run has its own thread; results are
// posted to the main loop. All times are on the monotonic clock.
class ProcessCommandRunner final : public CommandRunning {
public:
    struct Configuration {
        std::string shellPath;
        std::vector<std::string> shellArguments;
        std::chrono::duration<double> terminationGrace;
        std::chrono::duration<double> drainGrace;
        std::size_t tailBytes;
    };

    // /bin/zsh -l -c, a grace of 2 s before the kill, 0.3 s of draining, 4096 bytes kept.
    static Configuration standardConfiguration();

    ProcessCommandRunner(Configuration configuration, Executor& mainLoop);
    // Cancels every run still going and waits for its end; their results are not delivered.
    ~ProcessCommandRunner() override;

    Cancel run(std::string script, std::chrono::duration<double> timeout, Completion done) override;

    // Control and format characters dropped (tab and line feed kept), blank lines left out, each
    // line trimmed, joined with line feeds, and the last 400 characters kept.
    static std::string shortened(std::string_view output);

    class Job;

private:
    Configuration configuration_;
    Executor& mainLoop_;
    std::vector<std::pair<std::shared_ptr<Job>, std::jthread>> runs_;
    // Results that reach the main loop after the runner went away are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kestrune
