#include "Platform/Time/DeadlineTimer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace kestrune {

namespace {

itimerspec absolute(std::chrono::nanoseconds sinceBoot) {
    // An all-zero value would disarm: an instant at or before the clock's start is one nanosecond in.
    const std::int64_t count = std::max<std::int64_t>(sinceBoot.count(), 1);
    itimerspec value{};
    value.it_value.tv_sec = static_cast<time_t>(count / 1'000'000'000);
    value.it_value.tv_nsec = static_cast<long>(count % 1'000'000'000);
    return value;
}

} // namespace

DeadlineTimer::DeadlineTimer()
    : descriptor_(::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (!descriptor_.isOpen()) {
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    }
}

void DeadlineTimer::arm(ContinuousClock::time_point deadline) {
    if (armed_ == deadline) {
        return;
    }
    const itimerspec value = absolute(deadline.time_since_epoch());
    ::timerfd_settime(descriptor_.get(), TFD_TIMER_ABSTIME, &value, nullptr);
    armed_ = deadline;
}

void DeadlineTimer::disarm() {
    if (!armed_) {
        return;
    }
    const itimerspec none{};
    ::timerfd_settime(descriptor_.get(), 0, &none, nullptr);
    armed_.reset();
}

void DeadlineTimer::acknowledge() {
    std::uint64_t expirations = 0;
    // Non-blocking: nothing to take is not an error. An expiry taken leaves the kernel's timer
    // disarmed, as it fires once.
    if (::read(descriptor_.get(), &expirations, sizeof expirations) == sizeof expirations) {
        armed_.reset();
    }
}

} // namespace kestrune
