/*
 * Watches the runtime's failure notice and keeps at most one wait pending, cancelling the old one
 * at each change.
 */
#include "VeskUI/Window/FailureToastTimer.hpp"

#include "VeskRuntime/AppRuntime.hpp"

namespace kestrune {

FailureToastTimer::FailureToastTimer(AppRuntime& runtime, Executor& mainLoop)
    : runtime_(runtime)
    , mainLoop_(mainLoop) {
    // A notice may already be showing at construction.
    noticeChanged(runtime_.failureNotice.value());
    subscription_ = runtime_.failureNotice.observe([this](const auto& notice) { noticeChanged(notice); });
}

void FailureToastTimer::noticeChanged(const std::optional<FailureNotice>& notice) {
    wait_.cancel();
    if (!notice || notice->isLasting) {
        return;
    }
    wait_ = mainLoop_.postAfter(passingDuration, [this, message = notice->message] {
        // The notice is checked again when the wait ends, so a wait begun for one message cannot
        // dismiss another.
        const std::optional<FailureNotice>& current = runtime_.failureNotice.value();
        if (current && current->message == message && !current->isLasting) {
            runtime_.dismissFailure();
        }
    });
}

} // namespace kestrune
