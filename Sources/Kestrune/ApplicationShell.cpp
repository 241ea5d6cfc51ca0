#include "Kestrune/ApplicationShell.hpp"

#include "Kestrune/MainWindow.hpp"
#include "Platform/ActivationChannel.hpp"
#include "Platform/LocalFileSystem.hpp"
#include "Platform/Log.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <QWindow>
#include <chrono>
#include <spdlog/logger.h>

namespace kestrune {
namespace {

// How long the tray waits for a window the desktop does not draw (minimised or sent to another
// workspace as it opens) before it shows without the window's first frame.
constexpr std::chrono::seconds longestTrayWait{1};

// The frame file and its folder are the user's own, like everything the application makes. The
// file is made private before the settings first write it: their atomic replacement keeps the mode
// of the file it replaces, so it is never readable by others, not even for a moment.
QString preparedSettingsPath(const std::filesystem::path& file) {
    LocalFileSystem files;
    if (auto folder = files.createFolder(file.parent_path()); !folder) {
        logger(LogCategory::storage).warn("{}", folder.error().message());
    } else if (auto created = files.createPrivateFile(file); !created) {
        logger(LogCategory::storage).warn("{}", created.error().message());
    }
    return QString::fromStdString(file.string());
}

} // namespace

ApplicationShell::ApplicationShell(const std::filesystem::path& windowFrameFile)
    : frameSettings_(preparedSettingsPath(windowFrameFile), QSettings::IniFormat) {
    QApplication::setQuitOnLastWindowClosed(false);
    trayWait_.setSingleShot(true);
    connect(&trayWait_, &QTimer::timeout, this, &ApplicationShell::showTray);
    connect(&tray_, &TrayIcon::showWindowRequested, this, &ApplicationShell::showMainWindow);
    connect(&tray_, &TrayIcon::quitRequested, this, &ApplicationShell::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (window_ != nullptr && window_->isVisible()) {
            window_->saveFrame();
        }
        if (beforeQuit_) {
            beforeQuit_();
        }
    });
}

ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::start(Launch launch) {
    if (launch == Launch::atLogin) {
        showTray();
        return;
    }
    showMainWindow();
    window_->windowHandle()->installEventFilter(this);
    trayWait_.start(longestTrayWait);
}

bool ApplicationShell::eventFilter(QObject* watched, QEvent* event) {
    // The window draws its first frame as it takes this event in; the tray's turn comes after.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        trayWait_.start(0);
    }
    return false;
}

void ApplicationShell::showTray() {
    if (beforeTrayShows_) {
        beforeTrayShows_();
    }
    tray_.show();
}

void ApplicationShell::listenForActivation(ActivationChannel& channel) {
    auto* notifier = new QSocketNotifier(channel.descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, &channel] {
        for (const ActivationRequest& request : channel.takeRequests()) {
            openFiles(request.files);
        }
    });
}

void ApplicationShell::openFiles(const std::vector<std::filesystem::path>& files) {
    if (!files.empty()) {
        emit filesOpened(files);
    }
    showMainWindow();
}

void ApplicationShell::showMainWindow() {
    if (window_ == nullptr) {
        window_ = std::make_unique<MainWindow>(frameSettings_);
    }
    window_->present();
    emit windowPresented();
}

void ApplicationShell::quit() {
    if (beforeQuit_) {
        beforeQuit_();
    }
    QCoreApplication::quit();
}

bool ApplicationShell::isWindowShowing() const {
    return window_ != nullptr && window_->isVisible() && !window_->isMinimized();
}

} // namespace kestrune
