#pragma once

// What a coordinator runs on in tests: the simulated keyboard on its receiver with the simulated
// key mapping, a recording poster, the desktop's activations told by the test, and the support
// folder of the test's own, all on one manual main loop.

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Kestrune/AppCoordinator.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/SystemEvents/QuitSignals.hpp"
#include "Platform/SystemEvents/SessionState.hpp"
#include "Platform/SystemEvents/StopSignals.hpp"
#include "Platform/SystemEvents/SystemClockChanges.hpp"
#include "Platform/SystemEvents/SystemSleepEvents.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/FaultyFileSystem.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskEngine/DesktopOpener.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/ProcessCommandRunner.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Services/FlagStore.hpp"

#include <functional>
#include <future>
#include <memory>
#include <unistd.h>

namespace kestrune::testing {

// The desktop's activations, told by the test.
class ManualActivations final : public AppActivations {
public:
    std::optional<ActivatedApp> frontmost() override { return front; }
    void observe(Observer observer) override { observer_ = std::move(observer); }
    void stopObserving() override { observer_ = nullptr; }
    void activate(const AppReference& app) {
        front = ActivatedApp{.pid = 4242, .bundleID = app.bundleID, .name = app.name};
        if (observer_) {
            observer_(front);
        }
    }

    std::optional<ActivatedApp> front;

private:
    Observer observer_;
};

class InMemoryDesktop {
public:
    static constexpr std::uint64_t serviceID = 0x10;
    // The app the tests give a profile of its own and bring to the front.
    static inline const AppReference editor{"org.example.Editor", "Editor"};

    explicit InMemoryDesktop(const std::string& folderPrefix)
        : folder_(folderPrefix) {
        keyboard_.plugIn();
        mapping_.addService(0x3554, 0xFA09, serviceID);
    }
    // Work handed to the background worker (the installed apps listed, say) posts its value to the
    // loop: it is waited for, so that none of it reaches the loop once the loop is gone.
    ~InMemoryDesktop() {
        std::promise<void> reached;
        std::future<void> drained = reached.get_future();
        OffMainThread::background().post([reached = std::move(reached)]() mutable { reached.set_value(); });
        drained.wait();
    }
    InMemoryDesktop(const InMemoryDesktop&) = delete;
    InMemoryDesktop& operator=(const InMemoryDesktop&) = delete;

    // The factory configuration for the receiver, as a first run that found it writes.
    static Configuration receiverConfiguration(UuidGenerator& ids) {
        Configuration configuration = Configuration::factory(ids);
        configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
        return configuration;
    }

    // The store of the support folder, as the coordinator gets it.
    ConfigurationStore configurationStore() {
        return ConfigurationStore(folder_.path() / "Kestrune", supportDisk_,
                                  std::shared_ptr<const Clock>(std::shared_ptr<void>{}, &loop_.clock()),
                                  std::make_shared<RandomUuidGenerator>());
    }

    // A coordinator, not started, with the input permission granted, hearing the manual quit
    // signals, sleep and clock changes.
    std::unique_ptr<AppCoordinator> makeCoordinator(std::function<void()> quit = {},
                                                    std::function<bool()> isWindowShowing = {},
                                                    std::function<bool()> isAppActive = {}) {
        return makeCoordinatorOn(hid_, access_, std::move(quit), std::move(isWindowShowing),
                                 std::move(isAppActive));
    }

    // The same on another HID system and its key mapping.
    std::unique_ptr<AppCoordinator> makeCoordinatorOn(HidSystem& hid, HIDServiceAccessing& access,
                                                      std::function<void()> quit = {},
                                                      std::function<bool()> isWindowShowing = {},
                                                      std::function<bool()> isAppActive = {}) {
        auto session = std::make_unique<SuppressionSession>(std::make_unique<DeviceKeySuppressor>(
            access, watchdog_, static_cast<std::int32_t>(::getpid()),
            DeviceKeySuppressor::keyMappingToolBuilder("/usr/bin/true")));
        return std::make_unique<AppCoordinator>(
            AppCoordinator::Parts{.mainLoop = loop_,
                                  .clock = loop_.clock(),
                                  .configurationStore = configurationStore(),
                                  .fileWorker = loop_,
                                  .hid = hid,
                                  .suppression = std::move(session),
                                  .poster = poster_,
                                  .opener = opener_,
                                  .commands = commands_,
                                  .activations = activations_,
                                  .applicationFolders = {},
                                  .own = ProcessIdentity{.pid = static_cast<std::int32_t>(::getpid()),
                                                         .bundleID = "dev.kestrune.Kestrune"},
                                  .lights = lights_,
                                  .preferences = std::make_shared<InMemoryFlagStore>(),
                                  .loginItem = loginItem_,
                                  .ids = ids_,
                                  .accessibility = [] { return PermissionStatus::granted; },
                                  .showMainWindow = {},
                                  .quit = std::move(quit),
                                  .isWindowShowing = std::move(isWindowShowing),
                                  .isAppActive = std::move(isAppActive),
                                  .quitSignals = &quitSignals_,
                                  .stopSignals = &stopSignals_,
                                  .sleepEvents = &sleep_,
                                  .clockChanges = &clockChanges_,
                                  .sessionState = &sessionState_,
                                  .postTakenKeys =
                                      [this](std::vector<std::pair<HIDUsage, KeyCombo>> combinations) {
                                          takenKeyCombinations_ = std::move(combinations);
                                      }});
    }

    // The user's key mapping as the simulated service holds it now.
    std::size_t mappedKeys() const {
        const auto record = mapping_.record(serviceID);
        return record ? record->entries.size() : 0;
    }

protected:
    ManualExecutor loop_;
    TemporaryFolder folder_;
    // The support folder's disk, which a test may fill.
    std::shared_ptr<FaultyFileSystem> supportDisk_ = std::make_shared<FaultyFileSystem>();
    SimulatedHidSystem hid_;
    SimulatedVeskKeyboard keyboard_{hid_, SimulatedVeskKeyboard::Link::receiver};
    SimulatedKeyMappingStore mapping_{folder_.path() / "mapping"};
    SystemHIDServiceAccess access_{mapping_};
    KernelReleasedWatchdog watchdog_;
    RecordingInputSink sink_;
    // What the coordinator last said the taken keys post alone.
    std::vector<std::pair<HIDUsage, KeyCombo>> takenKeyCombinations_;
    KeyCombinationPoster combinations_{sink_};
    EventPoster poster_{combinations_};
    DesktopOpener opener_{folder_.path() / "Shortcuts", UserFolders{.home = folder_.path()}, loop_};
    ProcessCommandRunner commands_{ProcessCommandRunner::standardConfiguration(), loop_};
    std::shared_ptr<ManualActivations> activations_ = std::make_shared<ManualActivations>();
    RandomUuidGenerator ids_;
    ManualQuitSignals quitSignals_;
    ManualStopSignals stopSignals_;
    ManualSystemSleepEvents sleep_;
    ManualSystemClockChanges clockChanges_;
    ManualSessionStateEvents sessionState_;
    // None unless a test gives the coordinator a lighting channel or a login item.
    LightsBridge* lights_ = nullptr;
    LoginItemService* loginItem_ = nullptr;
};

} // namespace kestrune::testing
