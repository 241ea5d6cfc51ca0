#pragma once

// The running application put together: the coordinator on the main loop and the machine's own
// services (`LiveParts`), and the shell's window and tray hooked to it. The one place where the
// coordinator and the shell exist together: whatever else hooks onto both is made here.
//
// Main thread only, inside a running QApplication.

#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <memory>

namespace kestrune {

class AppCoordinator;
class AppPanels;
class ApplicationShell;
class DesktopAddOnDialog;
class DesktopAddOnOffer;
class DesktopNotifying;
class FailureNotifications;
class KeyboardInputChoice;
class LiveParts;
class QtExecutor;
class TrayPresence;
struct ProcessSignals;
struct UserFolders;

class LiveApplication {
public:
    // The signals must have been made before any thread started. The shell, the keyboard input,
    // the session's folders and the signals must outlive the application; whatever talks to the
    // desktop over D-Bus does so on `buses`, and is made for `desktop`, its version asked.
    LiveApplication(ApplicationShell& shell, KeyboardInputChoice& keyboard, const UserFolders& folders,
                    ProcessSignals processSignals, const DBusBuses& buses, DesktopSession desktop);
    ~LiveApplication();
    LiveApplication(const LiveApplication&) = delete;
    LiveApplication& operator=(const LiveApplication&) = delete;

    // Starts the coordinator, then shows, unless opened at login, the main window, and the tray icon.
    void start(bool atLogin);

    AppCoordinator& coordinator() { return *coordinator_; }
    ApplicationShell& shell() { return shell_; }

private:
    void offerTheDesktopAddOn();
    void tellFailuresOutOfSight();

    ApplicationShell& shell_;
    const UserFolders& folders_;
    const DBusBuses buses_;
    std::unique_ptr<QtExecutor> mainLoop_;
    std::unique_ptr<LiveParts> parts_;
    std::unique_ptr<AppCoordinator> coordinator_;
    std::unique_ptr<AppPanels> panels_;
    std::unique_ptr<TrayPresence> tray_;
    std::unique_ptr<DesktopNotifying> notifications_;
    std::unique_ptr<FailureNotifications> failureNotifications_;
    bool judgingTheStartsNotice_ = false;
    // Plasma and GNOME on Wayland only.
    std::unique_ptr<DesktopAddOnDialog> addOnDialog_;
    std::unique_ptr<DesktopAddOnOffer> addOnOffer_;
    // The desktop's notification that says where the application is, on a desktop without a tray.
    DBusSubscription withoutTrayNotice_;
};

} // namespace kestrune
