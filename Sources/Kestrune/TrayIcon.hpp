#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace kestrune {

// The application's presence while its window is closed: an icon in the desktop's tray with a
// menu to open the window and to quit. Desktops without a tray get no icon; the application
// still runs, and launching it again shows its window.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(QObject* parent = nullptr);

    // Shows the icon when the desktop has a tray.
    void show();
    // Says, at the top of the menu and in the tooltip, that the keyboard is the simulated one.
    void sayTheKeyboardIsSimulated();

    const QMenu& menu() const { return menu_; }

signals:
    void showWindowRequested();
    void quitRequested();

private:
    QMenu menu_;
    QSystemTrayIcon icon_;
};

} // namespace kestrune
