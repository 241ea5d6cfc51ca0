#include "Kestrune/MainWindow.hpp"

#include "Kestrune/WindowFit.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace kestrune {
namespace {

const QString frameKey = QStringLiteral("KestruneMainWindow");

Rect screenRect(const QRect& rect) {
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
            static_cast<double>(rect.height())};
}

QRect qtRect(const Rect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

Rect extentRect(QSize size) {
    return {0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())};
}

} // namespace

MainWindow::MainWindow(QSettings& frameSettings)
    : frameSettings_(frameSettings) {
    setWindowTitle(QStringLiteral("Kestrune"));
    // The window's root takes this place when the window is first presented.
    setCentralWidget(new QWidget(this));
    const bool restored = restoreGeometry(frameSettings_.value(frameKey).toByteArray());
    if (!restored) {
        resize(contentSize);
    }
    // A frame left on a larger screen, or the default one on a small screen, is cut to this one.
    fitToScreen(!restored);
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

bool MainWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // Once the window manager has framed the window its frame is known: the window is fitted
    // again with it, still centred if it has not been moved since it opened centred.
    const bool mayBeFramed = event->type() == QEvent::Show || event->type() == QEvent::Move ||
                             event->type() == QEvent::ActivationChange;
    if (mayBeFramed && windowHandle() != nullptr) {
        const QMargins margins = windowHandle()->frameMargins();
        const FrameMargins frame{static_cast<double>(margins.left()), static_cast<double>(margins.top()),
                                 static_cast<double>(margins.right()), static_cast<double>(margins.bottom())};
        if (!margins.isNull() && frame != fittedFrame_) {
            fitToScreen(centred_, frame);
        }
    }
    return handled;
}

void MainWindow::fitToScreen(bool centres, FrameMargins frame) {
    fittedFrame_ = frame;
    centred_ = centres;
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) {
        setMinimumSize(minimumContentSize);
        return;
    }
    const Rect available = screenRect(shown->availableGeometry());
    setMinimumSize(qtRect(WindowFit::fittedMinimum(extentRect(minimumContentSize), available, frame)).size());
    setGeometry(qtRect(WindowFit::fittedPlace(screenRect(geometry()), available, frame, centres)));
}

} // namespace kestrune

#include "moc_MainWindow.cpp"
