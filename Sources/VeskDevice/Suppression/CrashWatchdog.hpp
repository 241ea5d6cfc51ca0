#pragma once

// The crash watchdog: a small shell process, started before the first key is silenced, that checks
// once per poll interval whether the application still runs and, once it is gone, replaces itself
// with the restore command, so that a keyboard is never left with silenced keys. A new watchdog always
// starts before the one it replaces is told to end.

#include "Platform/Values/TaggedValue.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

namespace kestrune {

class CrashWatchdogError {
public:
    enum class Kind { invalidPID, commandNotExecutable, launchFailed, emptyCommand };

    static CrashWatchdogError invalidPID(std::int32_t pid) { return CrashWatchdogError(InvalidPID{pid}); }
    static CrashWatchdogError commandNotExecutable(std::string path) {
        return CrashWatchdogError(CommandNotExecutable{std::move(path)});
    }
    static CrashWatchdogError launchFailed(std::string description) {
        return CrashWatchdogError(LaunchFailed{std::move(description)});
    }
    static CrashWatchdogError emptyCommand() { return CrashWatchdogError(EmptyCommand{}); }

    Kind kind() const { return Cases::kindOf(value_); }
    // Technical English for the log.
    std::string message() const;

    bool operator==(const CrashWatchdogError&) const = default;

private:
    struct InvalidPID {
        std::int32_t pid;
        bool operator==(const InvalidPID&) const = default;
    };
    struct CommandNotExecutable {
        std::string path;
        bool operator==(const CommandNotExecutable&) const = default;
    };
    struct LaunchFailed {
        std::string description;
        bool operator==(const LaunchFailed&) const = default;
    };
    struct EmptyCommand {
        bool operator==(const EmptyCommand&) const = default;
    };
    using Cases = TaggedCases<TaggedCase<Kind::invalidPID, InvalidPID>,
                              TaggedCase<Kind::commandNotExecutable, CommandNotExecutable>,
                              TaggedCase<Kind::launchFailed, LaunchFailed>,
                              TaggedCase<Kind::emptyCommand, EmptyCommand>>;

    explicit CrashWatchdogError(Cases::Variant value)
        : value_(std::move(value)) {}

    Cases::Variant value_;
};

// What the key suppressor needs of a watchdog.
class CrashWatchdogControlling {
public:
    virtual ~CrashWatchdogControlling() = default;

    virtual bool isRunning() const = 0;
    // The command the running watchdog would run; none when none runs.
    virtual std::optional<std::vector<std::string>> runningCommand() const = 0;
    // A watchdog for this process with exactly this command; nothing changes when one already runs
    // so. After a failure the previous watchdog keeps running unchanged.
    virtual std::expected<void, CrashWatchdogError>
    ensureRunning(std::int32_t watchedPID, const std::vector<std::string>& command) = 0;
    // Ends the watchdog without running its command.
    virtual void stop() = 0;
};

class CrashWatchdog final : public CrashWatchdogControlling {
public:
    explicit CrashWatchdog(std::chrono::duration<double> pollInterval);
    // Processes already started live on: a watchdog outlives its owner by design.
    ~CrashWatchdog() override;

    CrashWatchdog(const CrashWatchdog&) = delete;
    CrashWatchdog& operator=(const CrashWatchdog&) = delete;

    bool isRunning() const override;
    std::optional<std::vector<std::string>> runningCommand() const override;
    std::expected<void, CrashWatchdogError> ensureRunning(std::int32_t watchedPID,
                                                          const std::vector<std::string>& command) override;
    void stop() override;

    // The process ID of the current watchdog, while it runs.
    std::optional<pid_t> processID() const;
    // How many watchdogs were told to end and have not ended yet.
    std::size_t retiringCount() const;

    // The program every watchdog runs, and the arguments "/bin/sh" is given.
    static const std::string& script();
    static std::vector<std::string> shellArguments(std::int32_t watchedPID,
                                                   std::chrono::duration<double> pollInterval,
                                                   const std::vector<std::string>& command);

    struct Process;
    struct State;

private:
    std::chrono::duration<double> pollInterval_;
    std::shared_ptr<State> state_;
};

} // namespace kestrune
