#pragma once

// The running application's controls as a screen reader finds them: by role and name in the
// accessibility tree of the session bus given, through the accessibility tests' control finder (a
// process of its own, started once, that reads the tree afresh at every look). It answers with a
// control's centre on the screen once the control shows, is enabled and holds still, so that a
// test can then point at it as a user does.

#include <chrono>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace kestrune::testing {

struct ScreenPoint {
    int x;
    int y;
};

class ControlFinder {
public:
    struct Control {
        // AT-SPI's name of the role: "push button", "check box", "menu item"…
        std::string_view role;
        std::string_view name;
        // The states it must have besides showing and enabled, separated by commas ("focused").
        std::string_view states = {};
    };

    // `python`: the system's Python with its AT-SPI client; `finder`: control_finder.py.
    ControlFinder(const std::filesystem::path& python, const std::filesystem::path& finder,
                  const std::string& sessionBus);
    ~ControlFinder();
    ControlFinder(const ControlFinder&) = delete;
    ControlFinder& operator=(const ControlFinder&) = delete;

    // The control's centre once it is there within `patience`, or what showed instead. The
    // answer comes at once when the application's process is gone. One question at a time.
    std::expected<ScreenPoint, std::string> centreOf(pid_t application, const Control& control,
                                                     std::chrono::milliseconds patience);

private:
    pid_t finder_ = -1;
    int questions_ = -1;
    int answers_ = -1;
};

} // namespace kestrune::testing
