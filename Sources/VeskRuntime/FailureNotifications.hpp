#pragma once

// A failure is seen where the person is looking. The main window shows the failure notice in its
// own notice area; while the window is out of sight (closed, minimised, or behind another app),
// each new notice also goes to the desktop's notifications, once, in the language in force. A
// notice that is still the same one is not told again, whatever happens to the window. Main loop
// only.

#include "Platform/DBus/DesktopNotifying.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/FailureNotice.hpp"

#include <functional>
#include <optional>

namespace kestrune {

class FailureNotifications {
public:
    // `notices` and `desktop` must outlive this. `windowInSight` tells whether the main window is
    // open, shown and the one the person works in.
    FailureNotifications(Observable<std::optional<FailureNotice>>& notices, DesktopNotifying& desktop,
                         std::function<bool()> windowInSight);

private:
    void noticeChanged(const std::optional<FailureNotice>& notice);

    DesktopNotifying& desktop_;
    std::function<bool()> windowInSight_;
    Subscription subscription_;
};

} // namespace kestrune
