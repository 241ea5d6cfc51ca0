#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "Platform/LocalFileSystem.hpp"
#include "Platform/ManualExecutor.hpp"
#include "Platform/UuidGenerator.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskContext/AppActivations.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/Suppression/KernelReleasedWatchdog.hpp"
#include "VeskDevice/Suppression/SuppressionSession.hpp"
#include "VeskEngine/DesktopOpener.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/ProcessCommandRunner.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/AppStore.hpp"
#include "VeskUI/FlagStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t serviceID = 0x10;
const AppReference editor{"org.example.Editor", "Editor"};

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

// The whole wiring on the simulated keyboard, its simulated key mapping and a recording poster: a
// configuration for the receiver whose editor profile binds F5 to a shortcut.
class AppCoordinatorTest : public ::testing::Test {
protected:
    AppCoordinatorTest() {
        keyboard_.plugIn();
        mapping_.addService(0x3554, 0xFA09, serviceID);
        writeConfiguration();
    }

    void writeConfiguration() {
        SequenceUuidGenerator ids;
        Configuration configuration = Configuration::factory(ids);
        configuration.device = DeviceIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
        const AddedProfile added = addingAppProfile(configuration, editor, ids);
        configuration = settingAction(
            added.configuration, Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = {}, .label = "R"}),
            KeyControl::f5, added.profileID);
        ASSERT_TRUE(store().save(configuration).has_value());
    }

    ConfigurationStore store() {
        return ConfigurationStore(folder_.path() / "Kestrune", std::make_shared<LocalFileSystem>(),
                                  std::shared_ptr<const Clock>(std::shared_ptr<void>{}, &loop_.clock()),
                                  std::make_shared<RandomUuidGenerator>());
    }

    std::unique_ptr<AppCoordinator> makeCoordinator(std::function<void()> quit = {}) {
        auto session = std::make_unique<SuppressionSession>(
            std::make_unique<DeviceKeySuppressor>(access_, watchdog_, static_cast<std::int32_t>(::getpid()),
                                                  DeviceKeySuppressor::hidutilBuilder("/usr/bin/true")));
        return std::make_unique<AppCoordinator>(
            AppCoordinator::Parts{.mainLoop = loop_,
                                  .clock = loop_.clock(),
                                  .configurationStore = store(),
                                  .hid = hid_,
                                  .suppression = std::move(session),
                                  .poster = poster_,
                                  .opener = opener_,
                                  .commands = commands_,
                                  .activations = activations_,
                                  .own = ProcessIdentity{.pid = static_cast<std::int32_t>(::getpid()),
                                                         .bundleID = "dev.kestrune.Kestrune"},
                                  .lights = nullptr,
                                  .preferences = std::make_shared<InMemoryFlagStore>(),
                                  .ids = ids_,
                                  .accessibility = [] { return PermissionStatus::granted; },
                                  .showMainWindow = {},
                                  .quit = std::move(quit),
                                  .isWindowShowing = {},
                                  .isAppActive = {},
                                  .quitSignals = &quitSignals_,
                                  .sleepEvents = &sleep_,
                                  .clockChanges = &clockChanges_});
    }

    // The user's key mapping as the simulated service holds it now.
    std::size_t mappedKeys() const {
        const auto record = mapping_.record(serviceID);
        return record ? record->entries.size() : 0;
    }

    void tapF5() {
        keyboard_.press(SimulatedVeskKey::f5);
        keyboard_.release(SimulatedVeskKey::f5);
        loop_.runUntilIdle();
    }

    ManualExecutor loop_;
    testing::TemporaryFolder folder_{"kestrune-coordinator"};
    SimulatedHidSystem hid_;
    SimulatedVeskKeyboard keyboard_{hid_, SimulatedVeskKeyboard::Link::receiver};
    SimulatedKeyMappingStore mapping_{folder_.path() / "mapping"};
    SystemHIDServiceAccess access_{mapping_};
    KernelReleasedWatchdog watchdog_;
    RecordingInputSink sink_;
    EventPoster poster_{sink_};
    DesktopOpener opener_{folder_.path() / "Shortcuts", loop_};
    ProcessCommandRunner commands_{ProcessCommandRunner::standardConfiguration(), loop_};
    std::shared_ptr<ManualActivations> activations_ = std::make_shared<ManualActivations>();
    RandomUuidGenerator ids_;
    ManualQuitSignals quitSignals_;
    ManualSystemSleepEvents sleep_;
    ManualSystemClockChanges clockChanges_;
};

TEST_F(AppCoordinatorTest, NothingRunsAndNoKeyIsTakenUntilStart) {
    auto coordinator = makeCoordinator();
    // A save before start (an edit, the app names refreshed) must not take the keys over either.
    coordinator->store().setShowsModeHUD(!coordinator->store().configuration.value().showsModeHUD);
    coordinator->reconfigure();
    loop_.advance(10s);
    EXPECT_EQ(coordinator->deviceMonitor(), nullptr);
    EXPECT_FALSE(coordinator->suppression().heldDevice().has_value());
    EXPECT_EQ(mappedKeys(), 0u);
    EXPECT_EQ(coordinator->reconfigurationCount(), 0);

    // Shutting down a coordinator that never started gives nothing back and leaves no trace.
    coordinator->prepareToQuit();
    EXPECT_EQ(mappedKeys(), 0u);
}

TEST_F(AppCoordinatorTest, TheFrontmostAppsProfileDecidesWhatAKeyPerforms) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    ASSERT_NE(coordinator->deviceMonitor(), nullptr);
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::active);
    EXPECT_TRUE(coordinator->engine().isEnabled());
    // Every key a profile binds is taken over, whatever app is in front.
    EXPECT_GT(mappedKeys(), 0u);

    // Elsewhere F5 keeps its own function, posted by us since the key is taken.
    tapF5();
    const auto elsewhere = sink_.lines();
    ASSERT_FALSE(elsewhere.empty());

    sink_.clear();
    activations_->activate(editor);
    EXPECT_EQ(coordinator->store().frontmostApp.value(), editor);
    tapF5();
    EXPECT_FALSE(sink_.lines().empty());
    EXPECT_NE(sink_.lines(), elsewhere);

    // Keys are given back at quit.
    coordinator->prepareToQuit();
    EXPECT_EQ(mappedKeys(), 0u);
    EXPECT_FALSE(coordinator->engine().isEnabled());
    sink_.clear();
    tapF5();
    EXPECT_TRUE(sink_.lines().empty());
}

TEST_F(AppCoordinatorTest, PausingGivesTheKeysBackAndResumingTakesThemAgain) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    activations_->activate(editor);

    coordinator->services().setPaused(true);
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::paused);
    EXPECT_EQ(mappedKeys(), 0u);
    EXPECT_FALSE(coordinator->engine().isEnabled());
    tapF5();
    EXPECT_TRUE(sink_.lines().empty());
    EXPECT_FALSE(coordinator->store().failureNotice.value().has_value());

    coordinator->services().setPaused(false);
    EXPECT_GT(mappedKeys(), 0u);
    tapF5();
    EXPECT_FALSE(sink_.lines().empty());
}

TEST_F(AppCoordinatorTest, QuietTicksReconfigureOnceEveryFifteenAndAnEditRestartsTheCount) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    // The keyboard's arrival, reported by the new monitor, reconfigures once more.
    loop_.runUntilIdle();
    const int afterStart = coordinator->reconfigurationCount();
    loop_.advance(AppCoordinator::statusInterval * 14);
    EXPECT_EQ(coordinator->reconfigurationCount(), afterStart);
    loop_.advance(AppCoordinator::statusInterval);
    EXPECT_EQ(coordinator->reconfigurationCount(), afterStart + 1);

    // An edit saves, which reconfigures, and the next fifteen ticks are quiet again.
    loop_.advance(AppCoordinator::statusInterval * 5);
    coordinator->store().setShowsModeHUD(!coordinator->store().configuration.value().showsModeHUD);
    EXPECT_EQ(coordinator->reconfigurationCount(), afterStart + 2);
    loop_.advance(AppCoordinator::statusInterval * 14);
    EXPECT_EQ(coordinator->reconfigurationCount(), afterStart + 2);
    loop_.advance(AppCoordinator::statusInterval);
    EXPECT_EQ(coordinator->reconfigurationCount(), afterStart + 3);
}

TEST_F(AppCoordinatorTest, LosingTheKeyboardReleasesAndTakesTheKeysOverAgainWhenItReturns) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    keyboard_.unplug();
    loop_.runUntilIdle();
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::deviceMissing);
    EXPECT_FALSE(coordinator->engine().isEnabled());

    keyboard_.plugIn();
    loop_.runUntilIdle();
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::active);
    EXPECT_GT(mappedKeys(), 0u);
}

TEST_F(AppCoordinatorTest, EveryQuitSignalQuitsAfterTheKeysAreGivenBack) {
    int quits = 0;
    std::size_t keysWhenQuitting = 99;
    auto coordinator = makeCoordinator([&] {
        ++quits;
        keysWhenQuitting = mappedKeys();
    });
    // Before start a signal is not the coordinator's to handle.
    quitSignals_.deliver(QuitSignal::terminate);
    EXPECT_EQ(quits, 0);

    coordinator->start();
    ASSERT_GT(mappedKeys(), 0u);
    quitSignals_.deliver(QuitSignal::terminate);
    quitSignals_.deliver(QuitSignal::interrupt);
    // The quit that ends the loop comes after the keys are back; the preparation itself ran once.
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(keysWhenQuitting, 0u);
    EXPECT_TRUE(coordinator->hasShutDown());
    EXPECT_FALSE(coordinator->engine().isEnabled());
}

TEST_F(AppCoordinatorTest, WakingWritesTheKeyMappingAgainAndSleepReleasesHeldKeys) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    loop_.runUntilIdle();
    const std::size_t taken = mappedKeys();
    ASSERT_GT(taken, 0u);

    // A held key comes up when the machine sleeps, without the keyboard saying so.
    activations_->activate(editor);
    keyboard_.press(SimulatedVeskKey::f5);
    loop_.runUntilIdle();
    sink_.clear();
    sleep_.deliver(SleepTransition::willSleep);
    EXPECT_FALSE(sink_.lines().empty());

    // The machine forgot the mapping while it slept.
    mapping_.write(serviceID, {});
    ASSERT_EQ(mappedKeys(), 0u);
    const int before = coordinator->reconfigurationCount();
    sleep_.deliver(SleepTransition::didWake);
    EXPECT_EQ(mappedKeys(), taken);
    EXPECT_EQ(coordinator->reconfigurationCount(), before + 1);
    EXPECT_TRUE(coordinator->engine().isEnabled());

    // Once shut down, sleep and wake change nothing.
    coordinator->shutdown();
    sleep_.deliver(SleepTransition::didWake);
    EXPECT_EQ(mappedKeys(), 0u);
    clockChanges_.deliver(SystemClockChange::timeZone);
}

} // namespace
} // namespace kestrune
