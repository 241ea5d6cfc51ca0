#pragma once

#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

// The application's presence while its window is closed: an icon in the desktop's tray, whose
// click opens the tray panel, with a menu to open the window and to quit for trays that show only
// menus. Desktops without a tray show no icon until one starts; the application still runs, and
// launching it again shows its window.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);

    // Shows the icon in the desktop's tray, now or once one starts. Until then the icon is not
    // made: making it asks the session bus for the tray, which nothing before needs.
    void show();
    // Says, at the top of the menu and in the tooltip, that the keyboard is the simulated one.
    void sayTheKeyboardIsSimulated();
    // Draws the symbol in the panel's text colour at the tray's sizes; the label becomes the
    // tooltip, which screen readers read.
    void showLook(const MenuBarIconLook& look);
    // The menu and the tooltip in the language in force.
    void retranslate();

    const QMenu& menu() const { return menu_; }
    // The symbol shown, `side` pixels square in PNG, in the light ink of a dark panel (GNOME
    // Shell's top bar, where the tray's stand-in shows it); the application's icon until a look is
    // shown.
    std::string symbolPng(int side) const;
    QString toolTip() const { return toolTip_; }
    // The symbol shown; none until a look is shown (the application's own icon is drawn then).
    const std::optional<MenuBarIconLook>& look() const { return look_; }

signals:
    void showWindowRequested();
    void quitRequested();
    // The icon was clicked: where it sits on the screen, or an empty rectangle where the tray does
    // not say.
    void panelRequested(const QRect& iconGeometry);

private:
    void showToolTip();

    QMenu menu_;
    QAction* simulated_ = nullptr;
    QAction* openWindow_ = nullptr;
    QAction* quit_ = nullptr;
    // What the icon shows, kept for when it is made.
    QIcon symbol_;
    QString toolTip_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::optional<MenuBarIconLook> look_;
};

} // namespace kestrune
