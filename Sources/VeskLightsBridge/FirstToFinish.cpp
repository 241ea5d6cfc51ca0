/*
 * Races some work against a timer thread and blocks the caller until one of them reports. Both
 * report through a shared Race, which keeps the first outcome and drops later ones.
 */
#include "VeskLightsBridge/FirstToFinish.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kestrune {

namespace {

// Shared with the work and the sleeper, which may outlive the caller's wait.
struct Race {
    std::mutex mutex;
    std::condition_variable finished;
    std::optional<FinishOutcome> outcome;

    void finish(FinishOutcome candidate) {
        {
            const std::lock_guard lock(mutex);
            if (outcome) {
                return;
            }
            outcome = candidate;
        }
        finished.notify_all();
    }
};

} // namespace

FirstToFinish::Sleep FirstToFinish::systemSleep() {
    return [](std::chrono::nanoseconds duration, std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // The predicate is constantly false, so a spurious wake-up cannot cut the sleep short.
        wake.wait_for(lock, stop, duration, [] { return false; });
    };
}

FinishOutcome FirstToFinish::run(Work work, std::chrono::nanoseconds timeout, Sleep sleep) {
    const auto race = std::make_shared<Race>();
    std::jthread timer([race, timeout, sleep = std::move(sleep)](std::stop_token stop) {
        sleep(timeout, stop);
        race->finish(FinishOutcome::timedOut);
    });
    // The work may call done before it returns; the outcome is then already stored and the wait
    // below ends at once.
    work([race] { race->finish(FinishOutcome::settled); });

    FinishOutcome outcome;
    {
        std::unique_lock lock(race->mutex);
        race->finished.wait(lock, [&] { return race->outcome.has_value(); });
        outcome = *race->outcome;
    }
    // Leaving run joins the jthread, so a sleep that ignored this stop would hold the caller for
    // the full timeout.
    timer.request_stop();
    return outcome;
}

} // namespace kestrune
