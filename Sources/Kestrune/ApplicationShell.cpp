#include "Kestrune/ApplicationShell.hpp"

#include "Kestrune/ApplicationIcon.hpp"
#include "Kestrune/Fonts.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Instance/ActivationChannel.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskRules/L10n.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QWindow>
#include <chrono>
#include <malloc.h>
#include <spdlog/logger.h>

namespace kestrune {
namespace {

// How long what waits for the window's first frame waits for a window the desktop does not draw
// (minimised or sent to another workspace as it opens) before it goes ahead without it.
constexpr std::chrono::seconds longestFirstFrameWait{1};

// How long after the first frame, and after the window closed, the heap's free pages are given
// back: by then the start's own work (the icons read and converted, the fonts, the tray, the
// desktop's answers) and the closed window's last frames have freed what they held.
constexpr std::chrono::seconds heapSettlesAfterStart{3};
constexpr std::chrono::seconds heapSettlesAfterClose{1};

// The heap keeps the pages its freed blocks lie in: the start's transient work leaves megabytes of
// them dirty and the process's own for as long as it runs, though nothing uses them again until
// something as big is built. Given back, they are the kernel's again; the blocks still in use stay.
void giveFreedHeapPagesBack() {
    (void)::malloc_trim(0);
}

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

ApplicationShell::ApplicationShell(const std::filesystem::path& windowFrameFile, TrayHostRuns trayHostRuns)
    : frameSettings_(preparedSettingsPath(windowFrameFile), QSettings::IniFormat)
    , trayHostRuns_(trayHostRuns ? std::move(trayHostRuns)
                                 : TrayHostRuns(&QSystemTrayIcon::isSystemTrayAvailable)) {
    QApplication::setQuitOnLastWindowClosed(false);
    firstFrameWait_.setSingleShot(true);
    connect(&firstFrameWait_, &QTimer::timeout, this, &ApplicationShell::afterFirstFrame);
    heapSettle_.setSingleShot(true);
    connect(&heapSettle_, &QTimer::timeout, this, giveFreedHeapPagesBack);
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
        afterFirstFrame();
        if (standIn_ == StandIn::awaited) {
            loginNoticeWaits_ = true;
        } else if (!trayReachable()) {
            sayRunningWithoutTray();
        }
        return;
    }
    showMainWindow();
    window_->windowHandle()->installEventFilter(this);
    firstFrameWait_.start(longestFirstFrameWait);
}

bool ApplicationShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get()) {
        if (event->type() == QEvent::Close) {
            sayWhereItWentOnce();
            heapSettle_.start(heapSettlesAfterClose);
        }
        return false;
    }
    // The window draws its first frame as it takes this event in; what waits for it comes after.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        firstFrameWait_.start(0);
    }
    return false;
}

void ApplicationShell::afterFirstFrame() {
    // Looking the theme's icon up loads the toolkit's icon engines and reads the theme's folders:
    // the window shows the built-in icon until its first frame is drawn.
    if (const std::optional<QIcon> themed = themedApplicationIcon()) {
        QApplication::setWindowIcon(*themed);
    } else {
        ensureApplicationIcon();
    }
    // The tray draws symbols too, and at login it is the first to.
    preferTrueTypeSymbolFont();
    if (beforeTrayShows_) {
        beforeTrayShows_();
    }
    tray_.show();
    heapSettle_.start(heapSettlesAfterStart);
}

void ApplicationShell::listenForActivation(ActivationChannel& channel) {
    auto* notifier = new QSocketNotifier(channel.descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, &channel] {
        for (ActivationChannel::Received& received : channel.takeRequests()) {
            received.reply.answer(openFiles(received.request.files));
        }
    });
}

ActivationAnswer ApplicationShell::openFiles(const std::vector<std::filesystem::path>& files) {
    ActivationAnswer answer;
    if (!files.empty() && fileOpener_) {
        answer = fileOpener_(files);
    }
    showMainWindow();
    return answer;
}

void ApplicationShell::showMainWindow() {
    if (window_ == nullptr) {
        window_ = std::make_unique<MainWindow>(frameSettings_);
        window_->installEventFilter(this);
    }
    window_->present();
    // The window is on its way to the screen while the fonts are still being read; its content,
    // made when it is presented, draws symbols and the application's icon.
    ensureApplicationIcon();
    preferTrueTypeSymbolFont();
    emit windowPresented();
}

void ApplicationShell::trayStandInShows(bool shows) {
    standIn_ = shows ? StandIn::shown : StandIn::missing;
    if (loginNoticeWaits_) {
        loginNoticeWaits_ = false;
        if (!trayReachable()) {
            sayRunningWithoutTray();
        }
    }
}

bool ApplicationShell::trayReachable() const {
    return standIn_ == StandIn::shown || trayHostRuns_();
}

void ApplicationShell::sayRunningWithoutTray() {
    if (tellWithoutWindow_) {
        tellWithoutWindow_(L10n::tr(ShellStrings::runningWithoutTray));
    }
}

void ApplicationShell::sayWhereItWentOnce() {
    if (saidWhereItWent_ || trayReachable()) {
        return;
    }
    saidWhereItWent_ = true;
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationName(),
                                QString::fromStdString(L10n::tr(ShellStrings::stillRunningWithoutTray)),
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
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

#include "moc_ApplicationShell.cpp"
