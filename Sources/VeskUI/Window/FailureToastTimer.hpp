#pragma once

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/FailureNotice.hpp"

#include <chrono>
#include <optional>

namespace kestrune {

class AppRuntime;

// Clears a passing failure notice a while after it was shown. Each new notice (another message, or
// the same one turning lasting or passing) starts the wait again; a lasting notice stays until its
// cause or the user clears it. Main loop only; the running application, whose notice it is, and the
// executor outlive it.
class FailureToastTimer {
public:
    static constexpr std::chrono::seconds passingDuration{8};

    FailureToastTimer(AppRuntime& runtime, Executor& mainLoop);
    ~FailureToastTimer() { wait_.cancel(); }
    FailureToastTimer(const FailureToastTimer&) = delete;
    FailureToastTimer& operator=(const FailureToastTimer&) = delete;

private:
    void noticeChanged(const std::optional<FailureNotice>& notice);

    AppRuntime& runtime_;
    Executor& mainLoop_;
    TimerHandle wait_;
    Subscription subscription_;
};

} // namespace kestrune
