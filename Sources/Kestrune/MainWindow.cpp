#include "Kestrune/MainWindow.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace kestrune {
namespace {

const QString frameKey = QStringLiteral("KestruneMainWindow");

} // namespace

MainWindow::MainWindow(QSettings& frameSettings)
    : frameSettings_(frameSettings) {
    setWindowTitle(QStringLiteral("Kestrune"));
    // The window's root takes this place when the window is first presented.
    setCentralWidget(new QWidget(this));
    setMinimumSize(minimumContentSize);
    if (!restoreGeometry(frameSettings_.value(frameKey).toByteArray())) {
        resize(contentSize);
        centreOnScreen();
    }
}

void MainWindow::present() {
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void MainWindow::saveFrame() {
    frameSettings_.setValue(frameKey, saveGeometry());
    frameSettings_.sync();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Accepting only hides the window: it is not deleted on close, and the application lives on
    // in the tray.
    saveFrame();
    QMainWindow::closeEvent(event);
}

void MainWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect frame({}, size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace kestrune
