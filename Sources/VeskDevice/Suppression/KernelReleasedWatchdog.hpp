#pragma once

// The watchdog where the kernel itself gives the keys back: a grabbed event node and a uinput device
// die with the process that holds them, however it ends, so no process needs to watch ours. It keeps
// the restore command only to say what is applied.

#include "VeskDevice/Suppression/CrashWatchdog.hpp"

namespace kestrune {

class KernelReleasedWatchdog final : public CrashWatchdogControlling {
public:
    bool isRunning() const override { return command_.has_value(); }
    std::optional<std::vector<std::string>> runningCommand() const override { return command_; }
    std::expected<void, CrashWatchdogError> ensureRunning(std::int32_t watchedPID,
                                                          const std::vector<std::string>& command) override {
        if (command.empty()) {
            return std::unexpected(CrashWatchdogError::emptyCommand());
        }
        if (watchedPID < 1) {
            return std::unexpected(CrashWatchdogError::invalidPID(watchedPID));
        }
        command_ = command;
        return {};
    }
    void stop() override { command_.reset(); }

private:
    std::optional<std::vector<std::string>> command_;
};

} // namespace kestrune
