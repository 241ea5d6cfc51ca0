#include "GuestPace.hpp"

#include <algorithm>
#include <cstdint>
#include <fmt/core.h>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kestrune::testing {
namespace {

constexpr std::chrono::milliseconds slackAtUsualPace{1000};

std::optional<std::chrono::duration<double>> usualWorkTime;

// Integer work that no compiler folds away and no cache makes faster on a second run.
std::chrono::duration<double> timeReferenceWork() {
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t state = 0x9e3779b97f4a7c15U;
    for (int step = 0; step < 4'000'000; ++step) {
        state ^= state << 13U;
        state ^= state >> 7U;
        state ^= state << 17U;
    }
    volatile std::uint64_t sink = state;
    (void)sink;
    return std::chrono::steady_clock::now() - started;
}

// How many times slower than usual the guest runs now.
double slowness(std::string_view when) {
    if (!usualWorkTime) {
        throw std::logic_error("the guest's usual pace was not measured before the tests");
    }
    const double ratio = timeReferenceWork() / *usualWorkTime;
    fmt::print("[ pace     ] {} the guest runs {:.1f} times slower than usual\n", when, ratio);
    return ratio;
}

} // namespace

void measureUsualPace() {
    // The quickest of a few runs: the guest's own pace, without a moment's stall of the host.
    usualWorkTime = std::min({timeReferenceWork(), timeReferenceWork(), timeReferenceWork()});
}

WaitSlack::WaitSlack()
    : slownessBefore_(slowness("as the wait begins")) {}

std::chrono::milliseconds WaitSlack::afterTheWait() const {
    const double slowest = std::max({1.0, slownessBefore_, slowness("after the wait")});
    return std::chrono::milliseconds(
        static_cast<std::int64_t>(static_cast<double>(slackAtUsualPace.count()) * slowest));
}

} // namespace kestrune::testing
