#pragma once

// A stop from the terminal (Ctrl+Z: SIGTSTP; SIGTTIN and SIGTTOU for a job in the background) as
// an event of the main loop, so that the application gives the keys back before the process stops:
// a stopped process that kept them would leave the user unable even to type `fg`. The process is
// stopped right after the handler ran, and the handler hears again when it continues (SIGCONT).
// SIGSTOP itself cannot be caught: a process stopped by it, or by a debugger, keeps what it holds.

#include "Platform/SystemEvents/BlockedSignals.hpp"
#include "Platform/SystemEvents/MainLoopEvents.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <functional>

namespace kestrune {

KESTRUNE_ENUM(StopTransition, willStop, didContinue);

using StopSignals = MainLoopEvents<StopTransition>;
// For tests: the process stops when the test says.
using ManualStopSignals = ManualMainLoopEvents<StopTransition>;

class SignalFdStopSignals final : public StopSignals {
public:
    // `stopProcess` stops the process once the handler ran: SIGSTOP to itself, unless a test says.
    explicit SignalFdStopSignals(std::function<void()> stopProcess = {});

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    int descriptor() const { return signals_.descriptor(); }
    // Hands every waiting signal to the handler, stopping after each stop request.
    void readPending();

private:
    Handler handler_;
    std::function<void()> stopProcess_;
    BlockedSignals signals_;
};

} // namespace kestrune
