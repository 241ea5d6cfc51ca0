#pragma once

// The tray icon hooked to the application store: its symbol and spoken label follow the store,
// its menu follows the language, and its click opens the tray panel. Main thread only.

#include "Kestrune/TrayPanel.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include <QMetaObject>

namespace kestrune {

class AppStore;
class TrayIcon;

class TrayPresence final {
public:
    // The tray and the store outlive the presence; the tray shows the store's state at once.
    TrayPresence(TrayIcon& tray, AppStore& store);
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
