#pragma once

// The one object that owns the running application's long-lived services and connects them: the
// running application's state and its live services, the remap engine and the executor it drives,
// the key suppression, the frontmost-app watcher and the keyboard's HID monitors. The window's store
// is made the first time something asks for it; the key path and the notices never do. Construction builds
// and loads; only `start()` sets anything running, so a process that finds another instance running and quits
// at once never touches the keys. One reconfiguration brings everything in line with the configuration, the
// permissions, the keyboard's presence and the pause.
//
// Main loop only. What the operating system gives (the HID system, the key mapping, posting,
// opening, the desktop's activations, lighting) comes in through `Parts`, so that tests run the
// whole wiring on in-memory services and a manual executor.

#include "Platform/Executors/Executor.hpp"
#include "Platform/SystemEvents/QuitSignals.hpp"
#include "Platform/SystemEvents/SessionState.hpp"
#include "Platform/SystemEvents/StopSignals.hpp"
#include "Platform/SystemEvents/SystemClockChanges.hpp"
#include "Platform/SystemEvents/SystemSleepEvents.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Time/Clock.hpp"
#include "Platform/Values/OnDemand.hpp"
#include "VeskContext/FrontmostResolver.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/HIDUsage.hpp"
#include "VeskRules/KeyCombo.hpp"
#include "VeskRules/PermissionStatus.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {

class AppActivations;
class AppRuntime;
class AppStore;
class BatteryMonitor;
class CommandRunning;
class DictationController;
class EventPosting;
class FlagStore;
class FrontmostAppWatcher;
class HIDMonitor;
class HidSystem;
class LightsBridge;
class LiveServices;
class LoginItemService;
class MenuBarStore;
class ModeStateSaver;
class RemapEngine;
class SuppressionSession;
class SystemActionExecutor;
class SystemOpening;
class UuidGenerator;
struct HIDInputEvent;
struct KnobMode;

class AppCoordinator {
public:
    static constexpr std::chrono::seconds statusInterval{2};
    // Quiet ticks after which the whole reconfiguration runs anyway.
    static constexpr int ticksPerFullRefresh = 15;

    struct Parts {
        Executor& mainLoop;
        const Clock& clock;
        ConfigurationStore configurationStore;
        // Where the knob mode state file is written: the disk must not hold the main loop.
        Executor& fileWorker;
        HidSystem& hid;
        std::unique_ptr<SuppressionSession> suppression;
        EventPosting& poster;
        SystemOpening& opener;
        CommandRunning& commands;
        std::shared_ptr<AppActivations> activations;
        // Where the installed apps' desktop entries are read from.
        std::vector<std::filesystem::path> applicationFolders;
        ProcessIdentity own;
        // None: the process has no lighting channel at all.
        LightsBridge* lights = nullptr;
        std::shared_ptr<FlagStore> preferences;
        // How the application opens at login; none: it cannot be set.
        LoginItemService* loginItem = nullptr;
        UuidGenerator& ids;
        // Whether this process may post input ("accessibility" on this desktop).
        std::function<PermissionStatus()> accessibility;
        std::function<void()> showMainWindow;
        std::function<void()> quit;
        // The main window is open, visible and not minimised.
        std::function<bool()> isWindowShowing;
        // The application holds the desktop's focus.
        std::function<bool()> isAppActive;
        // What the operating system says at moments of its own choosing; none is never heard. A
        // quit signal runs the quit preparation, then `quit`.
        QuitSignals* quitSignals = nullptr;
        // A stop from the terminal gives the keys back before the process stops; continuing takes
        // them again.
        StopSignals* stopSignals = nullptr;
        SystemSleepEvents* sleepEvents = nullptr;
        SystemClockChanges* clockChanges = nullptr;
        // Whether the session is in front and unlocked; none: it always counts as such.
        SessionStateEvents* sessionState = nullptr;
        // The taken keys whose action is a key combination alone, with it, for the thread that
        // reads the keys to post them itself; told again whenever what the keys do may have
        // changed, empty while the engine performs nothing. None: the engine posts every key.
        std::function<void(std::vector<std::pair<HIDUsage, KeyCombo>>)> postTakenKeys;
    };

    // What the application's panels lend the coordinator once they exist, so that it stops, cancels
    // and hides them at its own moments (a reconfiguration, sleep, a lost keyboard, shutdown).
    struct Panels {
        // Told which keyboard it may read; stopped and let go at shutdown.
        std::shared_ptr<BatteryMonitor> batteryMonitor;
        std::shared_ptr<DictationController> dictation;
        std::function<void()> hideKeyGuide;
        // The knob's new mode, while the configuration shows it.
        std::function<void(const KnobMode&)> showKnobMode;
    };

    explicit AppCoordinator(Parts parts);
    ~AppCoordinator();
    AppCoordinator(const AppCoordinator&) = delete;
    AppCoordinator& operator=(const AppCoordinator&) = delete;

    // Wires the services to each other and sets them running; only the first call does anything.
    void start();
    // Brings lighting target, monitors, status, key suppression, engine and bindings in line.
    // Does nothing before `start()` and after shutdown.
    void reconfigure();
    // One tick of the status timer.
    void refreshObservedStatus();
    void refreshBindings();
    // Tells `Parts::postTakenKeys` what the taken keys post now.
    void tellTakenKeyCombinations();
    // Stops everything that could still act on the keyboard or the system and gives the keys back.
    // Harmless when repeated.
    void shutdown();
    // Shutdown, then a bounded wait for lighting writes still under way; the first call does the
    // work, later ones return at once.
    void prepareToQuit();

    // Something outside changed who holds the keys behind the coordinator's back (the guard of a
    // stalled main loop gave them back, the keyboard refused them after the write was answered):
    // what was held is let go and the keys are taken again at once, or the refusal reported.
    void keysChangedHands();

    // The machine is about to sleep, or woke up.
    void systemWillSleep();
    void systemDidWake();

    // Replaces what the panels lend; empty panels before they go. A started coordinator tells the
    // battery monitor at once which keyboard it may read.
    void attach(Panels panels);
    // Asks the battery monitor for a reading unless one was tried recently; then gives how long
    // until one may be asked for.
    std::optional<std::chrono::nanoseconds> refreshBattery();

    void setPaused(bool paused);
    void setDeviceDetectionActive(bool active);
    bool isPaused() const { return isPaused_; }
    bool isStarted() const { return started_; }
    bool hasShutDown() const { return hasShutDown_; }

    AppRuntime& runtime() { return *runtime_; }
    // The window's store, made on the first call.
    AppStore& store();
    bool hasMadeStore() const { return store_.isMade(); }
    // The tray panel's façade over the running application, made on the first call; it makes the
    // window's store only when it brings the help forward.
    MenuBarStore& menuBar();
    LiveServices& services() { return *services_; }
    SystemActionExecutor& executor() { return *executor_; }
    RemapEngine& engine() { return *engine_; }
    SuppressionSession& suppression() { return *parts_.suppression; }
    HidSystem& hid() { return parts_.hid; }
    SystemOpening& opener() { return parts_.opener; }
    LightsBridge* lights() { return parts_.lights; }
    const ConfigurationStore& configurationStore() const { return parts_.configurationStore; }
    HIDMonitor* deviceMonitor() { return deviceMonitor_.get(); }
    HIDMonitor* detectionMonitor() { return detectionMonitor_.get(); }
    void showMainWindow() const;
    void quit() const;
    bool canListen() const;

    // How many full reconfigurations ran; for tests of the status timer.
    int reconfigurationCount() const { return reconfigurationCount_; }

private:
    struct RefreshKey;

    RefreshKey currentKey() const;
    bool isConnected(const std::optional<DeviceIdentity>& device) const;
    void updateDeviceMonitor(const std::optional<DeviceIdentity>& target, bool listen);
    void updateDetectionMonitor(bool listen);
    void reportSuppressionFailure(bool failed, const std::optional<std::string>& reason);
    void tellBatteryMonitor(const std::optional<DeviceIdentity>& device, bool mayRead);
    void cancelDictation();
    void hideKeyGuide();
    void route(const HIDInputEvent& event);
    void connectionChanged();
    // Writes the key mapping again at once, for the interfaces that are there now.
    void renewSuppression();
    void scheduleStatusTick();
    void frontmostAppChanged(const std::optional<AppReference>& app);
    void listenToTheSystem();
    void sessionStateChanged(const SessionState& state);
    // The key colours are followed only while the session is in front; coming back catches up.
    void followKeyColorsInFrontOnly();
    bool isSessionInFront() const;

    Parts parts_;
    std::shared_ptr<AppCoordinator*> self_;
    // The key colours' waits and the calendar their time bands are read in.
    SystemKeyColorFollowClock keyClock_;
    ZonedCalendar calendar_;
    std::unique_ptr<LiveServices> services_;
    std::unique_ptr<ModeStateSaver> modeStates_;
    std::unique_ptr<SystemActionExecutor> executor_;
    std::unique_ptr<RemapEngine> engine_;
    std::unique_ptr<FrontmostAppWatcher> watcher_;
    std::unique_ptr<AppRuntime> runtime_;
    OnDemand<AppStore> store_;
    OnDemand<MenuBarStore> menuBar_;
    std::unique_ptr<HIDMonitor> deviceMonitor_;
    std::optional<DeviceIdentity> monitoredDevice_;
    std::unique_ptr<HIDMonitor> detectionMonitor_;
    bool wantsDeviceDetection_ = false;
    bool isPaused_ = false;
    bool didReportSuppressionFailure_ = false;
    std::optional<std::string> lastSuppressionMessage_;
    Panels panels_;
    TimerHandle statusTimer_;
    bool started_ = false;
    bool hasShutDown_ = false;
    bool quitPrepared_ = false;
    bool suppressionStale_ = false;
    std::unique_ptr<RefreshKey> lastRefresh_;
    int ticksSinceFullRefresh_ = 0;
    int reconfigurationCount_ = 0;
};

} // namespace kestrune
