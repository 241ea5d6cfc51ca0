/*
 * Blocks the two signals so that they stay pending, then reads them through a signalfd and passes
 * them to the handler. The descriptor doubles as the success flag: while it is -1, the destructor
 * and readPending do nothing.
 */
#include "Platform/QuitSignals.hpp"

#include "Platform/Log.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kestrune {

// previousMask_ has 128 bytes; a larger sigset_t would be written past its end.
static_assert(sizeof(sigset_t) <= 128);

namespace {

sigset_t quitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

SignalFdQuitSignals::SignalFdQuitSignals() {
    const sigset_t set = quitSignalSet();
    auto* previous = reinterpret_cast<sigset_t*>(previousMask_);
    if (pthread_sigmask(SIG_BLOCK, &set, previous) != 0) {
        logger(LogCategory::executor).error("could not block SIGINT and SIGTERM");
        pthread_sigmask(SIG_SETMASK, nullptr, previous);
        return;
    }
    descriptor_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) {
        logger(LogCategory::executor).error("could not open a signalfd: {}", std::strerror(errno));
        // With no descriptor to read from, signals left blocked would never take effect.
        pthread_sigmask(SIG_SETMASK, previous, nullptr);
    }
}

SignalFdQuitSignals::~SignalFdQuitSignals() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previousMask_), nullptr);
    }
}

void SignalFdQuitSignals::readPending() {
    if (descriptor_ < 0) {
        return;
    }
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the read fails and ends the loop once nothing is pending.
    while (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        const QuitSignal signal = info.ssi_signo == SIGINT ? QuitSignal::interrupt : QuitSignal::terminate;
        if (handler_) {
            handler_(signal);
        }
    }
}

} // namespace kestrune
