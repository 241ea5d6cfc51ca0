#pragma once

// SIGINT and SIGTERM as ordinary events of the main loop: the application quits through its own
// orderly path (keys given back, state saved) instead of a handler running at an arbitrary moment.

#include "Platform/SystemEvents/BlockedSignals.hpp"
#include "Platform/SystemEvents/MainLoopEvents.hpp"
#include "Platform/Values/EnumTable.hpp"

namespace kestrune {

KESTRUNE_ENUM(QuitSignal, interrupt, terminate);

using QuitSignals = MainLoopEvents<QuitSignal>;
// For tests: signals arrive when the test says.
using ManualQuitSignals = ManualMainLoopEvents<QuitSignal>;

// The real source: a signalfd (`BlockedSignals`, made before any other thread starts). The main
// loop watches `descriptor()` and calls `readPending()` when it becomes readable.
class SignalFdQuitSignals final : public QuitSignals {
public:
    SignalFdQuitSignals();

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // -1 when the descriptor could not be made (logged); signals then act as they would without us.
    int descriptor() const { return signals_.descriptor(); }
    // Hands every waiting signal to the handler; returns without waiting when none is there.
    void readPending();

private:
    Handler handler_;
    BlockedSignals signals_;
};

} // namespace kestrune
