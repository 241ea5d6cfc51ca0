/*
 * Passes each pending job-control signal to the handler, and after a stop request stops the
 * process through stopProcess_, by default with SIGSTOP, which cannot be blocked.
 */
#include "Platform/SystemEvents/StopSignals.hpp"

#include <csignal>
#include <unistd.h>

namespace kestrune {

SignalFdStopSignals::SignalFdStopSignals(std::function<void()> stopProcess)
    : stopProcess_(stopProcess ? std::move(stopProcess) : [] { ::kill(::getpid(), SIGSTOP); })
    , signals_({SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) {}

void SignalFdStopSignals::readPending() {
    for (const int number : signals_.takePending()) {
        const StopTransition transition =
            number == SIGCONT ? StopTransition::didContinue : StopTransition::willStop;
        if (handler_) {
            handler_(transition);
        }
        // Stops even when no handler is set; SIGCONT is only reported.
        if (transition == StopTransition::willStop) {
            stopProcess_();
        }
    }
}

} // namespace kestrune
