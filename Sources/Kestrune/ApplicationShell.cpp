#include "Kestrune/ApplicationShell.hpp"

#include "Kestrune/MainWindow.hpp"
#include "Platform/ActivationChannel.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <system_error>

namespace kestrune {
namespace {

// The frame file's folder is the user's own, like every folder the application makes.
QString preparedSettingsPath(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    return QString::fromStdString(file.string());
}

} // namespace

ApplicationShell::ApplicationShell(const std::filesystem::path& windowFrameFile)
    : frameSettings_(preparedSettingsPath(windowFrameFile), QSettings::IniFormat) {
    QApplication::setQuitOnLastWindowClosed(false);
    connect(&tray_, &TrayIcon::showWindowRequested, this, &ApplicationShell::showMainWindow);
    connect(&tray_, &TrayIcon::quitRequested, this, &ApplicationShell::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (window_ != nullptr && window_->isVisible()) {
            window_->saveFrame();
        }
    });
}

ApplicationShell::~ApplicationShell() = default;

void ApplicationShell::start() {
    tray_.show();
    showMainWindow();
}

void ApplicationShell::listenForActivation(ActivationChannel& channel) {
    auto* notifier = new QSocketNotifier(channel.descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, &channel] {
        if (channel.takeShowRequests()) {
            showMainWindow();
        }
    });
}

void ApplicationShell::showMainWindow() {
    if (window_ == nullptr) {
        window_ = std::make_unique<MainWindow>(frameSettings_);
    }
    window_->present();
}

void ApplicationShell::quit() {
    QCoreApplication::quit();
}

} // namespace kestrune
