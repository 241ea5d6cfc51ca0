#pragma once

// The tray icon hooked to the running application: its symbol and spoken label follow it, its menu
// follows the language, and its click opens the tray panel, the first part of the tray that needs
// the panel's façade. Where the desktop shows no tray icons, its stand-in (the desktop add-on's
// panel indicator) follows it alike. Main thread only.

#include "Kestrune/ShellIndicator.hpp"
#include "Kestrune/TrayPanel.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include <QMetaObject>
#include <functional>
#include <memory>
#include <optional>

namespace kestrune {

class AppRuntime;
class MenuBarStore;
class Clock;
class DesktopBridge;
class Executor;
class TrayIcon;

class TrayPresence final {
public:
    // The tray, the running application, its main loop and clock, and the façade `content` gives
    // outlive the presence; the tray shows the running application's state at once. A stand-in is
    // what stands in for the tray, over the desktop add-on's bridge: `shown` hears whether it shows.
    struct StandIn {
        std::shared_ptr<DesktopBridge> bridge;
        std::function<void(bool shown)> shown;
    };
    TrayPresence(TrayIcon& tray, AppRuntime& runtime, Executor& mainLoop, const Clock& clock,
                 std::function<MenuBarStore&()> content, std::optional<StandIn> standIn = std::nullopt);
    ~TrayPresence();
    TrayPresence(const TrayPresence&) = delete;
    TrayPresence& operator=(const TrayPresence&) = delete;

    TrayPanel& panel() { return panel_; }

private:
    void retranslate();

    TrayIcon& tray_;
    TrayPanel panel_;
    // Made before the watch first shows a look, which it shows too.
    std::unique_ptr<ShellIndicator> standIn_;
    MenuBarIconWatch watch_;
    Subscription languageChanges_;
    QMetaObject::Connection clicks_;
};

} // namespace kestrune
