#include "VeskRuntime/FailureNotifications.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// The heading of every notification: the product's name, the same in every language.
constexpr const char* notificationSummary = "Kestrune";

} // namespace

FailureNotifications::FailureNotifications(Observable<std::optional<FailureNotice>>& notices,
                                           DesktopNotifying& desktop, std::function<bool()> windowInSight)
    : desktop_(desktop)
    , windowInSight_(std::move(windowInSight)) {
    // A failure of the start, before this was made, is as new to the person as a later one.
    noticeChanged(notices.value());
    subscription_ =
        notices.observe([this](const std::optional<FailureNotice>& notice) { noticeChanged(notice); });
}

void FailureNotifications::noticeChanged(const std::optional<FailureNotice>& notice) {
    if (!notice || notice->message.empty() || windowInSight_()) {
        return;
    }
    desktop_.notify(notificationSummary, L10n::tr(notice->message));
}

} // namespace kestrune
