/*
 * Keeps a shell process polling a watched process, ready to run a restore command once that
 * process is gone. A launch is validated, spawned under the state's lock and handed to a detached
 * thread that waits for the child's exit. The current child and those told to end sit in shared
 * state, which that thread reaches only weakly. Replacing or stopping moves a live child to the
 * retiring map under the lock; its signal goes out after the lock is released.
 */
#include "VeskDevice/Suppression/CrashWatchdog.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fmt/format.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kestrune {

std::string CrashWatchdogError::message() const {
    return std::visit(
        [](const auto& value) -> std::string {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, InvalidPID>) {
                return fmt::format("The process id {} cannot be watched.", value.pid);
            } else if constexpr (std::is_same_v<Case, CommandNotExecutable>) {
                return fmt::format("The restore command {} is not an executable file.", value.path);
            } else if constexpr (std::is_same_v<Case, LaunchFailed>) {
                return fmt::format("The watchdog process could not be started: {}", value.description);
            } else {
                return "The restore command is empty.";
            }
        },
        value_);
}

struct CrashWatchdog::Process {
    // Holds -1 until the spawn has succeeded; the real id is set before the waiting thread starts.
    pid_t pid = -1;
    std::atomic<bool> ended = false;
};

struct CrashWatchdog::State {
    mutable std::mutex mutex;
    std::shared_ptr<Process> process;
    // This and the command below describe the current process. They stay set when it ends on its
    // own, so they count only while isCurrentRunning() is true.
    std::optional<std::int32_t> watchedPID;
    std::optional<std::vector<std::string>> launchedCommand;
    // Keyed by address, so the waiting thread can erase exactly its own process; erasing one that
    // was never retired does nothing.
    std::map<const Process*, std::shared_ptr<Process>> retiring;

    // The caller must hold the mutex, since the process pointer may be exchanged by a launch or a
    // stop.
    bool isCurrentRunning() const { return process && !process->ended; }
};

namespace {

std::string decimalText(std::chrono::duration<double> interval) {
    std::string text = fmt::format("{}", interval.count());
    // A whole number may be formatted without a fraction, so 2 becomes "2.0" while 0.5 stays as it
    // is. The "e" leaves exponents alone, and the "n" does the same for "inf" and "nan".
    if (text.find_first_of(".en") == std::string::npos) {
        text += ".0";
    }
    return text;
}

bool isExecutableFile(const std::string& path) {
    struct stat info{};
    // Directories usually pass the X_OK check too, hence the test for a regular file. A symbolic
    // link is judged by its target, as stat follows it.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<CrashWatchdogError> validate(std::int32_t pid, const std::vector<std::string>& command) {
    // Has to come first, because the checks below read command.front().
    if (command.empty()) {
        return CrashWatchdogError::emptyCommand();
    }
    // To kill, zero and negative ids mean process groups, not one process, so the script's kill -0
    // loop would test the wrong thing.
    if (pid < 1) {
        return CrashWatchdogError::invalidPID(pid);
    }
    // A relative path would depend on the working directory, and a bare name would be looked up in
    // PATH when the script runs it.
    if (!command.front().starts_with('/') || !isExecutableFile(command.front())) {
        return CrashWatchdogError::commandNotExecutable(command.front());
    }
    return std::nullopt;
}

void terminate(const std::shared_ptr<CrashWatchdog::Process>& process) {
    ::kill(process->pid, SIGTERM);
}

} // namespace

CrashWatchdog::CrashWatchdog(std::chrono::duration<double> pollInterval)
    : pollInterval_(pollInterval)
    , state_(std::make_shared<State>()) {}

CrashWatchdog::~CrashWatchdog() = default;

const std::string& CrashWatchdog::script() {
    // HUP and INT are ignored so that closing a terminal or pressing Ctrl-C does not end the
    // watchdog along with the application; TERM keeps its default effect, which terminate() relies
    // on. After shift 2 only the restore command is left in "$@", and exec runs it in the shell's
    // place with its words intact.
    static const std::string text = "trap '' HUP INT\n"
                                    "pid=\"$1\"; interval=\"$2\"; shift 2\n"
                                    "while kill -0 \"$pid\" 2>/dev/null; do /bin/sleep \"$interval\"; done\n"
                                    "exec \"$@\"";
    return text;
}

std::vector<std::string> CrashWatchdog::shellArguments(std::int32_t watchedPID,
                                                       std::chrono::duration<double> pollInterval,
                                                       const std::vector<std::string>& command) {
    // The word after the script becomes $0, so the process id lands in $1 and the interval in $2.
    // Watching 501 every 2 seconds with {"/bin/x", "a"} gives -c, the script, vesk-watchdog, 501,
    // 2.0, /bin/x, a.
    std::vector<std::string> arguments = {"-c", script(), "vesk-watchdog", std::to_string(watchedPID),
                                          decimalText(pollInterval)};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

bool CrashWatchdog::isRunning() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->isCurrentRunning();
}

std::optional<std::vector<std::string>> CrashWatchdog::runningCommand() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->isCurrentRunning() ? state_->launchedCommand : std::nullopt;
}

std::optional<pid_t> CrashWatchdog::processID() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->isCurrentRunning() ? std::optional(state_->process->pid) : std::nullopt;
}

std::size_t CrashWatchdog::retiringCount() const {
    const std::scoped_lock lock(state_->mutex);
    return state_->retiring.size();
}

std::expected<void, CrashWatchdogError>
CrashWatchdog::ensureRunning(std::int32_t watchedPID, const std::vector<std::string>& command) {
    if (auto error = validate(watchedPID, command)) {
        return std::unexpected(std::move(*error));
    }
    std::shared_ptr<Process> previous;
    {
        // The new process starts under the lock, so that two callers never both launch.
        const std::scoped_lock lock(state_->mutex);
        if (state_->isCurrentRunning() && state_->watchedPID == watchedPID &&
            state_->launchedCommand == command) {
            return {};
        }
        std::vector<std::string> arguments = shellArguments(watchedPID, pollInterval_, command);
        // The spawned argument list includes the program's own name as its first element.
        arguments.insert(arguments.begin(), "/bin/sh");
        const auto child =
            spawnProcess({.path = "/bin/sh",
                          .arguments = std::move(arguments),
                          .environment = std::vector<std::string>{"PATH=/usr/bin:/bin:/usr/sbin:/sbin"}});
        if (!child) {
            // Returning here leaves the state untouched, so a watchdog that was already running
            // stays the current one.
            return std::unexpected(CrashWatchdogError::launchFailed(std::strerror(child.error())));
        }
        auto process = std::make_shared<Process>();
        process->pid = *child;
        // The end is reported on a thread of its own, which holds the watchdog weakly: the process
        // may well outlive it.
        std::thread([weak = std::weak_ptr(state_), process] {
            waitForExit(process->pid);
            // Set before the lock is taken. Whoever holds the lock and still reads false adds the
            // process to the retiring map before the erase below can run, so the entry is removed
            // afterwards.
            process->ended = true;
            if (const auto state = weak.lock()) {
                const std::scoped_lock lock(state->mutex);
                state->retiring.erase(process.get());
            }
        }).detach();
        previous = std::exchange(state_->process, std::move(process));
        state_->watchedPID = watchedPID;
        state_->launchedCommand = command;
        // A process that has already ended needs no signal, and its id may by now belong to
        // another one.
        if (previous && !previous->ended) {
            state_->retiring.emplace(previous.get(), previous);
        } else {
            previous.reset();
        }
    }
    // Only now is the old process told to end: its replacement is already running, so the two
    // overlap rather than leave a gap.
    if (previous) {
        terminate(previous);
    }
    return {};
}

void CrashWatchdog::stop() {
    std::shared_ptr<Process> taken;
    {
        const std::scoped_lock lock(state_->mutex);
        // With the pointer cleared, isRunning() turns false at once, even though the process may
        // take a moment to end and is counted as retiring until then.
        taken = std::exchange(state_->process, nullptr);
        state_->watchedPID.reset();
        state_->launchedCommand.reset();
        if (taken && !taken->ended) {
            state_->retiring.emplace(taken.get(), taken);
        } else {
            taken.reset();
        }
    }
    if (taken) {
        terminate(taken);
    }
}

} // namespace kestrune
