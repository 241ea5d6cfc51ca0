#pragma once

// Runs work on a serial executor's thread and waits for it: the set-up and the reads of a test or a
// benchmark that must run where the code under it runs.

#include "Platform/Executors/SerialExecutor.hpp"

#include <future>

namespace kestrune::testing {

template <class Work> void runOnLoop(SerialExecutor& loop, Work work) {
    std::promise<void> done;
    loop.post([&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

} // namespace kestrune::testing
