#include "InMemoryDesktop.hpp"
#include "Kestrune/LiveServices.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// The whole wiring on the simulated keyboard, its simulated key mapping and a recording poster: a
// configuration for the receiver whose editor profile binds F5 to a shortcut.
class AppCoordinatorTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    AppCoordinatorTest()
        : InMemoryDesktop("kestrune-coordinator") {
        writeConfiguration();
    }

    void writeConfiguration() {
        SequenceUuidGenerator ids;
        Configuration configuration = receiverConfiguration(ids);
        const AddedProfile added = addingAppProfile(configuration, editor, ids);
        configuration = settingAction(
            added.configuration, Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = {}, .label = "R"}),
            KeyControl::f5, added.profileID);
        ASSERT_TRUE(configurationStore().save(configuration).has_value());
    }

    // Started with the editor in front; how many keys its profiles take.
    std::size_t startInTheEditor(AppCoordinator& coordinator) {
        coordinator.start();
        activations_->activate(editor);
        loop_.runUntilIdle();
        return mappedKeys();
    }

    // F5 down, performed, and what it posted forgotten.
    void holdF5() {
        keyboard_.press(SimulatedVeskKey::f5);
        loop_.runUntilIdle();
        sink_.clear();
    }

    void tapF5() {
        keyboard_.press(SimulatedVeskKey::f5);
        keyboard_.release(SimulatedVeskKey::f5);
        loop_.runUntilIdle();
    }
};

TEST_F(AppCoordinatorTest, NothingRunsAndNoKeyIsTakenUntilStart) {
    auto coordinator = makeCoordinator();
    // A save before start (an edit, the app names refreshed) must not take the keys over either.
    coordinator->store().settings().setShowsModeHUD(!coordinator->store().configuration.value().showsModeHUD);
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

TEST_F(AppCoordinatorTest, WithoutTheWindowKeysRouteAndFailuresAreToldByTheRunningApplication) {
    auto coordinator = makeCoordinator();
    // Built, loaded and reporting how loading went: nothing of the window's yet.
    EXPECT_FALSE(coordinator->hasMadeStore());
    AppRuntime& runtime = coordinator->runtime();
    ASSERT_GT(startInTheEditor(*coordinator), 0u);
    EXPECT_EQ(runtime.status.value().summary(), AppStatus::Summary::active);
    EXPECT_EQ(runtime.frontmostApp.value(), editor);
    EXPECT_FALSE(coordinator->hasMadeStore()) << "started, following the app in front, still no window";
    sink_.clear();
    tapF5();
    EXPECT_FALSE(sink_.lines().empty()) << "the editor's F5 is performed";

    // The keys were given back behind the coordinator's back and the keyboard refuses them now: a
    // failure that lasts, told with no window to show it.
    mapping_.write(serviceID, {});
    mapping_.refuseWrites(serviceID);
    coordinator->keysChangedHands();
    loop_.runUntilIdle();
    const std::optional<FailureNotice> told = runtime.failureNotice.value();
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->isLasting);
    EXPECT_EQ(told->message, "O teclado recusou a mudança. As teclas continuam com a função original.");

    // The window opened later shows that same notice, and putting it away there puts it away.
    AppStore& store = coordinator->store();
    EXPECT_TRUE(coordinator->hasMadeStore());
    EXPECT_EQ(store.failureNotice.value(), told);
    EXPECT_EQ(store.status.value(), runtime.status.value());
    store.runtime().dismissFailure();
    EXPECT_EQ(runtime.failureNotice.value(), std::nullopt);

    // Accepted again, the keys are taken and routed as before.
    mapping_.refuseWrites(serviceID, false);
    coordinator->keysChangedHands();
    loop_.runUntilIdle();
    EXPECT_GT(mappedKeys(), 0u);
    sink_.clear();
    tapF5();
    EXPECT_FALSE(sink_.lines().empty());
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

// The thread that reads the keys posts a taken key's combination itself as long as the engine would
// post just that: the table follows the app in front, the pause and the end.
TEST_F(AppCoordinatorTest, TheCombinationsOfTheTakenKeysFollowTheAppInFrontAndThePause) {
    const KeyCombo editorsF5{.keyCode = 0x0F, .modifiers = {}, .label = "R"};
    const auto toldF5 = [&] {
        return std::ranges::count_if(takenKeyCombinations_, [&](const auto& told) {
                   return told.first == HIDUsage::keyboard(0x3E) && told.second == editorsF5;
               }) == 1;
    };
    auto coordinator = makeCoordinator();
    coordinator->start();
    loop_.runUntilIdle();
    EXPECT_FALSE(toldF5());
    activations_->activate(editor);
    loop_.runUntilIdle();
    EXPECT_TRUE(toldF5());
    coordinator->services().setPaused(true);
    EXPECT_TRUE(takenKeyCombinations_.empty());
    coordinator->services().setPaused(false);
    EXPECT_TRUE(toldF5());
    coordinator->prepareToQuit();
    EXPECT_TRUE(takenKeyCombinations_.empty());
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
    coordinator->store().settings().setShowsModeHUD(!coordinator->store().configuration.value().showsModeHUD);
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

TEST_F(AppCoordinatorTest, QuittingLeavesNoPaintedColourWriteWaiting) {
    auto coordinator = makeCoordinator();
    coordinator->start();
    loop_.runUntilIdle();
    AppStore& store = coordinator->store();
    store.keyLights().paintAllLightKeys(KeyColor{255, 0, 0});
    ASSERT_TRUE(store.runtime().keyColorWrites().isScheduled().value());

    coordinator->shutdown();
    EXPECT_FALSE(store.runtime().keyColorWrites().isScheduled().value());
    loop_.advance(KeyColorWriteScheduler::pauseAfterPaint * 2);
    EXPECT_FALSE(store.runtime().keyLightWriter().isApplying().value());
    EXPECT_EQ(store.runtime().keyLightWriter().lastApplied().value(), std::nullopt);
}

TEST_F(AppCoordinatorTest, ALockedOrInactiveSessionGetsEveryKeyBackAndPerformsNothing) {
    auto coordinator = makeCoordinator();
    const std::size_t taken = startInTheEditor(*coordinator);
    ASSERT_GT(taken, 0u);

    // Held when the screen locks: it comes up, and a bound key at the lock screen is the desktop's.
    holdF5();
    sessionState_.deliver({.isLocked = true, .isActive = true});
    EXPECT_FALSE(sink_.lines().empty());
    EXPECT_EQ(mappedKeys(), 0u);
    EXPECT_FALSE(coordinator->engine().isEnabled());
    sink_.clear();
    tapF5();
    EXPECT_TRUE(sink_.lines().empty());
    // No tick takes them again while it stays locked.
    loop_.advance(AppCoordinator::statusInterval * 16);
    EXPECT_EQ(mappedKeys(), 0u);

    sessionState_.deliver({.isLocked = false, .isActive = true});
    EXPECT_EQ(mappedKeys(), taken);
    tapF5();
    EXPECT_FALSE(sink_.lines().empty());

    // Another user's session in front: the keys are theirs.
    sessionState_.deliver({.isLocked = false, .isActive = false});
    EXPECT_EQ(mappedKeys(), 0u);
    sink_.clear();
    tapF5();
    EXPECT_TRUE(sink_.lines().empty());
    sessionState_.deliver({.isLocked = false, .isActive = true});
    EXPECT_EQ(mappedKeys(), taken);
}

TEST_F(AppCoordinatorTest, AtALockedScreenTheKeyColoursWaitAndCatchUpOnceItIsUnlocked) {
    Configuration configuration = *configurationStore().load();
    configuration.keyColorsFollowApp = true;
    ASSERT_TRUE(configurationStore().save(configuration).has_value());
    auto coordinator = makeCoordinator();
    startInTheEditor(*coordinator);
    loop_.advance(1min);
    std::vector<KeyColorFollowStateKind> heard;
    const Subscription listening = coordinator->runtime().keyFollower().state().observe(
        [&](const KeyColorFollowState& state) { heard.push_back(state.kind()); });

    // An app switch at the locked screen starts no attempt at all.
    sessionState_.deliver({.isLocked = true, .isActive = true});
    activations_->activate(AppReference{"org.example.Other", "Other"});
    loop_.advance(1min);
    EXPECT_TRUE(heard.empty()) << "nothing new is lit at a locked screen";

    // Unlocked, the switch it missed is caught up at once.
    sessionState_.deliver({.isLocked = false, .isActive = true});
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), KeyColorFollowStateKind::waiting);
}

TEST_F(AppCoordinatorTest, KeysGivenBackBehindItsBackOrBeforeAStopAreTakenAgainAtOnce) {
    auto coordinator = makeCoordinator();
    const std::size_t taken = startInTheEditor(*coordinator);
    ASSERT_GT(taken, 0u);

    // The stall guard gave them back while F5 was down: it comes up and they are taken again now,
    // not at a later tick.
    holdF5();
    mapping_.write(serviceID, {});
    coordinator->keysChangedHands();
    EXPECT_FALSE(sink_.lines().empty());
    EXPECT_EQ(mappedKeys(), taken);

    // A Ctrl+Z in the terminal: the keys go back before the process stops, and come with SIGCONT.
    holdF5();
    stopSignals_.deliver(StopTransition::willStop);
    EXPECT_FALSE(sink_.lines().empty());
    EXPECT_EQ(mappedKeys(), 0u);
    stopSignals_.deliver(StopTransition::didContinue);
    EXPECT_EQ(mappedKeys(), taken);
    EXPECT_TRUE(coordinator->engine().isEnabled());
}

TEST_F(AppCoordinatorTest, AFailedTakeOverIsReportedOncePerSentenceAndSuccessClearsOnlyItsOwnNotice) {
    const std::string refused = "O teclado recusou a mudança. As teclas continuam com a função original.";
    const std::string notTaken =
        "Não consegui assumir as teclas do R38. Elas continuam com a função original.";
    const auto notice = [&](AppCoordinator& coordinator) {
        const std::optional<FailureNotice>& shown = coordinator.store().failureNotice.value();
        return shown ? std::optional(shown->message) : std::nullopt;
    };
    const auto fifteenTicks = [&] { loop_.advance(AppCoordinator::statusInterval * 15); };

    mapping_.refuseWrites(serviceID);
    auto coordinator = makeCoordinator();
    coordinator->start();
    loop_.runUntilIdle();
    EXPECT_EQ(notice(*coordinator), refused);
    EXPECT_TRUE(coordinator->store().failureNotice.value()->isLasting);
    EXPECT_FALSE(coordinator->engine().isEnabled());

    // The same failure at every reconfiguration is not reported again once the user put it away.
    coordinator->store().runtime().dismissFailure();
    fifteenTicks();
    EXPECT_EQ(notice(*coordinator), std::nullopt);

    // No service to write to: the failure has no reason of its own, and its sentence replaces.
    mapping_.removeService(serviceID);
    fifteenTicks();
    EXPECT_EQ(notice(*coordinator), notTaken);

    // Success puts away the coordinator's own notice...
    mapping_.addService(0x3554, 0xFA09, serviceID);
    mapping_.refuseWrites(serviceID, false);
    fifteenTicks();
    EXPECT_EQ(notice(*coordinator), std::nullopt);
    EXPECT_TRUE(coordinator->engine().isEnabled());

    // ...and never another one that came after it.
    mapping_.write(serviceID, {});
    mapping_.refuseWrites(serviceID);
    coordinator->suppression().invalidate();
    fifteenTicks();
    ASSERT_EQ(notice(*coordinator), refused);
    coordinator->store().runtime().reportLastingFailure("Outra coisa.");
    mapping_.refuseWrites(serviceID, false);
    fifteenTicks();
    EXPECT_EQ(notice(*coordinator), "Outra coisa.");
    EXPECT_TRUE(coordinator->engine().isEnabled());
}

TEST_F(AppCoordinatorTest, UnlistenedTheKeyboardsPresenceComesFromTheDeviceList) {
    hid_.setListenAccess(HidAccessAnswer::denied);
    auto coordinator = makeCoordinator();
    coordinator->start();
    EXPECT_EQ(coordinator->deviceMonitor(), nullptr);
    EXPECT_TRUE(coordinator->store().status.value().isDeviceConnected);
    EXPECT_EQ(coordinator->store().status.value().summary(), AppStatus::Summary::missingPermissions);
    EXPECT_EQ(mappedKeys(), 0u);

    // Its leaving is noticed by the next tick.
    keyboard_.unplug();
    loop_.advance(AppCoordinator::statusInterval);
    EXPECT_FALSE(coordinator->store().status.value().isDeviceConnected);
}

} // namespace
} // namespace kestrune
