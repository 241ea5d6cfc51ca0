#pragma once

// The running application's panels and the services that drive them, hooked to the coordinator:
// the theme in force and the main window that follows it, the knob display when the knob changes
// mode, the battery display when the keyboard's battery runs low (and the monitor that reads it),
// the key guide on its trigger, the card that asks before a command that needs consent, and
// dictation with its display, reached by the engine's dictation keys. Made once the coordinator
// and the shell exist; everything it hands to them is taken back when it goes. Main loop only.

#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/KeyGuideController.hpp"
#include "Kestrune/ToolkitTranslations.hpp"
#include "VeskDictation/DictationController.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Floating/DictationHUDModel.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace kestrune {

class AppCoordinator;
class ApplicationShell;
class BatteryMonitor;
class BatteryReader;
class DBusConnection;
struct UserFolders;
class DictationControlling;
class EventPosting;
class MainWindowController;
class Subscription;
class ThemeCenter;

class AppPanels {
public:
    // What the panels reach the desktop through.
    struct Backends {
        std::unique_ptr<DesktopLook> desktopLook;
        std::unique_ptr<LanguageApplying> languages;
        DictationController::Services dictation;
        // How the keyboard's battery is read; it waits for the lighting channel when the
        // coordinator has one. None: the battery is never read.
        std::shared_ptr<const BatteryReader> battery;
        WorkingAreaSource workingArea = pointerWorkingArea;
        // What the heads-up displays are drawn on; none: their own windows.
        HeadsUpSurfaceFactory headsUpSurfaces = {};
        // The file panels every view shows while the panels live; none: Qt's dialog.
        std::unique_ptr<FilePanels> filePanels = nullptr;

        // The desktop portal's look and file chooser on `sessionBus`, the process-wide language,
        // and dictation on the device's own recogniser with the user's sound server, typing
        // through `poster`; the recogniser keeps what it adapted to in `supportFolder`.
        static Backends live(EventPosting& poster, Executor& mainLoop, const Clock& clock,
                             const UserFolders& folders, const std::filesystem::path& supportFolder,
                             std::shared_ptr<DBusConnection> sessionBus,
                             std::shared_ptr<const BatteryReader> battery);
    };

    // The coordinator and the shell must outlive the panels; `mainLoop` and `clock` are the
    // coordinator's.
    AppPanels(AppCoordinator& coordinator, ApplicationShell& shell, Executor& mainLoop, const Clock& clock,
              Backends backends);
    ~AppPanels();
    AppPanels(const AppPanels&) = delete;
    AppPanels& operator=(const AppPanels&) = delete;

    ThemeCenter& theme() { return *theme_; }
    MainWindowController& windowController() { return *windowController_; }
    KnobHUDController& knobHUD() { return knobHUD_; }
    BatteryHUDController& batteryHUD() { return batteryHUD_; }
    DictationHUDController& dictationHUD() { return dictationHUD_; }
    KeyGuideController& keyGuide() { return keyGuide_; }
    DictationController& dictation() { return *dictation_; }
    // None without a battery reader.
    BatteryMonitor* batteryMonitor() { return batteryMonitor_.get(); }

private:
    AppCoordinator& coordinator_;
    Backends backends_;
    std::unique_ptr<ThemeCenter> theme_;
    ToolkitTranslations toolkitTranslations_;
    std::unique_ptr<MainWindowController> windowController_;
    KnobHUDController knobHUD_;
    BatteryHUDController batteryHUD_;
    DictationHUDModel dictationModel_;
    DictationHUDController dictationHUD_;
    KeyGuideController keyGuide_;
    std::shared_ptr<DictationController> dictation_;
    std::unique_ptr<DictationControlling> dictationKeys_;
    std::shared_ptr<BatteryMonitor> batteryMonitor_;
    std::vector<Subscription> subscriptions_;
    // Held weakly by what may call back after the panels are gone (a battery read under way).
    std::shared_ptr<AppPanels*> self_ = std::make_shared<AppPanels*>(this);
};

} // namespace kestrune
