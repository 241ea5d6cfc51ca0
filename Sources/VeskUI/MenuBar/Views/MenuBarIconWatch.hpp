#pragma once

// Keeps the tray icon's symbol and spoken label true: it reads them again whenever the store
// changes what they depend on, and at the moment a low battery's reading grows too old to warn
// about, which no store change announces. Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrune {

class AppStore;

struct MenuBarIconLook {
    std::string symbolName;
    std::string accessibilityLabel;

    bool operator==(const MenuBarIconLook&) const = default;
};

class MenuBarIconWatch {
public:
    using Show = std::function<void(const MenuBarIconLook& look)>;

    // Shows the current look at once, then each new one. The store outlives the watch.
    MenuBarIconWatch(AppStore& store, Show show);
    ~MenuBarIconWatch();
    MenuBarIconWatch(const MenuBarIconWatch&) = delete;
    MenuBarIconWatch& operator=(const MenuBarIconWatch&) = delete;

    const MenuBarIconLook& look() const { return look_; }
    // Reads the look again, as after a change of language.
    void refresh();

private:
    void waitForTheAlertToLapse();

    AppStore& store_;
    Show show_;
    MenuBarIconLook look_;
    TimerHandle lapse_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
