/*
 * Blocking makes the given signals wait as pending, and the signalfd then hands them out as
 * numbers. A descriptor of -1 means that setup failed, and the other methods then leave the mask
 * and the signals alone.
 */
#include "Platform/SystemEvents/BlockedSignals.hpp"

#include "Platform/Logging/Log.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kestrune {

// The header's 128-byte buffer must hold a whole sigset_t.
static_assert(sizeof(sigset_t) <= 128);

BlockedSignals::BlockedSignals(std::initializer_list<int> numbers) {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : numbers) {
        sigaddset(&set, number);
    }
    auto* previous = reinterpret_cast<sigset_t*>(previousMask_);
    if (pthread_sigmask(SIG_BLOCK, &set, previous) != 0) {
        logger(LogCategory::executor).error("could not block signals to read them on the main loop");
        pthread_sigmask(SIG_SETMASK, nullptr, previous);
        return;
    }
    descriptor_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) {
        logger(LogCategory::executor).error("could not open a signalfd: {}", std::strerror(errno));
        // Undoes the block, since signals that nobody can read would otherwise be held back for
        // good.
        pthread_sigmask(SIG_SETMASK, previous, nullptr);
    }
}

BlockedSignals::~BlockedSignals() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previousMask_), nullptr);
    }
}

std::vector<int> BlockedSignals::takePending() {
    std::vector<int> pending;
    if (descriptor_ < 0) {
        return pending;
    }
    signalfd_siginfo info{};
    // Reads one record at a time until the non-blocking descriptor runs dry. A standard signal
    // sent twice before a read is pending once, so it appears once.
    while (::read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        pending.push_back(static_cast<int>(info.ssi_signo));
    }
    return pending;
}

} // namespace kestrune
