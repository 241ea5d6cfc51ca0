#pragma once

// Runs a piece of synchronous work away from the caller's thread and hands its value back on the
// caller's executor, so that the interface stays free while, say, the installed apps are listed.

#include "Platform/Executors/Executor.hpp"

#include <type_traits>
#include <utility>

namespace kestrune {

struct OffMainThread {
    // Calls `work` once on the background executor, then posts `completion(value)` to `caller`.
    // Work that throws is logged and hands nothing back.
    // The work is detached from its caller: nothing the caller does stops it or drops the value,
    // so a completion that must not run after its owner is gone guards itself (a weak_ptr). The
    // work must not touch the caller's state, and `caller` must outlive it (the main loop does).
    template <class Work, class Completion>
        requires std::is_invocable_v<Completion, std::invoke_result_t<Work>>
    static void run(Executor& caller, Work work, Completion completion) {
        background().post([&caller, work = std::move(work), completion = std::move(completion)]() mutable {
            auto value = work();
            caller.post([completion = std::move(completion), value = std::move(value)]() mutable {
                completion(std::move(value));
            });
        });
    }

    // One worker thread at background priority, shared by every caller.
    static Executor& background();

    // Stops the background worker before the program's static objects go: the work running
    // finishes, and pending or later work is dropped. The application calls it on its way out.
    static void shutDown();
};

} // namespace kestrune
