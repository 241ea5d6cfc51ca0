#pragma once

// SIGINT and SIGTERM as ordinary events of the main loop: the application quits through its own
// orderly path (keys given back, state saved) instead of a handler running at an arbitrary moment.

#include "Platform/EnumTable.hpp"
#include "Platform/MainLoopEvents.hpp"

namespace kestrune {

KESTRUNE_ENUM(QuitSignal, interrupt, terminate);

using QuitSignals = MainLoopEvents<QuitSignal>;
// For tests: signals arrive when the test says.
using ManualQuitSignals = ManualMainLoopEvents<QuitSignal>;

// The real source: a signalfd. Construction blocks SIGINT and SIGTERM in the calling thread, so it
// must happen on the main thread before any other thread starts (threads inherit the mask);
// destruction restores the mask. The main loop watches `descriptor()` and calls `readPending()`
// when it becomes readable.
class SignalFdQuitSignals final : public QuitSignals {
public:
    SignalFdQuitSignals();
    ~SignalFdQuitSignals() override;
    SignalFdQuitSignals(const SignalFdQuitSignals&) = delete;
    SignalFdQuitSignals& operator=(const SignalFdQuitSignals&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // -1 when the descriptor could not be made (logged); signals then act as they would without us.
    int descriptor() const { return descriptor_; }
    // Hands every waiting signal to the handler; returns without waiting when none is there.
    void readPending();

private:
    Handler handler_;
    int descriptor_ = -1;
    // The thread's mask before, restored on destruction; a `sigset_t` kept opaque to spare
    // includers <signal.h>.
    alignas(8) unsigned char previousMask_[128] = {};
};

} // namespace kestrune
