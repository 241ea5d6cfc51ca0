/*
 * Connects the keyboard's input, the permissions, the frontmost app and the login session to the
 * remap engine, and takes the keyboard's keys over only while all of these allow it. Events and a
 * repeating status tick lead to `reconfigure()`, which works everything out from the present state
 * and remembers what it used, so that the next tick can tell whether anything changed. Key events
 * go from the device monitor through `route()` to the engine. `start()` takes effect once, and
 * `shutdown()` is final: `hasShutDown_` is never cleared, and the entry points that could act
 * afterwards check it.
 */
#include "Kestrune/AppCoordinator.hpp"

#include "Kestrune/LiveServices.hpp"
#include "Platform/Logging/Log.hpp"
#include "VeskBattery/BatteryMonitor.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskContext/FrontmostAppWatcher.hpp"
#include "VeskDevice/HIDDeviceCatalog.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/InputMonitoringPermission.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskDictation/DictationController.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightingKnobAdapter.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Configuration/ModeStateSaver.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

// The first three sentences each belong to one kind of suppression failure, chosen in
// `reconfigure()`. The last is the fallback in `reportSuppressionFailure()`.
constexpr std::string_view watchdogSentence =
    "Não consegui criar o vigia que devolve as teclas se o app cair. Por segurança, as teclas continuam com "
    "a função original.";
constexpr std::string_view refusedSentence =
    "O teclado recusou a mudança. As teclas continuam com a função original.";
// The change was taken, but the disk where the key mapping is kept takes no writes.
constexpr std::string_view notStoredSentence =
    "Não consegui gravar o mapeamento das teclas no disco (ele está cheio ou só aceita leitura). As teclas "
    "continuam com a função original.";
// Taking over failed without a reason the session could name.
constexpr std::string_view notTakenOverSentence =
    "Não consegui assumir as teclas do R38. Elas continuam com a função original.";

// Runs `work` on the coordinator while it lives.
template <class Work> auto whileAlive(const std::shared_ptr<AppCoordinator*>& self, Work work) {
    // The coordinator holds the shared pointer, so once it is destroyed the lock fails and the
    // call is dropped. The lock keeps only the small pointer holder alive, not the coordinator, so
    // callbacks must run on the thread that destroys it. During `shutdown()` the lock still
    // succeeds, which is why several handlers also check `hasShutDown_`. Whatever `work` returns
    // is discarded.
    return [weak = std::weak_ptr<AppCoordinator*>(self), work = std::move(work)](auto&&... arguments) {
        if (const auto alive = weak.lock()) {
            work(**alive, std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

} // namespace

// What a reconfiguration depends on: the status timer reconfigures when any of it changed.
struct AppCoordinator::RefreshKey {
    Configuration configuration;
    bool canListen = false;
    PermissionStatus accessibility = PermissionStatus::unknown;
    bool isDeviceConnected = false;
    bool isPaused = false;
    bool wantsDetection = false;
    // No event reports these two here, so the tick's comparison is what starts or stops keyboard
    // detection when the app or its window comes and goes.
    bool appIsActive = false;
    bool windowShowing = false;

    // Every field takes part in the comparison. A new field has to be filled in both
    // `currentKey()` and `reconfigure()`, and in the same way, or each tick would see a difference
    // and reconfigure.
    bool operator==(const RefreshKey&) const = default;
};

AppCoordinator::AppCoordinator(Parts parts)
    : parts_(std::move(parts))
    , self_(std::make_shared<AppCoordinator*>(this))
    , keyClock_(parts_.mainLoop, parts_.clock)
    , calendar_(ZonedCalendar::current())
    , store_([this] {
        // Runs when the store is first asked for, not here. It dereferences `runtime_` and
        // `services_`, which the constructor's body has yet to make, so nothing may ask for the
        // store before that.
        return std::make_unique<AppStore>(*runtime_, *services_, parts_.ids,
                                          InterfaceTime{.mainLoop = parts_.mainLoop,
                                                        .clock = parts_.clock,
                                                        .keyClock = keyClock_,
                                                        .calendar = calendar_});
    })
    , menuBar_([this] {
        return std::make_unique<MenuBarStore>(*runtime_, *services_, parts_.ids,
                                              InterfaceTime{.mainLoop = parts_.mainLoop,
                                                            .clock = parts_.clock,
                                                            .keyClock = keyClock_,
                                                            .calendar = calendar_},
                                              [this] { store().presentHelp(); });
    }) {
    const ConfigurationLoadOutcome outcome = parts_.configurationStore.loadOutcome(parts_.clock.wallNow());
    const KnobModeState modeState = parts_.configurationStore.loadModeState();
    const Configuration& starting = outcome.configuration();
    if (parts_.lights != nullptr) {
        // The lighting answers for the configured keyboard from the start, although nothing is
        // written before the first reconfiguration.
        parts_.lights->target()->update(starting.device);
    }

    // The order follows the references: the services go into the runtime and the executor into the
    // engine, so each is made before what uses it. The engine and the runtime start from the same
    // loaded mode state and so agree from the beginning.
    modeStates_ = std::make_unique<ModeStateSaver>(parts_.configurationStore, parts_.fileWorker);
    services_ =
        std::make_unique<LiveServices>(parts_.mainLoop, parts_.configurationStore, parts_.applicationFolders,
                                       parts_.lights, parts_.preferences, parts_.loginItem);
    // The connection is not looked up yet; the first `reconfigure()` publishes the real value.
    const AppStatus status{.inputMonitoring = InputMonitoringPermission::status(parts_.hid),
                           .accessibility = parts_.accessibility(),
                           .isDeviceConnected = false,
                           .isPaused = false};
    executor_ = std::make_unique<SystemActionExecutor>(parts_.poster, parts_.opener, parts_.commands,
                                                       parts_.mainLoop, parts_.clock,
                                                       parts_.lights ? parts_.lights->knob().get() : nullptr);
    engine_ = std::make_unique<RemapEngine>(*executor_, modeState, parts_.mainLoop);
    watcher_ = std::make_unique<FrontmostAppWatcher>(parts_.activations, parts_.own);
    runtime_ = std::make_unique<AppRuntime>(starting, *services_, keyClock_, calendar_, modeState);
    runtime_->status.set(status);
    services_->setCoordinator(this);
    runtime_->reportLoad(outcome);
}

// After `prepareToQuit()` this runs `shutdown()` a second time, so each of its steps has to bear
// being repeated. The services lose their pointer to the coordinator only after that.
AppCoordinator::~AppCoordinator() {
    shutdown();
    services_->setCoordinator(nullptr);
}

AppStore& AppCoordinator::store() {
    return store_.get();
}

MenuBarStore& AppCoordinator::menuBar() {
    return menuBar_.get();
}

// Connects the callbacks, then reads the present state, and only then reconfigures for the first
// time. A second call, or one after `shutdown()`, does nothing.
void AppCoordinator::start() {
    if (started_ || hasShutDown_) {
        return;
    }
    started_ = true;
    // Refreshing the app names may save, which reconfigures: only a started coordinator may.
    runtime_->refreshAppNames();

    // The new mode is published and saved in any case; the panel is shown only if the
    // configuration asks for it and one has been attached.
    engine_->setOnModeChange(
        whileAlive(self_, [](AppCoordinator& self, const KnobMode& mode, const KnobModeState& state) {
            self.runtime_->modeState.set(state);
            self.modeStates_->save(state);
            if (self.runtime_->configuration().current().showsModeHUD && self.panels_.showKnobMode) {
                self.panels_.showKnobMode(mode);
            }
        }));
    engine_->setOnFailure(whileAlive(self_, [](AppCoordinator& self, const ActionFailure& failure) {
        self.runtime_->setFailureMessage(failure.message());
    }));
    executor_->setOnDeferredFailure(whileAlive(self_, [](AppCoordinator& self, const ActionFailure& failure) {
        self.runtime_->setFailureMessage(failure.message());
    }));
    RoutineRunner& routines = executor_->routines();
    // Written out instead of using `whileAlive`, which returns nothing. The routine is copied
    // because `found` points into the current configuration, which may be replaced while the
    // routine runs. An unknown id, or a coordinator that is gone, gives no routine.
    routines.setRoutineLookup([weak = std::weak_ptr<AppCoordinator*>(self_)](const Uuid& id) {
        const auto alive = weak.lock();
        const Routine* found = alive ? routine((*alive)->runtime_->configuration().current(), id) : nullptr;
        return found != nullptr ? std::optional<Routine>(*found) : std::nullopt;
    });
    routines.setOnRunningChange(whileAlive(self_, [](AppCoordinator& self, const std::optional<Uuid>& id) {
        self.runtime_->routineRuns().setRunning(id);
    }));
    routines.setOnFinish(whileAlive(self_, [](AppCoordinator& self, const RoutineReport& report) {
        self.runtime_->routineDidFinish(report);
    }));
    if (parts_.lights != nullptr) {
        parts_.lights->failures()->connect(
            whileAlive(self_, [](AppCoordinator& self, const std::string& text) {
                self.runtime_->reportLastingFailure(text);
            }));
    }

    watcher_->setOnChange(whileAlive(self_, [](AppCoordinator& self, const std::optional<AppReference>& app) {
        self.frontmostAppChanged(app);
    }));
    watcher_->start();
    // The present app is read directly, so the start does not depend on the watcher reporting a
    // change.
    runtime_->frontmostApp.set(watcher_->current());
    runtime_->startKeyColorWriters();
    runtime_->keyFollower().establishBaseline(watcher_->current());
    runtime_->keyScheduler().frontmostAppDidChange();

    listenToTheSystem();
    // Looks at the session as it is now, so that a start behind a locked screen pauses the key
    // colours without waiting for `sessionStateChanged()`.
    followKeyColorsInFrontOnly();
    reconfigure();
    scheduleStatusTick();
}

// An app switch needs new bindings but no reconfiguration: which keys are taken over depends on
// the configuration alone, not on the app. The runtime learns of the app first, so that what is
// worked out from it next sees the new one.
void AppCoordinator::frontmostAppChanged(const std::optional<AppReference>& app) {
    runtime_->frontmostApp.set(app);
    refreshBindings();
    runtime_->frontmostAppDidChangeForKeyColors(app);
}

// Each source of events is optional, and a null one is simply not listened to. `shutdown()` takes
// these handlers off again, except the one for quit signals.
void AppCoordinator::listenToTheSystem() {
    if (parts_.quitSignals != nullptr) {
        parts_.quitSignals->setHandler(whileAlive(self_, [](AppCoordinator& self, QuitSignal) {
            self.prepareToQuit();
            self.quit();
        }));
    }
    if (parts_.stopSignals != nullptr) {
        parts_.stopSignals->setHandler(whileAlive(self_, [](AppCoordinator& self, StopTransition transition) {
            if (self.hasShutDown_) {
                return;
            }
            // A stopped process could not act on any key, so held output is let go and the keys
            // are given back before it stops. The other transition takes them over again through
            // `keysChangedHands()`.
            if (transition == StopTransition::willStop) {
                self.cancelDictation();
                self.engine_->releaseAll();
                self.parts_.suppression->release();
            } else {
                self.keysChangedHands();
            }
        }));
    }
    if (parts_.sleepEvents != nullptr) {
        parts_.sleepEvents->setHandler(
            whileAlive(self_, [](AppCoordinator& self, SleepTransition transition) {
                transition == SleepTransition::willSleep ? self.systemWillSleep() : self.systemDidWake();
            }));
    }
    if (parts_.clockChanges != nullptr) {
        parts_.clockChanges->setHandler(whileAlive(self_, [](AppCoordinator& self, SystemClockChange) {
            self.runtime_->keyScheduler().timeBaseDidChange();
        }));
    }
    if (parts_.sessionState != nullptr) {
        parts_.sessionState->setHandler(whileAlive(
            self_, [](AppCoordinator& self, const SessionState& state) { self.sessionStateChanged(state); }));
    }
}

// Without a source for the session state, the session counts as being in front, so the keys are
// not held back for want of it.
bool AppCoordinator::isSessionInFront() const {
    return parts_.sessionState == nullptr || parts_.sessionState->current().isInFront();
}

// Ends what is under way when the session leaves the front, then lets the key colours and
// `reconfigure()` follow. Those two read the source's `current()`, not `state`, so the source must
// already show the new state when it calls this.
void AppCoordinator::sessionStateChanged(const SessionState& state) {
    if (hasShutDown_) {
        return;
    }
    if (!state.isInFront()) {
        // At a locked screen or in another user's session nothing of ours goes on acting.
        hideKeyGuide();
        cancelDictation();
        engine_->releaseAll();
        executor_->cancelScrollGlide();
        executor_->routines().cancel();
    }
    followKeyColorsInFrontOnly();
    reconfigure();
}

void AppCoordinator::followKeyColorsInFrontOnly() {
    if (isSessionInFront()) {
        // The follower first, so that the schedule's catching up reaches a follower that writes.
        runtime_->keyFollower().resume();
        runtime_->keyScheduler().resume();
    } else {
        runtime_->keyFollower().pause();
        runtime_->keyScheduler().pause();
    }
}

// May come before or after `start()`. Before it, the first `reconfigure()` tells the battery
// monitor about the device; after it, that call has already passed, so the monitor is told here
// from the last published status.
void AppCoordinator::attach(Panels panels) {
    panels_ = std::move(panels);
    if (started_ && !hasShutDown_) {
        const AppStatus& status = runtime_->status.value();
        tellBatteryMonitor(runtime_->configuration().current().device,
                           status.isDeviceConnected && status.inputMonitoring == PermissionStatus::granted);
    }
}

std::optional<std::chrono::nanoseconds> AppCoordinator::refreshBattery() {
    return panels_.batteryMonitor ? panels_.batteryMonitor->refreshIfNotRecent() : std::nullopt;
}

void AppCoordinator::tellBatteryMonitor(const std::optional<DeviceIdentity>& device, bool mayRead) {
    if (panels_.batteryMonitor) {
        // Only the receiver's battery can be read, and only while it is there and listened to.
        panels_.batteryMonitor->deviceDidChange(device, mayRead && LightsBridge::supportsBattery(device));
    }
}

void AppCoordinator::cancelDictation() {
    if (panels_.dictation) {
        panels_.dictation->cancel();
    }
}

void AppCoordinator::hideKeyGuide() {
    if (panels_.hideKeyGuide) {
        panels_.hideKeyGuide();
    }
}

// Lets go of everything held but leaves the takeover in place; `systemDidWake()` has it written
// again.
void AppCoordinator::systemWillSleep() {
    if (hasShutDown_) {
        return;
    }
    runtime_->keyScheduler().systemWillSleep();
    hideKeyGuide();
    // Cancelled before the keys come up, so that letting a dictation key go types nothing.
    cancelDictation();
    engine_->releaseAll();
}

void AppCoordinator::systemDidWake() {
    if (hasShutDown_) {
        return;
    }
    runtime_->keyScheduler().systemDidWake();
    cancelDictation();
    // Released again after the sleep, because a key that came up while the machine slept may never
    // have been reported.
    engine_->releaseAll();
    // The machine may have forgotten the mapping while it slept: write it again.
    parts_.suppression->invalidate();
    suppressionStale_ = true;
    reconfigure();
}

// Each tick posts the next one only after its own work, so slow reconfigurations cannot pile up
// ticks. The chain ends at the first tick that finds the coordinator shut down, or when
// `shutdown()` cancels the timer.
void AppCoordinator::scheduleStatusTick() {
    statusTimer_ = parts_.mainLoop.postAfter(statusInterval, whileAlive(self_, [](AppCoordinator& self) {
                                                 if (self.hasShutDown_) {
                                                     return;
                                                 }
                                                 self.refreshObservedStatus();
                                                 self.scheduleStatusTick();
                                             }));
}

// Asked anew each time, so a permission granted or withdrawn while the app runs is noticed at the
// next tick. An unknown status counts as no.
bool AppCoordinator::canListen() const {
    return InputMonitoringPermission::status(parts_.hid) == PermissionStatus::granted;
}

AppCoordinator::RefreshKey AppCoordinator::currentKey() const {
    const Configuration& configuration = runtime_->configuration().current();
    return RefreshKey{.configuration = configuration,
                      .canListen = canListen(),
                      .accessibility = parts_.accessibility(),
                      .isDeviceConnected = isConnected(configuration.device),
                      .isPaused = isPaused_,
                      .wantsDetection = wantsDeviceDetection_,
                      .appIsActive = parts_.isAppActive ? parts_.isAppActive() : false,
                      .windowShowing = parts_.isWindowShowing ? parts_.isWindowShowing() : false};
}

// Compares the present state with what the last reconfiguration used and reconfigures on a
// difference. It also does so after a set number of quiet ticks, to catch changes that the key
// does not hold: with a limit of 10, say, the tenth tick would reconfigure even if nothing
// differed.
void AppCoordinator::refreshObservedStatus() {
    if (hasShutDown_ || !started_) {
        return;
    }
    const RefreshKey key = currentKey();
    ++ticksSinceFullRefresh_;
    // `lastRefresh_` is tested for null before it is dereferenced, so the order of these
    // conditions matters.
    if (suppressionStale_ || ticksSinceFullRefresh_ >= ticksPerFullRefresh || !lastRefresh_ ||
        !(*lastRefresh_ == key)) {
        reconfigure();
    }
}

bool AppCoordinator::isConnected(const std::optional<DeviceIdentity>& device) const {
    if (!device) {
        return false;
    }
    // The running monitor is asked only if it watches this very vendor and product.
    // `reconfigure()` therefore updates the monitor before it calls this, or a newly chosen
    // keyboard would be looked up in the list instead.
    if (deviceMonitor_ && monitoredDevice_ && monitoredDevice_->vendorID == device->vendorID &&
        monitoredDevice_->productID == device->productID) {
        return deviceMonitor_->isDeviceConnected();
    }
    // Not listened to: the device list still says whether it is plugged in (names are not compared).
    return std::ranges::any_of(
        HIDDeviceCatalog::connectedDevices(parts_.hid), [&](const HIDDeviceInfo& info) {
            return info.vendorID == device->vendorID && info.productID == device->productID;
        });
}

// Each step needs the one before: the monitors tell whether the keyboard is connected, that
// decides whether its keys may be taken over, and only keys really taken over enable the engine.
// Callers change a field or invalidate the session and then call this; nothing has to be passed
// in. Before `start()` and after `shutdown()` it does nothing.
void AppCoordinator::reconfigure() {
    if (hasShutDown_ || !started_) {
        return;
    }
    ++reconfigurationCount_;
    // A copy, so that every step uses the same configuration, and `lastRefresh_` records that one,
    // even if a call below leads to a change.
    const Configuration configuration = runtime_->configuration().current();
    const bool listen = canListen();
    if (parts_.lights != nullptr) {
        parts_.lights->target()->update(configuration.device);
    }
    updateDeviceMonitor(configuration.device, listen);
    updateDetectionMonitor(listen);
    const bool connected = isConnected(configuration.device);
    tellBatteryMonitor(configuration.device, listen && connected);

    const PermissionStatus accessibility = parts_.accessibility();
    const AppStatus status{.inputMonitoring = listen ? PermissionStatus::granted : PermissionStatus::denied,
                           .accessibility = accessibility,
                           .isDeviceConnected = connected,
                           .isPaused = isPaused_};
    runtime_->status.set(status);
    if (!connected || isPaused_ || !listen) {
        hideKeyGuide();
    }

    const std::set<PhysicalInput> managed = ProfileResolver::managedInputs(configuration);
    // Locked or switched away from, the session gets every key back and performs nothing.
    const bool active = status.summary() == AppStatus::Summary::active && isSessionInFront();
    DeviceKeySuppressor::Usages usages;
    for (const PhysicalInput input : managed) {
        // An input that the keyboard's map gives no usage has no key to take over and is left out.
        if (const auto usage = configuration.inputMap.usage(input)) {
            usages.insert(*usage);
        }
    }
    SuppressionSession& session = *parts_.suppression;
    // Called even when inactive: without a device the session gives back whatever it had taken.
    const bool taken = session.update(active ? configuration.device : std::nullopt, usages);
    // Only an attempt that should have worked counts as a failure. While paused, `active` is false
    // and nothing is reported; with no managed inputs there is nothing to take, so an untaken
    // session is no failure either.
    const bool failed = active && !managed.empty() && !taken;
    std::optional<std::string> reason;
    // Another kind of failure leaves `reason` empty, and the general sentence is shown.
    if (const auto& failure = session.failure()) {
        if (failure->kind() == SuppressionFailure::Kind::watchdogUnavailable) {
            reason = L10n::tr(watchdogSentence);
        } else if (failure->kind() == SuppressionFailure::Kind::refused) {
            reason = L10n::tr(refusedSentence);
        } else if (failure->kind() == SuppressionFailure::Kind::notStored) {
            reason = L10n::tr(notStoredSentence);
        }
    }
    if (failed) {
        // Without a failure of the session's, there was nothing to take the keys from.
        logger(LogCategory::device)
            .warn("Taking the keys over failed: {}", session.failure()
                                                         ? session.failure()->text()
                                                         : "no keyboard or none of its keys to take over");
    }
    reportSuppressionFailure(failed, reason);

    // Both conditions are needed. If the engine acted on keys that were not taken over, one press
    // would perform the key's original function and the remapped one.
    engine_->setEnabled(taken && active);
    engine_->setManagedInputs(managed);
    executor_->setSmoothsScrolling(configuration.smoothScrolling);
    if (!engine_->isEnabled()) {
        executor_->cancelScrollGlide();
        // The engine no longer hands keys over: a take would never hear its key let go.
        cancelDictation();
    }
    // Comes after the engine is enabled or disabled, because the list of taken key combinations
    // depends on that.
    refreshBindings();

    suppressionStale_ = false;
    ticksSinceFullRefresh_ = 0;
    // What this reconfiguration used, so that the ticks notice any change made since.
    lastRefresh_ = std::make_unique<RefreshKey>(
        RefreshKey{.configuration = configuration,
                   .canListen = listen,
                   .accessibility = accessibility,
                   .isDeviceConnected = connected,
                   .isPaused = isPaused_,
                   .wantsDetection = wantsDeviceDetection_,
                   .appIsActive = parts_.isAppActive ? parts_.isAppActive() : false,
                   .windowShowing = parts_.isWindowShowing ? parts_.isWindowShowing() : false});
}

// Reports a lasting failure once instead of at every reconfiguration: the same sentence again
// stays silent, while a different one is reported. For example, two refusals in a row give one
// message, and a missing watchdog after them gives a second.
void AppCoordinator::reportSuppressionFailure(bool failed, const std::optional<std::string>& reason) {
    if (failed) {
        const std::string sentence = reason.value_or(L10n::tr(notTakenOverSentence));
        if (!didReportSuppressionFailure_ || lastSuppressionMessage_ != sentence) {
            runtime_->reportLastingFailure(sentence);
        }
        didReportSuppressionFailure_ = true;
        lastSuppressionMessage_ = sentence;
        return;
    }
    // The message is dismissed only if it is still the one reported here, so that recovering the
    // keys does not wipe out another failure shown since.
    if (didReportSuppressionFailure_ && runtime_->failureMessage() == lastSuppressionMessage_) {
        runtime_->dismissFailure();
    }
    didReportSuppressionFailure_ = false;
    lastSuppressionMessage_.reset();
}

// Keeps one monitor running for the configured keyboard, or none without permission to listen or
// without a keyboard. The old monitor is stopped before a new one is made.
void AppCoordinator::updateDeviceMonitor(const std::optional<DeviceIdentity>& device, bool listen) {
    const std::optional<DeviceIdentity> target = listen ? device : std::nullopt;
    const auto sameKeyboard = [](const std::optional<DeviceIdentity>& a,
                                 const std::optional<DeviceIdentity>& b) {
        // Names are left out, so a keyboard whose name alone changed keeps its running monitor.
        return (!a && !b) || (a && b && a->vendorID == b->vendorID && a->productID == b->productID);
    };
    if (deviceMonitor_ && sameKeyboard(monitoredDevice_, target)) {
        return;
    }
    if (deviceMonitor_) {
        deviceMonitor_->stop();
        deviceMonitor_.reset();
        monitoredDevice_.reset();
    }
    if (!target) {
        return;
    }
    auto monitor =
        std::make_unique<HIDMonitor>(HIDMonitor::Scope::device(*target), HIDMonitor::Reporting::keys,
                                     parts_.hid, parts_.mainLoop, parts_.clock);
    monitor->setOnEvent(
        whileAlive(self_, [](AppCoordinator& self, const HIDInputEvent& event) { self.route(event); }));
    monitor->setOnConnectionChange(whileAlive(self_, [](AppCoordinator& self, bool) {
        // Never inside the HID manager's own callback.
        self.parts_.mainLoop.post(
            whileAlive(self.self_, [](AppCoordinator& again) { again.connectionChanged(); }));
    }));
    monitor->setOnInterfaceChange(whileAlive(self_, [](AppCoordinator& self) {
        // Posted for the same reason: `renewSuppression()` reconfigures, which may stop and
        // destroy the monitor whose callback this is.
        self.parts_.mainLoop.post(
            whileAlive(self.self_, [](AppCoordinator& again) { again.renewSuppression(); }));
    }));
    // `deviceMonitor_` stays empty after a failed start, so the next `reconfigure()` tries again.
    if (const auto started = monitor->start(); !started) {
        logger(LogCategory::device)
            .info("The keyboard's monitor did not start: {}", started.error().message());
        return;
    }
    deviceMonitor_ = std::move(monitor);
    monitoredDevice_ = target;
}

// A keyboard that was unplugged with a key down never reports its release, so everything held is
// let go here before the keys are taken over anew.
void AppCoordinator::connectionChanged() {
    cancelDictation();
    engine_->releaseAll();
    renewSuppression();
}

void AppCoordinator::keysChangedHands() {
    if (hasShutDown_) {
        return;
    }
    cancelDictation();
    engine_->releaseAll();
    renewSuppression();
}

// The keyboard and its usages may be the same as before, so the session must first be told that
// its last write no longer counts; `update()` alone would see nothing new.
void AppCoordinator::renewSuppression() {
    parts_.suppression->invalidate();
    suppressionStale_ = true;
    reconfigure();
}

// Translates a usage into an input through the current configuration's map; a usage the map does
// not know is dropped. Any value other than 0 means the key is down. The event's own timestamp is
// passed on, so time spent on the way does not count as holding the key.
void AppCoordinator::route(const HIDInputEvent& event) {
    const std::optional<PhysicalInput> input =
        runtime_->configuration().current().inputMap.input(event.usage);
    if (!input) {
        return;
    }
    engine_->handle(InputEvent{.input = *input,
                               .isDown = event.value != 0,
                               .timestamp = event.timestamp,
                               .postedByInputThread = event.postedByInputThread});
}

// Runs the detection monitor only while it is wanted, permitted, and the app is active with its
// window showing. A missing `isAppActive` or `isWindowShowing` counts as no.
void AppCoordinator::updateDetectionMonitor(bool listen) {
    const bool wanted = !hasShutDown_ && wantsDeviceDetection_ && listen &&
                        (parts_.isAppActive && parts_.isAppActive()) &&
                        (parts_.isWindowShowing && parts_.isWindowShowing());
    if (!wanted) {
        if (detectionMonitor_) {
            detectionMonitor_->stop();
            detectionMonitor_.reset();
        }
        // Cleared along with the monitor, so that a keyboard noticed earlier does not go on being
        // shown as the active one.
        runtime_->lastActiveDevice.set(std::nullopt);
        return;
    }
    // It covers all keyboards whatever the configuration says, so a running monitor never needs
    // replacing.
    if (detectionMonitor_) {
        return;
    }
    auto monitor = std::make_unique<HIDMonitor>(HIDMonitor::Scope::allKeyboards(),
                                                HIDMonitor::Reporting::deviceIdentityOnly, parts_.hid,
                                                parts_.mainLoop, parts_.clock);
    monitor->setOnDeviceActivity(whileAlive(self_, [](AppCoordinator& self,
                                                      const HIDDeviceActivity& activity) {
        self.runtime_->lastActiveDevice.set(ActiveDevice{
            .vendorID = activity.vendorID, .productID = activity.productID, .name = activity.productName});
    }));
    // A monitor that does not start is dropped, and the next reconfiguration tries again.
    if (monitor->start()) {
        detectionMonitor_ = std::move(monitor);
    }
}

void AppCoordinator::refreshBindings() {
    engine_->setBindings(runtime_->liveBindings());
    tellTakenKeyCombinations();
}

// Posts the shortcuts that the taken keys currently stand for, as pairs of key usage and
// combination. With the engine disabled or after shutdown the list is empty but is posted all the
// same, so that the receiver drops the earlier one.
void AppCoordinator::tellTakenKeyCombinations() {
    if (!parts_.postTakenKeys) {
        return;
    }
    std::vector<std::pair<HIDUsage, KeyCombo>> combinations;
    const std::optional<ResolvedBindings>& bindings = engine_->bindings();
    if (engine_->isEnabled() && bindings && !hasShutDown_) {
        const Configuration configuration = runtime_->configuration().current();
        for (const PhysicalInput input : ProfileResolver::managedInputs(configuration)) {
            const std::optional<KeyControl> control = keyControl(input);
            const std::optional<HIDUsage> usage = configuration.inputMap.usage(input);
            // The knob's press waits to tell a press from a hold, which only the engine does.
            if (!control || *control == KeyControl::knobPress || !usage) {
                continue;
            }
            // Only shortcuts can be stated as a key combination; keys bound to other actions are
            // left out of the list.
            if (const auto* shortcut = bindings->action(*control).as<Action::Shortcut>()) {
                combinations.emplace_back(*usage, shortcut->combo);
            }
        }
    }
    parts_.postTakenKeys(std::move(combinations));
}

// Before `start()` this only sets the flag, which the first reconfiguration then reads.
void AppCoordinator::setPaused(bool paused) {
    isPaused_ = paused;
    reconfigure();
}

// Updates only the detection monitor at once. The flag is part of the refresh key, so the next
// tick finds it changed and does a full reconfiguration.
void AppCoordinator::setDeviceDetectionActive(bool active) {
    wantsDeviceDetection_ = active;
    if (started_) {
        updateDetectionMonitor(canListen());
    }
}

// The flag goes up first, so that a callback set off by the steps below cannot reconfigure or take
// the keys back. Output is let go and the engine disabled before the keys are returned, so no key
// acts twice on the way out. Both `prepareToQuit()` and the destructor come through here.
void AppCoordinator::shutdown() {
    hasShutDown_ = true;
    // The key colours and the lights panel start no further writes.
    runtime_->keyFollower().stop();
    runtime_->keyScheduler().stop();
    // Asked first, because reaching for a store that was never made would build it just to cancel
    // nothing.
    if (store_.isMade()) {
        store_->lights().cancelPendingChange();
    }
    runtime_->cancelKeyColorWrite();
    statusTimer_.cancel();
    if (panels_.batteryMonitor) {
        panels_.batteryMonitor->stop();
        panels_.batteryMonitor.reset();
    }
    cancelDictation();
    engine_->releaseAll();
    engine_->setEnabled(false);
    // With the engine disabled, this posts an empty list.
    tellTakenKeyCombinations();
    executor_->cancelScrollGlide();
    executor_->routines().cancel();
    hideKeyGuide();
    // A session that never took keys over gives nothing back.
    parts_.suppression->release();
    if (deviceMonitor_) {
        deviceMonitor_->stop();
        deviceMonitor_.reset();
        monitoredDevice_.reset();
    }
    if (detectionMonitor_) {
        detectionMonitor_->stop();
        detectionMonitor_.reset();
    }
    runtime_->lastActiveDevice.set(std::nullopt);
    watcher_->stop();
    // Sleep and clock changes no longer concern a coordinator that has stopped; quit signals still
    // do, and still end the process.
    if (parts_.sleepEvents != nullptr) {
        parts_.sleepEvents->setHandler({});
    }
    if (parts_.clockChanges != nullptr) {
        parts_.clockChanges->setHandler({});
    }
    if (parts_.sessionState != nullptr) {
        parts_.sessionState->setHandler({});
    }
    if (parts_.stopSignals != nullptr) {
        parts_.stopSignals->setHandler({});
    }
}

// Has an effect only the first time, so a quit signal and another way of quitting may both call
// it.
void AppCoordinator::prepareToQuit() {
    if (quitPrepared_) {
        return;
    }
    quitPrepared_ = true;
    // Quitting has begun: no lighting write starts from here on, not even one that stopping the
    // engine or the key colours would set off.
    if (parts_.lights != nullptr) {
        parts_.lights->refuseNewWrites();
    }
    shutdown();
    // After `shutdown()`, so that a mode state saved while stopping is written too.
    modeStates_->flush();
    // Left to the end because it may wait as long as `quitTimeout`; by then the keys have been
    // given back and the mode state is written.
    if (parts_.lights != nullptr) {
        // Settled or given up: the process ends either way.
        (void)parts_.lights->finishPendingWrites(LightsBridge::quitTimeout);
    }
}

void AppCoordinator::showMainWindow() const {
    if (parts_.showMainWindow) {
        parts_.showMainWindow();
    }
}

void AppCoordinator::quit() const {
    if (parts_.quit) {
        parts_.quit();
    }
}

} // namespace kestrune
