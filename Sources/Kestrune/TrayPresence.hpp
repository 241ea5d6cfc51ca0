#pragma once

// The tray icon hooked to the running application: its symbol and spoken label follow it, its menu
// follows the language, and its click opens the tray panel, the first part of the tray that needs
// the panel's façade. Main thread only.

#include "Kestrune/TrayPanel.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include <QMetaObject>
#include <functional>

namespace kestrune {

class AppRuntime;
class MenuBarStore;
class Clock;
class Executor;
class TrayIcon;

class TrayPresence final {
public:
    // The tray, the running application, its main loop and clock, and the façade `content` gives
    // outlive the presence; the tray shows the running application's state at once.
    TrayPresence(TrayIcon& tray, AppRuntime& runtime, Executor& mainLoop, const Clock& clock,
                 std::function<MenuBarStore&()> content);
    ~TrayPresence();
    TrayPresence(const TrayPresence&) = delete;
    TrayPresence& operator=(const TrayPresence&) = delete;

    TrayPanel& panel() { return panel_; }

private:
    TrayIcon& tray_;
    TrayPanel panel_;
    MenuBarIconWatch watch_;
    Subscription languageChanges_;
    QMetaObject::Connection clicks_;
};

} // namespace kestrune
