#pragma once

// Keeps the tray icon's symbol and spoken label true: it reads them again whenever the running
// application changes what they depend on, and at the moment a low battery's reading grows too old
// to warn about, which no change announces. It needs no window, so it reads no window's store.
// Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/MenuBarLiveState.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrune {

class Clock;

struct MenuBarIconLook {
    std::string symbolName;
    std::string accessibilityLabel;

    bool operator==(const MenuBarIconLook&) const = default;
};

class MenuBarIconWatch {
public:
    using Show = std::function<void(const MenuBarIconLook& look)>;

    // Shows the current look at once, then each new one, the battery's alert read on `clock` and
    // its lapse waited for on `mainLoop`. All three outlive the watch.
    MenuBarIconWatch(MenuBarLiveState live, Executor& mainLoop, const Clock& clock, Show show);
    ~MenuBarIconWatch();
    MenuBarIconWatch(const MenuBarIconWatch&) = delete;
    MenuBarIconWatch& operator=(const MenuBarIconWatch&) = delete;

    const MenuBarIconLook& look() const { return look_; }
    // Reads the look again, as after a change of language.
    void refresh();

private:
    MenuBarIconLook lookNow() const;
    void waitForTheAlertToLapse();

    const MenuBarLiveState live_;
    Executor& mainLoop_;
    const Clock& clock_;
    Show show_;
    MenuBarIconLook look_;
    TimerHandle lapse_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
