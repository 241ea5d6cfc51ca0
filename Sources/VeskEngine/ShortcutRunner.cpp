/*
 * Turns a Shortcut's name into a path inside the folder and hands it to the process runner, which
 * supervises the run. A name that fails the check ends in a logged error and a posted false, so
 * the caller learns of it through `done`, as it does for a run that failed.
 */
#include "VeskEngine/ShortcutRunner.hpp"

#include "Platform/Executors/Executor.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskRules/Routines/RoutineLimits.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// A slash would let the joined path leave the folder, and an absolute name would replace it; a NUL
// would cut the path short once it is passed on as a C string.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

ShortcutRunner::ShortcutRunner(std::filesystem::path folder, Executor& mainLoop)
    : folder_(std::move(folder))
    , mainLoop_(mainLoop)
    , processes_(ProcessCommandRunner::standardConfiguration(), mainLoop) {}

CommandRunning::Cancel ShortcutRunner::run(const std::string& name,
                                           std::move_only_function<void(bool)> done) {
    if (!isPlainName(name)) {
        logger(LogCategory::shortcut).error("not a Shortcut name: {}", name);
        // Posted rather than called, so `done` does not run inside `run`. The weak pointer is
        // checked on delivery, as the runner may be gone by then.
        mainLoop_.post([alive = std::weak_ptr(alive_), done = std::move(done)]() mutable {
            if (alive.lock()) {
                done(false);
            }
        });
        return [] {};
    }
    std::string path = (folder_ / name).native();
    return processes_.runExecutable(path, std::chrono::seconds(RoutineLimits::maxCommandTimeoutSeconds),
                                    [path, done = std::move(done)](CommandResult result) mutable {
                                        // A failed start is logged apart, since the caller gets
                                        // the same false as for a non-zero exit.
                                        if (result.ending.kind() ==
                                            CommandResult::Ending::Kind::couldNotStart) {
                                            logger(LogCategory::shortcut).error("could not start {}", path);
                                        }
                                        done(result.ending == CommandResult::Ending::exited(0));
                                    });
}

} // namespace kestrune
