#include "Kestrune/LiveParts.hpp"

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "DeviceSimulator/SimulatedKeyboardControl.hpp"
#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/HeadsUpSurfaceChoice.hpp"
#include "Kestrune/KeyboardInputChoice.hpp"
#include "Kestrune/QtDescriptorWatch.hpp"
#include "Kestrune/ShellStrings.hpp"
#include "Platform/DBus/DesktopBridge.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/OwnerOnlyFolder.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/DesktopKeyboardLayout.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/SessionInputSources.hpp"
#include "Platform/Input/SyntheticInputSinks.hpp"
#include "Platform/Input/UinputDevice.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "Platform/SystemEvents/QuitSignals.hpp"
#include "Platform/SystemEvents/SessionState.hpp"
#include "Platform/SystemEvents/StopSignals.hpp"
#include "Platform/SystemEvents/SystemClockChanges.hpp"
#include "Platform/SystemEvents/SystemSleepEvents.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskBattery/LightingBatteryReader.hpp"
#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskContext/DesktopEntryIndex.hpp"
#include "VeskContext/LoginItem.hpp"
#include "VeskContext/SessionAppActivations.hpp"
#include "VeskDevice/Suppression/CrashWatchdog.hpp"
#include "VeskDevice/Suppression/DeviceKeySuppressor.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskEngine/DesktopOpener.hpp"
#include "VeskEngine/DirectKeyTables.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/ProcessCommandRunner.hpp"
#include "VeskEngine/System/LiveSystemServices.hpp"
#include "VeskEngine/System/SystemCommander.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskEngine/Window/BackgroundWindowManager.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskEngine/Window/SessionWindowService.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLighting/Protocol/LightingTiming.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/FileFlagStore.hpp"

#include <optional>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace kestrune {

namespace {

// Where neither XTest nor uinput can be had: nothing may be posted, which the engine reports as
// the missing permission.
class NoInputSink final : public SyntheticInputSink {
public:
    bool mayPost() const override { return false; }
    std::vector<std::uint16_t> heldModifierKeys() const override { return {}; }
    bool key(std::uint16_t, bool) override { return false; }
    bool scroll(std::int32_t, std::int32_t) override { return false; }
    std::optional<char32_t> untypable(std::string_view) override { return std::nullopt; }
    bool text(std::string_view) override { return false; }
};

// The program the login item starts: this one, wherever it was installed.
std::filesystem::path ownExecutable() {
    return runningProgram().value_or("kestrune");
}

// How often a watchdog looks whether the application still runs: the keys come back well within
// two seconds of its end.
constexpr std::chrono::milliseconds watchdogPollInterval{250};

std::unique_ptr<SyntheticInputSink> openSink(UinputPort& port, const DesktopSession& session,
                                             const UserFolders& folders,
                                             std::shared_ptr<const DesktopInputSources> sources) {
    auto layouts = [layout = DesktopKeyboardLayout::forSession(session, folders, std::move(sources))] {
        return layout.current();
    };
    if (auto sink = openSyntheticInputSink(port, session, std::move(layouts))) {
        return sink;
    }
    logger(LogCategory::engine).warn("no way to post keys opens on this session: no key can be posted");
    return std::make_unique<NoInputSink>();
}

} // namespace

// The machine's services the coordinator is given, in the order they are made; they go in reverse,
// the threads of the lighting last.
struct LiveParts::Machine {
    // Whether an app is a terminal, by its desktop entry's categories; the entries are read again when
    // an app was installed or removed.
    class TerminalApps {
    public:
        explicit TerminalApps(std::vector<std::filesystem::path> folders)
            : folders_(std::move(folders)) {}

        bool contains(const std::optional<AppReference>& app) {
            if (!app) {
                return false;
            }
            if (!index_ || index_->isStale()) {
                index_ = DesktopEntryIndex::scan(folders_);
            }
            const DesktopEntry* entry = index_->find(app->bundleID);
            return entry != nullptr && entry->hasCategory("TerminalEmulator");
        }

    private:
        std::vector<std::filesystem::path> folders_;
        std::optional<DesktopEntryIndex> index_;
    };

    Machine(Executor& mainLoop, KeyboardInputChoice& keyboard, const UserFolders& folders,
            DBusBuses desktopBuses, DesktopSession desktop)
        : keyboard(keyboard)
        , folders(folders)
        , mainLoop(mainLoop)
        , buses(std::move(desktopBuses))
        , session(std::move(desktop))
        , bridge(DesktopBridge::forSession(session, buses.session)) {
        if (auto made = files.createFolder(keyboard.supportFolder()); !made) {
            logger(LogCategory::storage).warn("{}", made.error().message());
        } else if (auto restricted = restrictFolderToOwner(keyboard.supportFolder()); !restricted) {
            logger(LogCategory::storage)
                .warn("the support folder stays open to others: {}", restricted.error().message());
        }
        poster.emplace(*combinations, [this] { return frontmostIsTerminal(); });
        activations = sessionAppActivations(session, mainLoop, applicationFolders, bridge);
        lights.emplace(LightsBridge::Executors{mainLoop, lighting, worker, channel, service, knob},
                       std::nullopt, LightingSnapshotStore(keyboard.supportFolder()),
                       std::make_shared<SystemLightingClock>(lighting), LightingTiming{}.keyColorsSettleTime,
                       lightingTransport());
    }

    bool frontmostIsTerminal() {
        return runtime != nullptr && terminals.contains(runtime->frontmostApp.value());
    }

    // Straight from the receiver's input thread through uinput, posting a combination does not wait
    // for the main loop.
    void postTakenKeys(const std::vector<std::pair<HIDUsage, KeyCombo>>& combos) {
        keyboard.postTakenKeys(
            directKeyTable(combinations, combos, [this] { return frontmostIsTerminal(); }));
    }

    // The simulated receiver when the keyboard is simulated; else the bridge's own channel to the
    // machine's receiver.
    LightsBridge::MakeTransport lightingTransport() {
        SimulatedReceiver* receiver = keyboard.simulatedReceiver();
        if (receiver == nullptr) {
            return {};
        }
        return [this, receiver](
                   std::shared_ptr<LightingChannelGate> gate,
                   std::shared_ptr<LightingDeviceTarget> target) -> std::shared_ptr<LightingTransport> {
            return OnDemandLightingTransport::create(
                lighting, channel, std::move(gate), OnDemandLightingTransport::defaultIdleTime,
                OnDemandLightingTransport::receiverOpener(
                    [target] { return target->current(); },
                    HIDChannelEnvironment{.bus = receiver, .timers = &timers}));
        };
    }

    std::unique_ptr<SuppressionSession> suppression() {
        return std::make_unique<SuppressionSession>(std::make_unique<DeviceKeySuppressor>(
            *serviceAccess, *watchdog, static_cast<std::int32_t>(::getpid()), restoreCommandBuilder()));
    }

    // The kernel gives grabbed nodes back when the process ends, however it ends: on the receiver
    // the restore command is only recorded. The simulated keyboard's mapping is a file that outlives
    // the process, and a watchdog process puts the user's mapping back with the restore tool.
    std::unique_ptr<CrashWatchdogControlling> makeWatchdog() const {
        if (keyboard.isSimulated()) {
            const std::filesystem::path tool = KeyMappingCommand::installedTool();
            if (::access(tool.c_str(), X_OK) == 0) {
                return std::make_unique<CrashWatchdog>(watchdogPollInterval);
            }
            logger(LogCategory::device)
                .warn("{} is missing: keys taken stay silenced after a crash until the next start",
                      tool.string());
        }
        return std::make_unique<KernelReleasedWatchdog>();
    }

    DeviceKeySuppressor::RestoreCommandBuilder restoreCommandBuilder() const {
        if (!keyboard.isSimulated()) {
            return DeviceKeySuppressor::keyMappingToolBuilder();
        }
        // The watchdog runs with PATH alone, so the tool is named by its path and told the folder.
        return [tool = KeyMappingCommand::installedTool(),
                folder = SimulatedKeyMappingStore::folderIn(keyboard.supportFolder())](
                   const DeviceIdentity& device, const std::vector<UserKeyMappingEntry>& entries) {
            std::vector<std::string> command =
                KeyMappingCommand::setMapping(entries, device.vendorID, device.productID, tool);
            command.insert(command.begin() + 1, {"--store", folder.string()});
            return command;
        };
    }

    PermissionStatus mayPost() const {
        return sink->mayPost() ? PermissionStatus::granted : PermissionStatus::denied;
    }

    // A Wayland session posts through uinput alone.
    bool lacksUinput() {
        return !sink->mayPost() && session.kind != DesktopKind::x11 && hostLacksUinput(uinput);
    }

    KeyboardInputChoice& keyboard;
    const UserFolders& folders;
    const std::vector<std::filesystem::path> applicationFolders = DesktopEntryIndex::defaultFolders(folders);
    Executor& mainLoop;
    const DBusBuses buses;
    SystemClock clock;
    SerialExecutor lighting;
    SerialExecutor worker;
    SerialExecutor channel;
    SerialExecutor service;
    SerialExecutor knob;
    SerialExecutor timers;
    SerialExecutor batteryReads;
    // The knob mode state file's writes.
    SerialExecutor stateWrites;
    DesktopSession session;
    std::shared_ptr<DesktopBridge> bridge;
    std::shared_ptr<RandomUuidGenerator> ids = std::make_shared<RandomUuidGenerator>();
    UinputPort& uinput = keyboard.uinput();
    // The desktop's layouts, which text is typed with and the layout command switches.
    std::shared_ptr<DesktopInputSources> inputSources =
        sessionInputSources(session, buses.session, bridge, folders);
    std::shared_ptr<SyntheticInputSink> sink = openSink(uinput, session, folders, inputSources);
    // The one owner of the combinations held on the sink, for every thread that posts keys; the
    // input thread's keys may still be let go of through it after the machine's services are gone.
    std::shared_ptr<KeyCombinationPoster> combinations = KeyCombinationPoster::sharing(sink);
    TerminalApps terminals{applicationFolders};
    // The running application whose frontmost app decides what a terminal is; set once the
    // coordinator exists.
    AppRuntime* runtime = nullptr;
    std::optional<EventPoster> poster;
    DesktopOpener opener{keyboard.supportFolder() / "Shortcuts", folders, mainLoop};
    ProcessCommandRunner commands{ProcessCommandRunner::standardConfiguration(), mainLoop};
    std::shared_ptr<AppActivations> activations;
    // What the coordinator does when the keys changed hands behind its back (the guard gave them
    // back, the keyboard's nodes refused them late); set while it is hooked up.
    std::function<void()> keysChangedHands;
    // While the main loop hangs, the guard gives the keys back and lets go of a combination the
    // sink holds, which the desktop would repeat until the loop answered again.
    std::unique_ptr<HidEventServices> keyMapping = keyboard.keyMappingServices(
        mainLoop,
        [this] {
            if (keysChangedHands) {
                keysChangedHands();
            }
        },
        [this] { sink->releaseHeld(); });
    std::unique_ptr<SystemHIDServiceAccess> serviceAccess =
        std::make_unique<SystemHIDServiceAccess>(*keyMapping);
    std::unique_ptr<CrashWatchdogControlling> watchdog = makeWatchdog();
    std::optional<LightsBridge> lights;
    LinuxSystemClockChanges clockChanges;
    LogindSleepEvents sleepEvents{mainLoop, buses.system};
    DesktopSessionState sessionState{mainLoop, buses};
    LocalFileSystem files;
    AutostartEntry loginItem{files, AutostartEntry::defaultFolder(folders), ownExecutable()};
};

// What hooks onto the coordinator once it exists: the system commands and window commands on its
// dispatcher, the descriptors read on the main loop, and the simulated keyboard's control.
struct LiveParts::Hookups {
    Hookups(Machine& machine, AppCoordinator& coordinator, ProcessSignals processSignals)
        : systemServices(machine.opener, *machine.poster, machine.mainLoop, machine.folders, machine.buses,
                         machine.session, machine.inputSources, machine.bridge)
        , commander(
              systemServices.services(), machine.mainLoop,
              [&coordinator](const std::string& text) { coordinator.runtime().setFailureMessage(text); })
        , windows(sessionWindowService(machine.session, std::string(applicationDesktopID), machine.bridge))
        , backgroundWindows(windows, windowWorker, machine.mainLoop)
        , quitWatch(processSignals.quit.descriptor(), [&quit = processSignals.quit] { quit.readPending(); })
        , stopWatch(processSignals.stop.descriptor(), [&stop = processSignals.stop] { stop.readPending(); })
        , clockWatch(machine.clockChanges.descriptor(), [&machine] { machine.clockChanges.readPending(); })
        , sinkWatch(machine.sink->descriptor(), [this, &sink = *machine.sink] {
            if (!sink.readPending()) {
                sinkWatch.stop();
            }
        }) {
        CommandDispatcher& dispatcher = coordinator.executor().dispatcher();
        dispatcher.setSystem(commander);
        dispatcher.setWindows(backgroundWindows);
        commander.setPanels(&backgroundWindows);
        coordinator.executor().setDesktop(&commander);
        machine.keysChangedHands = [&coordinator] { coordinator.keysChangedHands(); };
        listenForTheSimulatedKeyboard(machine.keyboard);
    }

    void listenForTheSimulatedKeyboard(KeyboardInputChoice& keyboard) {
        if (!keyboard.isSimulated()) {
            return;
        }
        auto listening = SimulatedKeyboardControl::listen(
            keyboard.supportFolder(), *keyboard.simulatedKeyboard(), *keyboard.simulatedReceiver());
        if (!listening) {
            logger(LogCategory::device)
                .warn("the simulated keyboard cannot be driven: {}", listening.error());
            return;
        }
        control.emplace(std::move(*listening));
        controlWatch.emplace(control->descriptor(), [this] { control->serve(); });
    }

    LiveSystemServices systemServices;
    SystemCommander commander;
    DesktopWindowManager windows;
    // Window commands wait on the desktop (its window manager, sway, our add-on in the compositor):
    // on a worker of their own, never on the main loop.
    SerialExecutor windowWorker;
    BackgroundWindowManager backgroundWindows;
    QtDescriptorWatch quitWatch;
    QtDescriptorWatch stopWatch;
    QtDescriptorWatch clockWatch;
    // What the desktop tells the sink of the keys held down, taken in as it comes.
    QtDescriptorWatch sinkWatch;
    std::optional<SimulatedKeyboardControl> control;
    std::optional<QtDescriptorWatch> controlWatch;
};

LiveParts::LiveParts(Executor& mainLoop, KeyboardInputChoice& keyboard, const UserFolders& folders,
                     ProcessSignals processSignals, DBusBuses buses, DesktopSession desktop)
    : machine_(std::make_unique<Machine>(mainLoop, keyboard, folders, std::move(buses), std::move(desktop)))
    , signals_(processSignals) {}

LiveParts::~LiveParts() {
    unhook();
}

void LiveParts::unhook() {
    machine_->keysChangedHands = {};
    hookups_.reset();
    machine_->runtime = nullptr;
}

AppCoordinator::Parts LiveParts::coordinatorParts() {
    Machine& machine = *machine_;
    KeyboardInputChoice& keyboard = machine.keyboard;
    return AppCoordinator::Parts{.mainLoop = machine.mainLoop,
                                 .clock = machine.clock,
                                 .configurationStore = ConfigurationStore(
                                     keyboard.supportFolder(), std::make_shared<LocalFileSystem>(),
                                     std::make_shared<SystemClock>(), machine.ids),
                                 .fileWorker = machine.stateWrites,
                                 .hid = keyboard.system(),
                                 .suppression = machine.suppression(),
                                 .poster = *machine.poster,
                                 .opener = machine.opener,
                                 .commands = machine.commands,
                                 .activations = machine.activations,
                                 .applicationFolders = machine.applicationFolders,
                                 .own = ProcessIdentity::current(),
                                 .lights = &*machine.lights,
                                 .preferences = std::make_shared<FileFlagStore>(keyboard.supportFolder()),
                                 .loginItem = &machine.loginItem,
                                 .ids = *machine.ids,
                                 .accessibility = [&machine] { return machine.mayPost(); },
                                 .showMainWindow = {},
                                 .quit = {},
                                 .isWindowShowing = {},
                                 .isAppActive = {},
                                 .quitSignals = &signals_.quit,
                                 .stopSignals = &signals_.stop,
                                 .sleepEvents = &machine.sleepEvents,
                                 .clockChanges = &machine.clockChanges,
                                 .sessionState = &machine.sessionState,
                                 .postTakenKeys =
                                     [&machine](const std::vector<std::pair<HIDUsage, KeyCombo>>& combos) {
                                         machine.postTakenKeys(combos);
                                     }};
}

void LiveParts::hookUp(AppCoordinator& coordinator) {
    machine_->runtime = &coordinator.runtime();
    hookups_ = std::make_unique<Hookups>(*machine_, coordinator, signals_);
    // Nothing the user can allow makes keys post here: said once, rather than nothing at each press.
    if (machine_->lacksUinput()) {
        coordinator.runtime().reportLastingFailure(L10n::tr(ShellStrings::noUinput));
    }
}

const Clock& LiveParts::clock() const {
    return machine_->clock;
}

const DesktopSession& LiveParts::desktopSession() const {
    return machine_->session;
}

std::shared_ptr<DesktopBridge> LiveParts::desktopBridge() const {
    return machine_->bridge;
}

AppPanels::Backends LiveParts::panelBackends() {
    Machine& machine = *machine_;
    SimulatedReceiver* receiver = machine.keyboard.simulatedReceiver();
    auto battery = std::make_shared<LightingBatteryReader>(
        LightingBatteryReader::receiverChannel(
            receiver == nullptr ? HIDChannelEnvironment::live()
                                : HIDChannelEnvironment{.bus = receiver, .timers = &machine.timers}),
        machine.keyboard.supportFolder(), machine.batteryReads);
    AppPanels::Backends backends = AppPanels::Backends::live(
        *machine.poster, machine.mainLoop, machine.clock, machine.folders, machine.keyboard.supportFolder(),
        machine.buses.session, std::move(battery));
    backends.headsUpSurfaces = headsUpSurfacesFor(machine.session, machine.bridge);
    return backends;
}

} // namespace kestrune
