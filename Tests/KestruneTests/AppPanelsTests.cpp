/*
 * Runs the application's panels, main window and tray panel against a simulated keyboard, clock
 * and set of services, and checks what shows, what is typed and what another launch is told. A
 * fixture saves a configuration, starts a coordinator on it and then hooks the panels to that
 * coordinator. Tests press simulated keys or deliver system events, turn the loop, and read the
 * outcome from the panels, the store or the recording fakes. Simulated time moves through loop_,
 * while real windows and the channel to other launches need Qt's own events, so those tests wait
 * with QTest.
 */
#include "InMemoryDesktop.hpp"
#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/AppPanels.hpp"
#include "Kestrune/ApplicationShell.hpp"
#include "Kestrune/Floating/ConfirmationPresenter.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Kestrune/LiveServices.hpp"
#include "Kestrune/MainWindow.hpp"
#include "Kestrune/MainWindowController.hpp"
#include "Kestrune/TrayPanel.hpp"
#include "Platform/Instance/ActivationChannel.hpp"
#include "Platform/Instance/InstanceLock.hpp"
#include "VeskBattery/BatteryMonitor.hpp"
#include "VeskEngine/RemapEngine.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskRules/LanguageEnvironment.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"
#include "VeskUI/Floating/Views/KeyGuideView.hpp"
#include "VeskUI/MenuBar/MenuBarStore.hpp"
#include "VeskUI/Presets/PresetsStrings.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Store/AppStore.hpp"
#include "VeskUI/Window/MainFailureToast.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Given to the global profile by the fixture, so the theme's profile accent can be compared with a
// known colour.
const RGBColor globalAccent{0xE0334D};

// A recogniser that hears what the test says and hands over the last words once told to stop.
class ScriptedRecognizer final : public SpeechRecognizing {
public:
    explicit ScriptedRecognizer(Executor& mainLoop)
        : mainLoop_(mainLoop) {}

    // Each request is recorded before the refusal is looked at, so a refused start still counts in
    // requests. The handler is kept just for an accepted start.
    DictationServiceResult start(const RecognitionRequest& request, EventHandler onEvent) override {
        requests.push_back(request);
        if (refusal) {
            return std::unexpected(DictationServiceError{refusal});
        }
        onEvent_ = std::move(onEvent);
        return {};
    }
    void stop() override {
        // Nothing more is heard of a take that was cancelled meanwhile.
        mainLoop_.post([this] {
            // The handler is looked up when the posted task runs, not when stop is called. A
            // cancel that falls between the two has already emptied it, and the final words are
            // dropped.
            if (onEvent_) {
                onEvent_(RecognitionEvent::final(heard));
            }
        });
    }
    void cancel() override { onEvent_ = nullptr; }
    // Calls the handler without a check, so it belongs between an accepted start and a cancel. The
    // words reach the listener before say returns, with no loop turn.
    void say(const std::string& words) {
        heard = words;
        onEvent_(RecognitionEvent::partial(words));
    }

    std::vector<RecognitionRequest> requests;
    // Stays in force until a test clears it: while it is set, each start fails with this reason.
    std::optional<DictationFailure> refusal;
    // Not cleared by start: a take stopped without a say hands over the words of the take before
    // it.
    std::string heard;

private:
    Executor& mainLoop_;
    EventHandler onEvent_;
};

// The completion is called before request returns, so asking for permission adds no loop turn of
// its own.
struct GrantedPermissions final : DictationPermissions {
    DictationPermissionStatus status() override { return DictationPermissionStatus::granted(); }
    void request(std::function<void(DictationPermissionOutcome)> completion) override {
        completion(DictationPermissionOutcome::granted());
    }
};

struct RecordingInserter final : TextInserting {
    DictationServiceResult insert(std::string_view text) override {
        // Makes an owned string, since the view is only sure to be valid during the call.
        typed.emplace_back(text);
        return {};
    }
    std::vector<std::string> typed;
};

// Answers every read at once with the level the test sets.
struct FixedBattery final : BatteryReader {
    // Answers before it returns, with the percent set at that moment, so a test changes the level
    // first and asks for a reading afterwards.
    void readBattery(const DeviceIdentity&, Done done) const override {
        ++*reads;
        done(BatteryAnswer{.percent = percent, .isCharging = false});
    }
    int percent = 80;
    // Held through a pointer because readBattery is const: it may not change a plain int member,
    // but it may change what the pointer leads to.
    std::shared_ptr<int> reads = std::make_shared<int>(0);
};

// The running application on the simulated keyboard, in memory: its coordinator, its shell and the
// panels hooked to them. The editor's profile binds F5 to a shortcut, F6 to dictation while held;
// the global profile has an accent.
class AppPanelsTest : public ::testing::Test, protected testing::InMemoryDesktop {
protected:
    // The order matters. The configuration is saved before the coordinator that loads it is made,
    // and the coordinator is running before the panels are hooked to it. The last loop turn lets
    // the keyboard's arrival and the first battery reading settle, so a test begins with one
    // reading already counted.
    AppPanelsTest()
        : InMemoryDesktop("kestrune-panels") {
        SequenceUuidGenerator ids;
        Configuration configuration = receiverConfiguration(ids);
        // Past the onboarding: the window opens on the keyboard area.
        configuration.hasCompletedOnboarding = true;
        for (Profile& profile : configuration.profiles) {
            if (profile.isGlobal()) {
                profile.style = ProfileStyle{.accent = globalAccent};
            }
        }
        const AddedProfile added = addingAppProfile(configuration, editor, ids);
        configuration = settingAction(
            added.configuration, Action::shortcut(KeyCombo{.keyCode = 0x0F, .modifiers = {}, .label = "R"}),
            KeyControl::f5, added.profileID);
        // Each editing call returns a whole new configuration, so this one must build on the
        // result above. Starting again from added.configuration would lose the F5 binding.
        configuration = settingAction(configuration, Action::dictate(DictationMode::hold), KeyControl::f6,
                                      added.profileID);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(configurationStore().save(configuration).has_value());

        // The coordinator may ask whether the window shows while there are no panels: during
        // start, before makePanels, and after a test has reset them. Testing panels_ first turns
        // that into a plain no.
        coordinator_ = makeCoordinator(
            {}, [this] { return panels_ && panels_->windowController().isWindowShowing(); },
            [] { return true; });
        coordinator_->start();
        makePanels();
        loop_.runUntilIdle();
    }

    ~AppPanelsTest() override {
        // The panels refer to the coordinator, so they go first. reset empties the pointer before
        // it deletes the object, so the window callback given to the coordinator sees no panels
        // even while they are being destroyed.
        panels_.reset();
        coordinator_.reset();
    }

    void makePanels() {
        // The recogniser, inserter and battery are shared with the fixture, so their records can
        // still be read once the panels are gone. The fixed working area of 1600 by 1000 keeps the
        // panels' placement independent of the real screen.
        panels_ = std::make_unique<AppPanels>(
            *coordinator_, shell_, loop_, loop_.clock(),
            AppPanels::Backends{.desktopLook = std::make_unique<FixedDesktopLook>(),
                                .languages = std::make_unique<DiscardingLanguageApplier>(),
                                .dictation = {.recognizer = recognizer_,
                                              .permissions = std::make_shared<GrantedPermissions>(),
                                              .inserter = inserter_},
                                .battery = battery_,
                                .workingArea = [] { return std::optional(Rect{0, 0, 1600, 1000}); }});
    }

    // Asking for the store makes it if it does not exist yet. A test that expects hasMadeStore to
    // be false must not call this before that check.
    AppStore& store() { return coordinator_->store(); }

    // Takes the instance lock and listens for other launches as the application does; the folder
    // they reach it through, or none when that failed.
    std::filesystem::path listenForOtherLaunches() {
        std::filesystem::path runtime = folder_.path() / "runtime";
        // Returns an empty path without reporting a failure itself; the callers assert that the
        // path is not empty.
        if (!InstanceLock::ensurePrivateFolder(runtime)) {
            return {};
        }
        auto lock = InstanceLock::acquire(runtime);
        if (!lock) {
            ADD_FAILURE() << lock.error().message();
            return {};
        }
        // Listening needs the lock already held, so the lock is taken first.
        auto channel = ActivationChannel::listen(*lock);
        if (!channel) {
            ADD_FAILURE() << channel.error().message();
            return {};
        }
        // Both are moved into the fixture so that they last for the whole test. The shell is given
        // the channel only after the move: the local one ends with this function.
        lock_.emplace(std::move(*lock));
        channel_.emplace(std::move(*channel));
        shell_.listenForActivation(*channel_);
        return runtime;
    }
    // The answer the running copy gives a launch on its way back, heard while the main loop runs.
    static std::optional<ActivationAnswer> answerOf(const std::optional<UniqueDescriptor>& reply) {
        // The launch and the running copy share this one thread, so a blocking wait would keep the
        // copy from answering. poll is called with a timeout of zero and qWaitFor handles Qt's
        // events between the checks. A missing descriptor, or nothing to read before qWaitFor
        // gives up, yields no answer.
        if (!reply || !QTest::qWaitFor([&] {
                pollfd ready{reply->get(), POLLIN, 0};
                return ::poll(&ready, 1, 0) > 0;
            })) {
            return std::nullopt;
        }
        // poll also reports a hang-up or an error as ready, so a positive result does not prove
        // that an answer came; that is settled here, within a second.
        return ActivationReply::await(*reply, std::chrono::seconds(1));
    }
    // A file another launch opens.
    std::filesystem::path writeOpened(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder_.path() / "opened" / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the contents are written
        // out before the path is handed to anyone. A second call with the same name replaces the
        // file.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    static bool isUp(const HeadsUpPanel* panel) {
        // A null panel is one that was not made yet. One faded to nothing counts as down even if
        // its window is still on screen, so a test can see it put away before the fade's time has
        // passed.
        return panel != nullptr && panel->isOnScreen() && panel->alpha() > 0;
    }
    template <class View> static View* shown(const HeadsUpPanel* panel) {
        // Null when there is no panel, when it is not up, or when it shows a view of another type.
        // A non-null result therefore proves both that it is visible and what it shows.
        return isUp(panel) ? dynamic_cast<View*>(panel->content()) : nullptr;
    }

    void tapKnob() {
        // The simulated clock does not move between press and release, so the hold delay cannot
        // run out and the press counts as a tap.
        keyboard_.pressKnob();
        keyboard_.releaseKnob();
        loop_.runUntilIdle();
    }

    std::shared_ptr<ScriptedRecognizer> recognizer_ = std::make_shared<ScriptedRecognizer>(loop_);
    std::shared_ptr<RecordingInserter> inserter_ = std::make_shared<RecordingInserter>();
    std::shared_ptr<FixedBattery> battery_ = std::make_shared<FixedBattery>();
    // Declared before the coordinator and the panels, so it is destroyed after them; the panels
    // are hooked to it. Its path comes from folder_, which the base class has already built.
    ApplicationShell shell_{folder_.path() / "MainWindow.ini"};
    std::unique_ptr<AppCoordinator> coordinator_;
    std::unique_ptr<AppPanels> panels_;
    std::optional<InstanceLock> lock_;
    // Declared after the lock, so it is destroyed before it: listening ends while the lock is
    // still held.
    std::optional<ActivationChannel> channel_;
};

TEST_F(AppPanelsTest, AKnobModeChangeShowsTheKnobDisplayOnlyWhileItsSettingIsOn) {
    ASSERT_EQ(store().status.value().summary(), AppStatus::Summary::active);
    const KnobModeState before = store().modeState.value();
    tapKnob();
    ASSERT_NE(store().modeState.value(), before);
    const KnobHUDView* view = shown<KnobHUDView>(panels_->knobHUD().presenter().panel());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->texts(),
              QStringList{QString::fromStdString(coordinator_->engine().currentMode()->function.title())});

    // The first display has to be gone before the setting is tried. Otherwise the last check would
    // find this one still up and could not tell it from a new one.
    loop_.advance(2s);
    EXPECT_FALSE(isUp(panels_->knobHUD().presenter().panel()));
    store().settings().setShowsModeHUD(false);
    const KnobModeState switchedOff = store().modeState.value();
    tapKnob();
    EXPECT_NE(store().modeState.value(), switchedOff) << "the mode still changes";
    EXPECT_FALSE(isUp(panels_->knobHUD().presenter().panel()));
}

TEST_F(AppPanelsTest, HoldingTheKnobShowsTheGuideOfTheProfileInForceAndPausingPutsItAway) {
    activations_->activate(editor);
    const KnobModeState before = store().modeState.value();
    keyboard_.pressKnob();
    // Moves the clock by exactly the hold delay, which is enough to turn the press into a hold and
    // bring up the guide while the knob is still down.
    loop_.advance(RemapEngine::defaultKnobHoldDelay);
    const KeyGuideView* guide = shown<KeyGuideView>(panels_->keyGuide().panel());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->headerTexts().mid(0, 2), (QStringList{"Editor", "Perfil Editor"}));
    // Index 4 is the fifth key counted from zero, F5, and its title is the label "R" that the
    // fixture gave the shortcut.
    EXPECT_EQ(guide->content().boardKeys()[4].title, "R");
    EXPECT_FALSE(guide->showsNoKeysNote());
    keyboard_.releaseKnob();
    loop_.runUntilIdle();
    EXPECT_EQ(store().modeState.value(), before) << "a hold is no tap";
    EXPECT_TRUE(isUp(panels_->keyGuide().panel())) << "a short hold leaves it up for a while";

    // No loop turn follows: the guide must be down by the time setPaused returns.
    coordinator_->services().setPaused(true);
    EXPECT_FALSE(isUp(panels_->keyGuide().panel()));
}

TEST_F(AppPanelsTest, GoingToSleepPutsTheGuideAway) {
    keyboard_.pressKnob();
    loop_.advance(RemapEngine::defaultKnobHoldDelay);
    ASSERT_TRUE(isUp(panels_->keyGuide().panel()));
    EXPECT_FALSE(coordinator_->hasMadeStore())
        << "the guide shows the running application, not a window's model";
    // The knob is still down here, so it is the sleep that puts the guide away and not the
    // release, which comes afterwards.
    sleep_.deliver(SleepTransition::willSleep);
    EXPECT_FALSE(isUp(panels_->keyGuide().panel()));
    keyboard_.releaseKnob();
    loop_.runUntilIdle();
}

TEST_F(AppPanelsTest, WithNoAppInFrontTheGuideNamesTheGlobalProfileAndTheKnobsPlaceInItsCycle) {
    keyboard_.pressKnob();
    loop_.advance(RemapEngine::defaultKnobHoldDelay);
    const KeyGuideView* guide = shown<KeyGuideView>(panels_->keyGuide().panel());
    ASSERT_NE(guide, nullptr);
    const QStringList header = guide->headerTexts();
    // Fatal, because the four entries are read by index below: the app, the profile, the mode's
    // title and its place in the cycle.
    ASSERT_EQ(header.size(), 4);
    EXPECT_EQ(header[0], "Nenhum app em primeiro plano");
    EXPECT_EQ(header[1].toStdString(),
              "Perfil " + ProfileResolver::globalProfile(store().configuration.value()).displayName());
    EXPECT_TRUE(guide->showsNoKeysNote()) << "the global profile sets no key of the sixteen";
    const std::optional<KnobMode> mode = coordinator_->engine().currentMode();
    ASSERT_TRUE(mode);
    EXPECT_EQ(header[2].toStdString(), mode->function.title());
    // Only the start is compared. The knob stands on the first mode, and the number after "de"
    // depends on how many modes the configuration gives the cycle.
    EXPECT_TRUE(header[3].startsWith("Knob · 1 de ")) << header[3].toStdString();
    keyboard_.releaseKnob();
}

TEST_F(AppPanelsTest, ACommandThatNeedsConsentRunsOnlyOnceTheCardIsConfirmed) {
    int runs = 0;
    // Puts one command that needs consent to the dispatcher and returns the card it brings up. The
    // command itself is the second argument; it counts its run and then reports that it is done.
    const auto ask = [&] {
        coordinator_->executor().dispatcher().run(
            ConfirmationRequest{.symbolName = "moon", .question = "Suspender?", .detail = "Agora."},
            [&](ActionCompletion done) {
                ++runs;
                done({});
            });
        loop_.runUntilIdle();
        return ConfirmationPanelController::shared().sheet();
    };
    ConfirmationSheet* sheet = ask();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    loop_.runUntilIdle();
    EXPECT_EQ(runs, 0);
    // No sheet is left after the refusal, so the next ask returns a card of its own rather than
    // this one.
    EXPECT_EQ(ConfirmationPanelController::shared().sheet(), nullptr);

    sheet = ask();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    loop_.runUntilIdle();
    EXPECT_EQ(runs, 1);
}

TEST_F(AppPanelsTest, TheDictationKeyTypesWhatWasSaidWhileItsDisplayFollowsTheTake) {
    activations_->activate(editor);
    keyboard_.press(SimulatedVeskKey::f6);
    loop_.runUntilIdle();
    ASSERT_EQ(recognizer_->requests.size(), 1u);
    const DictationHUDController& hud = panels_->dictationHUD();
    EXPECT_TRUE(hud.model().state().isListening());
    EXPECT_TRUE(isUp(hud.panel()));

    recognizer_->say("abra a porta");
    EXPECT_EQ(hud.model().state().partialText, "abra a porta");
    keyboard_.release(SimulatedVeskKey::f6);
    loop_.runUntilIdle();
    // The words were heard as "abra a porta" and shown like that while partial. Releasing the key
    // stops the recogniser, whose final event comes on the next loop turn, and the text is typed
    // once, with a capital first letter.
    EXPECT_EQ(inserter_->typed, std::vector<std::string>{"Abra a porta"});
    EXPECT_FALSE(hud.model().state().isVisible());
    EXPECT_FALSE(isUp(hud.panel()));
    loop_.advance(DictationHUDController::fadeDuration);
    EXPECT_FALSE(hud.panel()->isOnScreen());

    // A take that fails keeps its display up, so the notice can be read, until it ends by itself.
    recognizer_->refusal = DictationFailure::noMicrophone();
    // Press and release are queued together, before the loop runs. The refused take must keep its
    // failure display although the key is already up.
    keyboard_.press(SimulatedVeskKey::f6);
    keyboard_.release(SimulatedVeskKey::f6);
    loop_.runUntilIdle();
    EXPECT_EQ(hud.model().state().phase.kind(), DictationPhase::Kind::failed);
    EXPECT_TRUE(isUp(hud.panel()));
    loop_.advance(DictationController::Timing::standard().noticeDuration);
    EXPECT_FALSE(isUp(hud.panel()));
}

TEST_F(AppPanelsTest, EveryWayOutOfKeyHandlingEndsATakeWithoutTypingIt) {
    // interrupt ends the take in one particular way; restore brings back what the next case needs
    // in order to start a take of its own.
    struct Case {
        const char* name;
        std::function<void()> interrupt;
        std::function<void()> restore;
    };
    // Quitting comes last because nothing restores it: a stopped coordinator could not start the
    // take that another case would need.
    const Case cases[] = {
        {"sleep", [&] { sleep_.deliver(SleepTransition::willSleep); }, [] {}},
        {"wake", [&] { sleep_.deliver(SleepTransition::didWake); }, [] {}},
        {"keyboard lost",
         [&] {
             keyboard_.unplug();
             loop_.runUntilIdle();
         },
         [&] {
             // The arrival is reported through the loop, so without the turn that follows the next
             // case would press F6 on a keyboard not yet taken over.
             keyboard_.plugIn();
             loop_.runUntilIdle();
         }},
        {"quit", [&] { coordinator_->prepareToQuit(); }, [] {}},
    };
    activations_->activate(editor);
    const DictationHUDController& hud = panels_->dictationHUD();
    for (const Case& c : cases) {
        keyboard_.press(SimulatedVeskKey::f6);
        loop_.runUntilIdle();
        ASSERT_TRUE(hud.model().state().isListening()) << c.name;
        recognizer_->say("abra a porta");
        c.interrupt();
        // The key is released after the interruption, as a real hand would do it. That late
        // release must not hand over the words heard so far.
        keyboard_.release(SimulatedVeskKey::f6);
        loop_.runUntilIdle();
        // The inserter is not emptied between cases, so this also catches text from an earlier
        // case that arrives late.
        EXPECT_TRUE(inserter_->typed.empty()) << c.name;
        EXPECT_FALSE(hud.model().state().isVisible()) << c.name;
        c.restore();
    }
}

TEST_F(AppPanelsTest, QuittingPutsTheGuideAwayAndReadsTheBatteryNoMore) {
    keyboard_.pressKnob();
    loop_.advance(RemapEngine::defaultKnobHoldDelay);
    ASSERT_TRUE(isUp(panels_->keyGuide().panel()));
    const int reads = *battery_->reads;

    coordinator_->prepareToQuit();
    EXPECT_FALSE(isUp(panels_->keyGuide().panel()));
    keyboard_.releaseKnob();
    // Both ways to a reading are tried after the quit: two intervals go by on the clock, and then
    // a refresh is asked for directly. Neither may raise the count.
    loop_.advance(BatteryMonitor::defaultInterval * 2);
    store().device().refreshBattery();
    loop_.runUntilIdle();
    EXPECT_EQ(*battery_->reads, reads);
}

TEST_F(AppPanelsTest, ATakeListensInTheLanguageOfTheSettingsWhenItStarts) {
    struct Case {
        // With no dictation language set, the interface language decides; when that is the
        // system's, the environment does. The three rows below take one step each, so the last
        // comes down to LANGUAGE, where "es_ES:en" names Spanish first.
        std::optional<DictationLanguage> dictation;
        AppLanguage interface;
        DictationLanguage expected;
    };
    const Case cases[] = {
        {DictationLanguage::portuguese, AppLanguage::english, DictationLanguage::portuguese},
        {std::nullopt, AppLanguage::english, DictationLanguage::english},
        {std::nullopt, AppLanguage::system, DictationLanguage::spanish},
    };
    const auto previous =
        LanguageEnvironment::install([] { return EnvironmentVariables{{"LANGUAGE", "es_ES:en"}}; });
    for (const Case& c : cases) {
        store().settings().setDictationLanguage(c.dictation);
        store().settings().setLanguage(c.interface);
        (void)coordinator_->executor().perform(Action::dictate(DictationMode::toggle), PhysicalInput::f6,
                                               true);
        // The action is a toggle, so a take left running would be ended by the next case instead
        // of a new one being started. The request stays recorded after the cancel.
        panels_->dictation().cancel();
        ASSERT_FALSE(recognizer_->requests.empty());
        EXPECT_EQ(recognizer_->requests.back().language, c.expected) << rawValue(c.interface);
    }
    // The installed reader is not part of the fixture and would otherwise remain for the tests
    // that run after this one.
    LanguageEnvironment::install(previous);
}

TEST_F(AppPanelsTest, ALowBatteryReachesTheStoreAndShowsItsDisplayWhateverTheKnobSettingSays) {
    // The first reading, taken on start, was fine.
    ASSERT_EQ(*battery_->reads, 1);
    ASSERT_TRUE(store().battery.value().reading());
    EXPECT_EQ(store().battery.value().reading()->percent, 80);
    // No panel at all yet: a reading of 80% gives the display no reason to be made.
    EXPECT_EQ(panels_->batteryHUD().presenter().panel(), nullptr);

    store().settings().setShowsModeHUD(false);
    battery_->percent = 15;
    loop_.advance(BatteryMonitor::minimumGap);
    store().device().refreshBattery();
    loop_.runUntilIdle();
    // The wait and the refresh together bring exactly one more reading, from 1 to 2.
    EXPECT_EQ(*battery_->reads, 2);
    EXPECT_EQ(store().battery.value().reading()->percent, 15);
    const BatteryHUDView* view = shown<BatteryHUDView>(panels_->batteryHUD().presenter().panel());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->texts().back(), "15% restantes");

    // Without the keyboard there is nothing to read.
    keyboard_.unplug();
    loop_.runUntilIdle();
    // A whole interval passes with the keyboard unplugged and the count stays at 2.
    loop_.advance(BatteryMonitor::defaultInterval);
    EXPECT_EQ(*battery_->reads, 2);
}

TEST_F(AppPanelsTest, TheMainWindowTakesTheThemeAndTellsTheCoordinatorWhenItComesAndGoes) {
    const ThemeCenter& theme = panels_->theme();
    int reconfigurations = coordinator_->reconfigurationCount();
    panels_->windowController().show();
    MainWindow* window = panels_->windowController().window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(panels_->windowController().isWindowShowing());
    // The expected count is raised in the comparison itself, so each of these checks demands
    // exactly one more reconfiguration than the last, neither none nor two.
    EXPECT_EQ(coordinator_->reconfigurationCount(), ++reconfigurations);
    EXPECT_EQ(theme.profileAccent(), globalAccent) << "the profile being edited lends its accent";
    EXPECT_EQ(window->palette().color(QPalette::Window), colorOf(theme.theme().surfaces.base));

    // A new appearance reaches the open window, and the theme, at once.
    AppearanceSettings dark = store().configuration.value().appearance;
    // Dark becomes light and any other mode becomes dark, so the new setting differs from the
    // stored one whatever that was.
    dark.mode = dark.mode == AppearanceMode::dark ? AppearanceMode::light : AppearanceMode::dark;
    const QColor before = window->palette().color(QPalette::Window);
    store().settings().setAppearance(dark);
    EXPECT_EQ(theme.appearance(), dark);
    EXPECT_NE(window->palette().color(QPalette::Window), before);
    EXPECT_EQ(window->palette().color(QPalette::Window), colorOf(theme.theme().surfaces.base));
    // Read afresh because the appearance was an edit: it is saved, and a save reconfigures too.
    reconfigurations = coordinator_->reconfigurationCount();

    window->showMinimized();
    EXPECT_EQ(coordinator_->reconfigurationCount(), ++reconfigurations);
    window->showNormal();
    EXPECT_EQ(coordinator_->reconfigurationCount(), ++reconfigurations);

    window->close();
    EXPECT_TRUE(panels_->windowController().isClosing());
    EXPECT_FALSE(panels_->windowController().isWindowShowing());
    EXPECT_EQ(theme.profileAccent(), std::nullopt);
    EXPECT_EQ(coordinator_->reconfigurationCount(), ++reconfigurations);

    // Shown again from the tray: the same window, open again.
    shell_.showMainWindow();
    // Closing hides the window without destroying it, which is why the pointer taken before the
    // close can still be compared and used.
    EXPECT_EQ(panels_->windowController().window(), window);
    EXPECT_FALSE(panels_->windowController().isClosing());
    EXPECT_TRUE(panels_->windowController().isWindowShowing());
    EXPECT_EQ(theme.profileAccent(), globalAccent);
}

TEST_F(AppPanelsTest, DeviceDetectionListensOnlyWhileTheWindowIsOnScreen) {
    // Detection needs two things at once: this request and a window on screen. The request is made
    // first and kept, so showing the window later is enough to start listening.
    coordinator_->services().setDeviceDetectionActive(true);
    EXPECT_EQ(coordinator_->detectionMonitor(), nullptr) << "no window yet";
    panels_->windowController().show();
    EXPECT_NE(coordinator_->detectionMonitor(), nullptr);

    MainWindow* window = panels_->windowController().window();
    window->showMinimized();
    EXPECT_EQ(coordinator_->detectionMonitor(), nullptr);
    window->showNormal();
    EXPECT_NE(coordinator_->detectionMonitor(), nullptr);
    // Still visible while it is being closed, but already gone.
    window->close();
    EXPECT_EQ(coordinator_->detectionMonitor(), nullptr);

    shell_.showMainWindow();
    ASSERT_NE(coordinator_->detectionMonitor(), nullptr);
    // Now the other condition goes: the window stays on screen and the request is withdrawn.
    coordinator_->services().setDeviceDetectionActive(false);
    EXPECT_EQ(coordinator_->detectionMonitor(), nullptr);
}

TEST_F(AppPanelsTest, FilesFromAnotherLaunchGoToThePresetsAreaAndTheWindowShowsEitherWay) {
    const std::filesystem::path runtime = listenForOtherLaunches();
    ASSERT_FALSE(runtime.empty());
    const auto preset = [](std::string id, std::string name) {
        PresetDocument document;
        document.id = std::move(id);
        document.name = std::move(name);
        // A shortcut lets the preset be kept at once, unlike the typed text in the next test,
        // which makes the file wait for a look.
        document.keys[KeyControl::f1] = Action::shortcut(*ShortcutNotation::combo("⌘N"));
        return *PresetCodec::encode(document);
    };
    const std::filesystem::path notes = writeOpened("notes.txt", "hello");
    // The space and the line break in the name check that a path crosses the channel whole.
    const std::filesystem::path first =
        writeOpened("with space\nand line.veskpreset", preset("primeiro", "Primeiro"));
    const std::filesystem::path second = writeOpened("second.veskpreset", preset("segundo", "Segundo"));
    const std::size_t ownBefore = store().presets().library().mine().size();
    const auto windowShows = [&] {
        return QTest::qWaitFor([&] { return panels_->windowController().isWindowShowing(); });
    };

    // Only files of another type: the window, and nothing else; nothing to keep is as good as kept.
    EXPECT_EQ(answerOf(ActivationChannel::send(runtime, ActivationRequest{{notes}})), ActivationAnswer{});
    ASSERT_TRUE(windowShows());
    EXPECT_FALSE(store().presets().isRevealRequested());
    EXPECT_EQ(store().presets().library().mine().size(), ownBefore);
    EXPECT_EQ(store().runtime().failureMessage(), std::nullopt);

    // Closed so that the window showing again can be put down to the second request.
    panels_->windowController().window()->close();
    // The launch hears "kept" only once the preset is among the own ones.
    EXPECT_EQ(answerOf(ActivationChannel::send(runtime, ActivationRequest{{notes, first, second}})),
              ActivationAnswer{});
    ASSERT_TRUE(windowShows());
    // The window served the request: it shows the presets area.
    EXPECT_FALSE(store().presets().isRevealRequested());
    EXPECT_EQ(store().mainArea.value(), MainArea::presets);
    const std::vector<PresetDocument>& mine = store().presets().library().mine();
    ASSERT_EQ(mine.size(), ownBefore + 1) << "only the first preset file is taken";
    EXPECT_TRUE(
        std::ranges::any_of(mine, [](const PresetDocument& kept) { return kept.name == "Primeiro"; }));
}

TEST_F(AppPanelsTest, AFileOpenedWhileTheWindowIsAwayComesUpWithItsReviewOrItsSentence) {
    const std::filesystem::path runtime = listenForOtherLaunches();
    ASSERT_FALSE(runtime.empty());
    // A key that types: the file waits for a look.
    PresetDocument typing;
    typing.id = "digita";
    typing.name = "Digita";
    typing.keys[KeyControl::f1] = Action::typeText("olá");
    const std::filesystem::path needsLook = writeOpened("digita.veskpreset", *PresetCodec::encode(typing));
    MainWindowController& controller = panels_->windowController();
    // Waits for the window and then looks at what it shows. Null means that no window came up or
    // that another area is in front, so a non-null result also proves that the presets area was
    // chosen.
    const auto shownArea = [&]() -> PresetsArea* {
        if (!QTest::qWaitFor([&] { return controller.isWindowShowing(); })) {
            return nullptr;
        }
        auto* root = qobject_cast<MainWindowView*>(controller.window()->centralWidget());
        return root != nullptr ? qobject_cast<PresetsArea*>(root->area()) : nullptr;
    };

    // Before the window was ever made, and again while it is closed.
    for (const bool closedFirst : {false, true}) {
        if (closedFirst) {
            controller.window()->close();
            ASSERT_FALSE(controller.isWindowShowing());
        }
        // The launch is told the file waits for a look, and is not kept yet.
        const auto answer = answerOf(ActivationChannel::send(runtime, ActivationRequest{{needsLook}}));
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->kept);
        EXPECT_EQ(answer->sentence, L10n::tr(PresetsStrings::awaitingReview, "digita.veskpreset"));
        PresetsArea* area = shownArea();
        ASSERT_NE(area, nullptr) << "closed first: " << closedFirst;
        ASSERT_TRUE(store().presets().review().has_value());
        ASSERT_NE(area->reviewSheet(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return area->reviewSheet()->isVisible(); }));
        // Putting the sheet away clears the pending review, so the second pass cannot be satisfied
        // by the first one's.
        area->reviewSheet()->reject();
        EXPECT_EQ(store().presets().review(), std::nullopt);
    }

    controller.window()->close();
    // "{" is not a complete document, so nothing is left to review. The launch gets the sentence
    // for a malformed file, and the checks below expect that same sentence in the window.
    EXPECT_EQ(answerOf(ActivationChannel::send(runtime,
                                               ActivationRequest{{writeOpened("quebrado.veskpreset", "{")}})),
              (ActivationAnswer{false, PresetFileError::malformed().userMessage()}));
    ASSERT_NE(shownArea(), nullptr);
    EXPECT_EQ(store().runtime().failureMessage(), PresetFileError::malformed().userMessage());
    auto* root = qobject_cast<MainWindowView*>(controller.window()->centralWidget());
    ASSERT_NE(root->toast(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->toast()->isVisible(); }));
}

TEST_F(AppPanelsTest, TheTrayPanelStaysBesideItsIconWhileANoticeComesAndGoes) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A tray at the bottom of the screen: the panel opens above the icon.
    const QRect icon(screen.right() - 30, screen.bottom() - 24, 24, 24);
    TrayPanel panel([this]() -> MenuBarStore& { return coordinator_->menuBar(); });
    panel.openBeside(icon);
    // The geometry is read once the window is really on screen, as it is the measure for all the
    // comparisons below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.window()));
    const QRect opened = panel.window().geometry();
    // With a screen whose bottom is 799, the icon's top is 799 - 24 = 775, so the panel has to end
    // at 774 or higher.
    ASSERT_LT(opened.bottom(), icon.top());

    for (const bool hasNotice : {true, false}) {
        coordinator_->runtime().failureNotice.set(
            hasNotice
                ? std::optional(FailureNotice{.message = "The keys stayed the desktop's.", .isLasting = true})
                : std::nullopt);
        // The change of size is left to Qt's events, which have to be handled before the geometry
        // is read.
        QCoreApplication::processEvents();
        const QRect now = panel.window().geometry();
        // Compares two truths: taller than at opening while there is a notice, and no longer
        // taller once it is gone.
        EXPECT_EQ(now.height() > opened.height(), hasNotice) << now.height();
        EXPECT_EQ(now.bottom(), opened.bottom()) << "it grows and shrinks at the edge away from the icon";
        EXPECT_GE(now.top(), screen.top());
    }
    EXPECT_FALSE(coordinator_->hasMadeStore())
        << "the panel shows the running application, not a window's model";
}

TEST_F(AppPanelsTest, OnceThePanelsAreGoneTheCoordinatorRunsOnWithoutThem) {
    activations_->activate(editor);
    keyboard_.press(SimulatedVeskKey::f6);
    loop_.runUntilIdle();
    ASSERT_EQ(recognizer_->requests.size(), 1u);
    // The panels go while a take is still running and the coordinator is still hooked to them. All
    // that follows would have reached them: the key's release, a held knob, another take and a
    // battery refresh.
    panels_.reset();

    keyboard_.release(SimulatedVeskKey::f6);
    keyboard_.pressKnob();
    loop_.advance(1s);
    keyboard_.releaseKnob();
    keyboard_.press(SimulatedVeskKey::f6);
    keyboard_.release(SimulatedVeskKey::f6);
    coordinator_->store().device().refreshBattery();
    loop_.advance(BatteryMonitor::defaultInterval);
    // Still the one request and the one reading from before the panels went, and the take cut
    // short typed nothing.
    EXPECT_EQ(recognizer_->requests.size(), 1u);
    EXPECT_EQ(*battery_->reads, 1);
    EXPECT_TRUE(inserter_->typed.empty());
}

} // namespace
} // namespace kestrune
