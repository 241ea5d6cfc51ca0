#pragma once

// The tray's stand-in where the desktop shows no tray icons: on GNOME, which has no
// StatusNotifier host, our Shell extension's panel indicator. It shows what the tray icon shows
// (its symbol and label: the mode, the pause, a battery alert, the simulated keyboard) and the
// tray's items: the window, pause or resume, quit. Main thread only.

#include "VeskUI/MenuBar/MenuBarLiveState.hpp"

#include <functional>
#include <memory>

namespace kestrune {

class AppRuntime;
class DesktopBridge;
class Executor;
class TrayIcon;

class ShellIndicator final {
public:
    // The tray icon, the running application and the main loop outlive the indicator. `shown`
    // hears, on the main loop, whether the desktop shows the indicator, each time it takes it.
    ShellIndicator(std::shared_ptr<DesktopBridge> bridge, TrayIcon& tray, AppRuntime& runtime,
                   Executor& mainLoop, std::function<void(bool shown)> shown);
    ~ShellIndicator();
    ShellIndicator(const ShellIndicator&) = delete;
    ShellIndicator& operator=(const ShellIndicator&) = delete;

    // Shows what the tray shows now: after each change of its look or of the language.
    void refresh();

private:
    void choose(const std::string& item);

    std::shared_ptr<DesktopBridge> bridge_;
    TrayIcon& tray_;
    MenuBarLiveState live_;
    Subscription status_;
};

} // namespace kestrune
