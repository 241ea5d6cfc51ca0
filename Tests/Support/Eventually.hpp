#pragma once

// Waiting for what a real thread or process does, within a bound: `pump` (the test's main loop,
// say) runs before each look at `condition`. The bound only ends a wait that would never end, so
// it is generous: a machine running several builds beside the tests can leave a thread unscheduled
// for seconds, and five seconds were seen to run out there.

#include <chrono>
#include <thread>

namespace kestrune::testing {

template <class Condition, class Pump>
bool eventually(Condition condition, Pump pump, std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        pump();
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pump();
    return condition();
}

template <class Condition> bool eventually(Condition condition) {
    return eventually(condition, [] {});
}

} // namespace kestrune::testing
