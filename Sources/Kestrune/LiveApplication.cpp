#include "Kestrune/LiveApplication.hpp"

#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/AppPanels.hpp"
#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/DesktopAddOnDialog.hpp"
#include "Kestrune/LiveParts.hpp"
#include "Kestrune/MainWindowController.hpp"
#include "Kestrune/QtExecutor.hpp"
#include "Kestrune/TrayPresence.hpp"
#include "Platform/DBus/DBusNotifications.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskRuntime/FailureNotifications.hpp"
#include "VeskUI/Design/Views/DeferredPictures.hpp"

#include <QGuiApplication>
#include <spdlog/spdlog.h>

namespace kestrune {

LiveApplication::LiveApplication(ApplicationShell& shell, KeyboardInputChoice& keyboard,
                                 const UserFolders& folders, ProcessSignals processSignals,
                                 const DBusBuses& buses, DesktopSession desktop)
    : shell_(shell)
    , folders_(folders)
    , buses_(buses)
    , mainLoop_(std::make_unique<QtExecutor>())
    , parts_(std::make_unique<LiveParts>(*mainLoop_, keyboard, folders, processSignals, buses,
                                         std::move(desktop))) {
    AppCoordinator::Parts parts = parts_->coordinatorParts();
    parts.showMainWindow = [&shell] { shell.showMainWindow(); };
    parts.quit = [&shell] { shell.quit(); };
    // The controller's answer, which counts a window on its way out as gone.
    parts.isWindowShowing = [this] {
        return panels_ != nullptr && panels_->windowController().isWindowShowing();
    };
    parts.isAppActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    coordinator_ = std::make_unique<AppCoordinator>(std::move(parts));
    parts_->hookUp(*coordinator_);
    // Every way out of the event loop gives the keys back first.
    shell.setBeforeQuit([this] { coordinator_->prepareToQuit(); });
    // Without a tray the desktop's notifications say where the application is; they take no focus.
    shell.setTellWithoutWindow([this](const std::string& sentence) {
        if (!buses_.session) {
            return;
        }
        constexpr std::int32_t desktopsOwnTimeout = -1;
        withoutTrayNotice_ = buses_.session->callAsync(
            {"org.freedesktop.Notifications",
             "/org/freedesktop/Notifications",
             "org.freedesktop.Notifications",
             "Notify",
             {std::string("Kestrune"), std::uint32_t(0), std::string(applicationDesktopID),
              std::string("Kestrune"), sentence, DBusArray{"s", {}}, DBusDictionary{}, desktopsOwnTimeout}},
            std::chrono::seconds(25), *mainLoop_, [](const std::expected<DBusReply, DBusError>& reply) {
                if (!reply) {
                    logger(LogCategory::desktop)
                        .info("the desktop shows no notification: {}", reply.error().message);
                }
            });
    });
}

LiveApplication::~LiveApplication() {
    logger(LogCategory::engine)
        .info("the main loop's longest stall: {} ms", mainLoop_->longestDelay().count());
    shell_.setBeforeQuit({});
    shell_.setTellWithoutWindow({});
    shell_.setBeforeTrayShows({});
    // What hooked onto the coordinator goes before it does, and the parts it runs on after it.
    tray_.reset();
    failureNotifications_.reset();
    panels_.reset();
    addOnOffer_.reset();
    parts_->unhook();
    coordinator_.reset();
}

void LiveApplication::start(bool atLogin) {
    // The window's first frame goes without the pictures long to make; they come in the frames
    // after, and once the window has settled every picture is made at once again.
    DeferredPictures::shared().setDeferring(true);
    coordinator_->start();
    panels_ = std::make_unique<AppPanels>(*coordinator_, shell_, *mainLoop_, parts_->clock(),
                                          parts_->panelBackends());
    // Where the desktop shows no tray icons, its add-on's panel indicator stands in for the tray
    // (GNOME Shell's; an add-on without one says so, and the application says where it went).
    std::optional<TrayPresence::StandIn> standIn;
    if (const std::shared_ptr<DesktopBridge> bridge = parts_->desktopBridge();
        bridge && !shell_.trayHostRuns()) {
        shell_.expectTrayStandIn();
        standIn = TrayPresence::StandIn{bridge, [this](bool shown) { shell_.trayStandInShows(shown); }};
    }
    shell_.setBeforeTrayShows([this, standIn] {
        tray_ = std::make_unique<TrayPresence>(
            shell_.trayIcon(), coordinator_->runtime(), *mainLoop_, parts_->clock(),
            [this]() -> MenuBarStore& { return coordinator_->menuBar(); }, standIn);
    });
    shell_.start(atLogin ? ApplicationShell::Launch::atLogin : ApplicationShell::Launch::byTheUser);
    tellFailuresOutOfSight();
    offerTheDesktopAddOn();
    // From here on: start-up itself is measured by the start-up benchmark.
    mainLoop_->forgetDelays();
}

// A failure while the window is closed, minimised or behind another app's is told by the desktop's
// notifications. A failure of the start shows in the window the launch has just shown, which the
// desktop may not have made active yet: that one is not told twice.
void LiveApplication::tellFailuresOutOfSight() {
    notifications_ = std::make_unique<DBusNotifications>(buses_.session, *mainLoop_, "Kestrune",
                                                         std::string(applicationDesktopID));
    // The relay judges the notice it finds at once, while this is set.
    judgingTheStartsNotice_ = true;
    failureNotifications_ = std::make_unique<FailureNotifications>(
        coordinator_->runtime().failureNotice, *notifications_, [this] {
            const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
            return panels_->windowController().isWindowShowing() && (active || judgingTheStartsNotice_);
        });
    judgingTheStartsNotice_ = false;
}

void LiveApplication::offerTheDesktopAddOn() {
    addOnDialog_ = std::make_unique<DesktopAddOnDialog>();
    addOnOffer_ = DesktopAddOnOffer::onThisDesktop(*addOnDialog_, *coordinator_, *mainLoop_,
                                                   parts_->desktopSession(), folders_, buses_.session);
    if (addOnOffer_) {
        addOnOffer_->start();
    }
}

} // namespace kestrune
