#include "VeskUI/Window/FailureToastTimer.hpp"

#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

FailureToastTimer::FailureToastTimer(AppStore& store, Executor& mainLoop)
    : store_(store)
    , mainLoop_(mainLoop) {
    noticeChanged(store_.failureNotice.value());
    subscription_ = store_.failureNotice.observe([this](const auto& notice) { noticeChanged(notice); });
}

void FailureToastTimer::noticeChanged(const std::optional<FailureNotice>& notice) {
    wait_.cancel();
    if (!notice || notice->isLasting) {
        return;
    }
    wait_ = mainLoop_.postAfter(passingDuration, [this, message = notice->message] {
        const std::optional<FailureNotice>& current = store_.failureNotice.value();
        if (current && current->message == message && !current->isLasting) {
            store_.dismissFailure();
        }
    });
}

} // namespace kestrune
