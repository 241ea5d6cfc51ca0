#include "GuestPace.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fmt/core.h>
#include <stdexcept>

namespace kestrune::testing {
namespace {

// The guest's pace against the host's processor time when the host is quiet, measured on the
// emulator these tests boot; a second of slack was found enough at that pace.
constexpr double usualSlowness = 6.0;
constexpr std::chrono::milliseconds slackAtUsualPace{1000};

// Integer work that no compiler folds away and no cache makes faster on a second run.
void referenceWork() {
    std::uint64_t state = 0x9e3779b97f4a7c15U;
    for (int step = 0; step < 4'000'000; ++step) {
        state ^= state << 13U;
        state ^= state >> 7U;
        state ^= state << 17U;
    }
    volatile std::uint64_t sink = state;
    (void)sink;
}

std::chrono::nanoseconds processorTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

int printHostWorkTime() {
    const auto started = processorTimeNow();
    referenceWork();
    fmt::print("{}\n", (processorTimeNow() - started).count());
    return 0;
}

std::chrono::milliseconds guestSlack() {
    const char* host = std::getenv(hostWorkVariable);
    const double hostNanoseconds = host != nullptr ? std::strtod(host, nullptr) : 0.0;
    if (hostNanoseconds <= 0.0) {
        throw std::runtime_error(
            fmt::format("{} does not give the host's time for the work", hostWorkVariable));
    }
    const auto started = std::chrono::steady_clock::now();
    referenceWork();
    const double guestNanoseconds =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - started).count();
    const double slowness = guestNanoseconds / hostNanoseconds;
    fmt::print("[ pace     ] the guest runs {:.1f} times slower than the host\n", slowness);
    return std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(slackAtUsualPace.count()) *
                                                               std::max(1.0, slowness / usualSlowness)));
}

} // namespace kestrune::testing
