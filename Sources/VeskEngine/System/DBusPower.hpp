#pragma once

#include "VeskEngine/System/DesktopDBusCalls.hpp"
#include "VeskEngine/System/SystemServices.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace kestrune {

// Sleep, the screen and the session through the desktop's D-Bus services: logind on the system
// bus, the screen saver and the session manager on the session bus, the display manager's seat
// for switching users. Each call runs away from the main loop, within a time limit, and its
// outcome is posted back. A service the desktop does not run makes the command unsupported,
// never a silent success.
class DBusPower final : public PowerControlling {
public:
    // The display manager's object for this seat (XDG_SEAT_PATH) in the environment; none without one.
    static std::optional<std::string> environmentSeat();

    static constexpr std::chrono::milliseconds callTimeout = DesktopDBusCalls::callTimeout;

    DBusPower(DBusBuses buses, std::optional<std::string> seatPath, Executor& mainLoop);

    void sleepNow(SystemDone done) override;
    void sleepDisplayNow(SystemDone done) override;
    void switchToLoginWindow(SystemDone done) override;
    void logOut(SystemDone done) override;
    void lockScreen(SystemDone done) override;
    void createKeepAwakeAssertion(std::string reason, AssertionDone done) override;
    void releaseKeepAwakeAssertion(std::uint32_t assertion) override;

private:
    DesktopDBusCalls calls_;
    std::optional<std::string> seatPath_;
};

} // namespace kestrune
