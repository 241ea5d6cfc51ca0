/*
 * Turns the numbers from BlockedSignals into QuitSignal values; signals read while no handler is
 * set are dropped.
 */
#include "Platform/SystemEvents/QuitSignals.hpp"

#include <csignal>

namespace kestrune {

SignalFdQuitSignals::SignalFdQuitSignals()
    : signals_({SIGINT, SIGTERM}) {}

void SignalFdQuitSignals::readPending() {
    for (const int number : signals_.takePending()) {
        if (handler_) {
            handler_(number == SIGINT ? QuitSignal::interrupt : QuitSignal::terminate);
        }
    }
}

} // namespace kestrune
