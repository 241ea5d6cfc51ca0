/*
 * Runs one action executor against recording doubles and checks what reaches the poster, the
 * opener, the lights, dictation, the desktop and the window manager. A press is two perform calls,
 * down and then up; knob turns go through rotate with a direction and a number of steps. Some
 * failures come back in the returned result, while others arrive later through the
 * deferred-failure callback, so the loop has to run before they are read. The loop also supplies
 * the clock, which a test advances by hand. One test puts the real key poster over a recording
 * sink to see the order of the raw key events.
 */
#include "EngineDoubles.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Input/KeyCombinationPoster.hpp"
#include "Platform/Input/RecordingInputSink.hpp"
#include "VeskEngine/BuiltinTable.hpp"
#include "VeskEngine/DictationControlling.hpp"
#include "VeskEngine/EventPoster.hpp"
#include "VeskEngine/LightingControlling.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <linux/input-event-codes.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes each call as text and returns result, which is a success until a test stores a failure in
// it.
class RecordingLighting final : public LightingControlling {
public:
    ActionResult nextEffect() override {
        calls.push_back("next");
        return result;
    }
    // The sign of steps is the direction, so a turn the other way is recorded as "brightness -3".
    ActionResult adjustBrightness(int steps) override {
        calls.push_back("brightness " + std::to_string(steps));
        return result;
    }
    ActionResult result;
    std::vector<std::string> calls;
};

// The order of the entries is what counts: a hold leaves "begin" and then "end", a toggle leaves
// one entry for the whole press.
class RecordingDictation final : public DictationControlling {
public:
    void beginHold() override { calls.push_back("begin"); }
    void endHold() override { calls.push_back("end"); }
    void toggle() override { calls.push_back("toggle"); }
    std::vector<std::string> calls;
};

// Despite its name it refuses when accept is false. Each request is kept, so a test can count the
// questions as well as read them.
class AcceptingConfirmation final : public ConfirmationProviding {
public:
    void confirm(const ConfirmationRequest& request, Answer answer) override {
        // Stored before the answer is given, because answering runs the rest of the action inside
        // this call.
        asked.push_back(request);
        answer(accept);
    }
    bool accept = true;
    std::vector<ConfirmationRequest> asked;
};

// Holds the executor, its doubles and the two places where outcomes end up: results for what
// perform returned, deferred for what was told afterwards.
class SystemActionExecutorTest : public ::testing::Test {
protected:
    SystemActionExecutorTest() {
        // Without this callback a failure that comes after perform has returned would be invisible
        // to the tests.
        executor.setOnDeferredFailure([this](const ActionFailure& failure) { deferred.push_back(failure); });
        // The one installed app: its ID and the desktop file that launching it must name. An app
        // reference with another ID is not found.
        opener.apps = {{"org.gnome.Calculator", "/apps/calculator.desktop"}};
    }
    // Both edges of the action on the input.
    void press(const Action& action, PhysicalInput input = PhysicalInput::f1) {
        // Down comes before up on the same input, as a hold depends on it. Each press adds two
        // results, so results[0] and results[1] belong to the first press.
        results.push_back(executor.perform(action, input, true));
        results.push_back(executor.perform(action, input, false));
    }

    ManualExecutor loop;
    test::RecordingPoster poster;
    test::RecordingOpener opener;
    test::ScriptedCommands commands;
    RecordingLighting lighting;
    // Declared after the doubles it is built from, since members are initialised in the order of
    // their declaration. Tests reach the lights through the pointer given last.
    SystemActionExecutor executor{poster, opener, commands, loop, loop.clock(), &lighting};
    std::vector<ActionResult> results;
    std::vector<ActionFailure> deferred;
};

// Keys and media keys are posted on both edges so that holding the input holds the key. Text, apps
// and light effects would happen twice if the release acted too, hence one entry for each of them.
TEST_F(SystemActionExecutorTest, KeysFollowBothEdgesOthersActOnThePress) {
    press(Action::shortcut(KeyCombo{8, Modifiers::command(), "⌘C"}));
    press(Action::typeText("oi"));
    // Empty text posts no event and still succeeds, as does a disabled action.
    press(Action::typeText(""));
    press(Action::builtin(BuiltinAction::mute));
    press(Action::builtin(BuiltinAction::redo));
    press(Action::openApp(AppReference{"org.gnome.Calculator", "Calculadora"}));
    press(Action::nextLightEffect());
    press(Action::disabled());
    // A key entry reads as key code, modifier value and edge: code 8 with command gives "key 8 1
    // down".
    EXPECT_THAT(poster.events, ElementsAre("key 8 1 down", "key 8 1 up", "text oi", "media mute down",
                                           "media mute up", "key 6 9 down", "key 6 9 up"));
    EXPECT_THAT(opener.opened, ElementsAre("launch /apps/calculator.desktop"));
    EXPECT_THAT(lighting.calls, ElementsAre("next"));
    // Covers the releases too: an edge that does nothing must still report success.
    for (const ActionResult& result : results) {
        EXPECT_TRUE(result);
    }
}

// Each function key stands for itself, and the knob's inputs for the media keys of volume and
// mute.
TEST_F(SystemActionExecutorTest, OriginalPostsTheInputsOwnKey) {
    // Indexed by the numeric value of PhysicalInput: the first twelve values must be the function
    // keys in order. Index 0 is f1 with code 122, index 10 is f11 with code 103.
    const std::uint16_t codes[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};
    for (std::size_t index = 0; index < 12; ++index) {
        poster.events.clear();
        press(Action::original(), static_cast<PhysicalInput>(index));
        // The modifier value is 16 for all twelve, which sets these keys apart from a plain key
        // posted with 0.
        const std::string key = "key " + std::to_string(codes[index]) + " 16";
        EXPECT_THAT(poster.events, ElementsAre(key + " down", key + " up"));
    }
    poster.events.clear();
    // A knob step has no release of its own in the device's sense, yet both edges are performed
    // here and one down and one up come out.
    press(Action::original(), PhysicalInput::knobClockwise);
    press(Action::original(), PhysicalInput::knobPress);
    EXPECT_THAT(poster.events,
                ElementsAre("media soundUp down", "media soundUp up", "media mute down", "media mute up"));
}

TEST_F(SystemActionExecutorTest, DictationFollowsItsMode) {
    // Checked at the end through results[0] and results[1], the two edges of this press.
    press(Action::dictate(DictationMode::toggle)); // no dictation yet: nothing, no failure
    RecordingDictation dictation;
    executor.setDictation(&dictation);
    press(Action::dictate(DictationMode::toggle));
    press(Action::dictate(DictationMode::hold));
    // Toggle acts on the press alone. Hold uses both edges, so losing the release would leave
    // dictation running.
    EXPECT_THAT(dictation.calls, ElementsAre("toggle", "begin", "end"));
    EXPECT_TRUE(results[0] && results[1]);
}

// These failures are known while perform runs, so they must be in its return value; no loop is run
// here. Each case performs the press edge alone.
TEST_F(SystemActionExecutorTest, ImmediateFailures) {
    struct Case {
        Action action;
        ActionFailure failure;
    };
    const Case cases[] = {
        {Action::openApp(AppReference{"gone", "Sumido"}), ActionFailure::appNotFound("Sumido")},
        {Action::openPath("~/nada.txt"), ActionFailure::pathNotFound("~/nada.txt")},
        {Action::openURL("ftp://files.example"), ActionFailure::forbiddenURLScheme("ftp")},
        {Action::openURL("http://"), ActionFailure::invalidURL("http://")},
        {Action::runShortcut(" \n"), ActionFailure::shortcutFailed(" \n")},
        {Action::runRoutine(Uuid()), ActionFailure::routineNotFound()},
    };
    for (const Case& c : cases) {
        const ActionResult result = executor.perform(c.action, PhysicalInput::f2, true);
        // Stops at the first case that succeeds, since error() may be read only when there is an
        // error.
        ASSERT_FALSE(result) << rawValue(c.action.kind());
        EXPECT_EQ(result.error(), ActionError(c.failure));
    }
    // The poster's own refusal must travel back through perform unchanged.
    poster.failWith = ActionFailure::accessibilityDenied();
    EXPECT_EQ(executor.perform(Action::original(), PhysicalInput::knobClockwise, true).error(),
              ActionError(ActionFailure::accessibilityDenied()));
    // None of the cases may have opened anything before failing.
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(SystemActionExecutorTest, AnAppThatIsFoundButDoesNotStartIsAFailure) {
    // The desktop file is listed, not the app's ID: the lookup still succeeds and the launch is
    // what fails. The user gets the same failure as for an unknown app.
    opener.unstartable = {"/apps/calculator.desktop"};
    EXPECT_EQ(executor
                  .perform(Action::openApp(AppReference{"org.gnome.Calculator", "Calculadora"}),
                           PhysicalInput::f2, true)
                  .error(),
              ActionError(ActionFailure::appNotFound("Calculadora")));
}

// Desktop double that answers inside the call, each time with the same result, so one stored
// failure serves all three requests.
class RecordingDesktop final : public DesktopActing {
public:
    void lockScreen(ActionCompletion done) override {
        calls.push_back("lock");
        done(result);
    }
    void openSearch(ActionCompletion done) override {
        calls.push_back("search");
        done(result);
    }
    void showOverview(ActionCompletion done) override {
        calls.push_back("overview");
        done(result);
    }
    std::vector<std::string> calls;
    ActionResult result;
};

// These three are posted to the loop instead of being run by perform, so a slow desktop can't hold
// up the input.
TEST_F(SystemActionExecutorTest, LockingTheScreenTheSearchAndTheOverviewGoToTheDesktopOffTheInputPath) {
    press(Action::builtin(BuiltinAction::lockScreen));
    press(Action::builtin(BuiltinAction::spotlight));
    press(Action::builtin(BuiltinAction::missionControl));
    loop.runUntilIdle();
    // Three presses give three failures, not six: the release asks for nothing.
    EXPECT_THAT(deferred, ElementsAre(ActionFailure::notAvailable(), ActionFailure::notAvailable(),
                                      ActionFailure::notAvailable()))
        << "no desktop yet";

    RecordingDesktop desktop;
    // Set before the presses so that each call fails, which shows that the desktop's own failure
    // text reaches the callback.
    desktop.result = std::unexpected(ActionError(ActionFailure::commandFailed("sem bloqueio")));
    executor.setDesktop(&desktop);
    press(Action::builtin(BuiltinAction::lockScreen));
    press(Action::builtin(BuiltinAction::spotlight));
    press(Action::builtin(BuiltinAction::missionControl));
    EXPECT_THAT(desktop.calls, IsEmpty()) << "the press itself returns at once";
    loop.runUntilIdle();
    EXPECT_THAT(desktop.calls, ElementsAre("lock", "search", "overview"))
        << "one call per press, none on the release";
    // The list keeps growing across both halves of the test: three entries from before the desktop
    // was set, then one for each call to it.
    EXPECT_THAT(deferred,
                ElementsAre(ActionFailure::notAvailable(), ActionFailure::notAvailable(),
                            ActionFailure::notAvailable(), ActionFailure::commandFailed("sem bloqueio"),
                            ActionFailure::commandFailed("sem bloqueio"),
                            ActionFailure::commandFailed("sem bloqueio")));
    EXPECT_TRUE(poster.events.empty()) << "no key combination is posted for them";
}

TEST_F(SystemActionExecutorTest, AddressesAndShortcutsFinishLater) {
    press(Action::openURL("example.com/a"));
    // An address with {selection} needs the selected text first, so it can't be opened during the
    // press. Nothing here fills it in, which ends as notAvailable.
    press(Action::openURL("https://s.example/?q={selection}"));
    press(Action::runShortcut("Oi"));
    // The opener double keeps the completion of each shortcut; calling it with false plays the
    // part of a shortcut that failed after it was started.
    opener.shortcuts.at(0)(false);
    loop.runUntilIdle();
    EXPECT_THAT(opener.opened, ElementsAre("url https://example.com/a", "shortcut Oi"));
    // The shortcut was pressed last but is told first, because its answer comes before the loop
    // runs.
    EXPECT_THAT(deferred, ElementsAre(ActionFailure::shortcutFailed("Oi"), ActionFailure::notAvailable()));
    // The presses had already returned success; a late failure can't change them.
    for (const ActionResult& result : results) {
        EXPECT_TRUE(result);
    }
}

// With neither windows nor system commands set on the dispatcher, each press is accepted and its
// failure follows once the loop runs.
TEST_F(SystemActionExecutorTest, CommandsGoThroughTheDispatcher) {
    press(Action::window(WindowCommand::leftHalf));
    press(Action::system(SystemCommand::displayOff));
    // Empty until the loop runs: the failure is not reported from inside the press.
    EXPECT_THAT(deferred, IsEmpty());
    loop.runUntilIdle();
    EXPECT_THAT(deferred, ElementsAre(ActionFailure::notAvailable(), ActionFailure::notAvailable()));
}

// Records the views asked for; the app's windows are not offered.
class RecordingViews final : public WindowManaging {
public:
    void perform(WindowCommand, ActionCompletion done) override { done({}); }
    void perform(WindowManagerAction action, ActionCompletion done) override {
        asked.push_back(action);
        done(answer);
    }
    void show(DesktopView view, ActionCompletion done) override {
        shown.push_back(view);
        // Showing the desktop works and the other views fail, so one test sees both outcomes.
        done(view == DesktopView::desktop ? ActionResult() : std::unexpected(ActionError(unsupported)));
    }
    // The same text a desktop gives for a command it doesn't support. The full-screen test depends
    // on it, as the executor has to tell this failure from others.
    const ActionFailure unsupported =
        ActionFailure::commandFailed("Este comando não funciona neste ambiente de trabalho.");
    std::vector<DesktopView> shown;
    std::vector<WindowManagerAction> asked;
    // What the window manager answers its own commands.
    ActionResult answer;
};

// "Show desktop", "App windows" and the screenshot are the desktop's to show, once per press: they
// press no key (Super would open the overview, Print whatever the window manager binds to it, if
// anything), start no app of one desktop's own, and where the desktop has no way the user is told
// so.
TEST_F(SystemActionExecutorTest, TheDesktopTheAppsWindowsAndTheScreenshotAreAskedOfTheWindowManager) {
    RecordingViews views;
    executor.dispatcher().setWindows(views);
    press(Action::builtin(BuiltinAction::showDesktop));
    press(Action::builtin(BuiltinAction::appWindows));
    press(Action::builtin(BuiltinAction::screenshot));
    loop.runUntilIdle();
    EXPECT_THAT(views.shown,
                ElementsAre(DesktopView::desktop, DesktopView::frontmostAppWindows, DesktopView::screenshot));
    EXPECT_THAT(poster.events, IsEmpty());
    EXPECT_THAT(opener.opened, IsEmpty());
    // Two failures for three presses: showing the desktop worked.
    EXPECT_THAT(deferred, ElementsAre(views.unsupported, views.unsupported));
}

// The workspaces, the app's windows and the window's own commands go to the window manager once
// per press and once per whole knob step, and post no key the app in front would take.
TEST_F(SystemActionExecutorTest, WorkspacesAndTheWindowsOwnCommandsAreAskedOfTheWindowManager) {
    RecordingViews windows;
    executor.dispatcher().setWindows(windows);
    press(Action::builtin(BuiltinAction::spaceLeft));
    press(Action::builtin(BuiltinAction::minimize));
    press(Action::builtin(BuiltinAction::closeWindow));
    // Two whole steps ask for the next workspace twice; a turn the other way asks for the previous
    // window. The request isn't merged into one with a count.
    ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::spaces), true, 2));
    ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::appWindows), false, 1));
    loop.runUntilIdle();
    EXPECT_THAT(windows.asked,
                ElementsAre(WindowManagerAction::previousWorkspace, WindowManagerAction::minimizeWindow,
                            WindowManagerAction::closeWindow, WindowManagerAction::nextWorkspace,
                            WindowManagerAction::nextWorkspace, WindowManagerAction::previousAppWindow));
    EXPECT_THAT(poster.events, IsEmpty());
    EXPECT_THAT(deferred, IsEmpty());
}

// Full screen is the window manager's state (Ctrl+F, what the Mac's combination posts here, is Find);
// where the window manager keeps none, F11, which Linux apps take for their own full screen. Any
// other failure is told, and no key is pressed.
TEST_F(SystemActionExecutorTest, FullScreenIsTheWindowManagersStateElseTheAppsOwnKey) {
    RecordingViews windows;
    executor.dispatcher().setWindows(windows);
    // Both this and unsupported are made by commandFailed and differ only in their text, so the
    // fallback key must depend on which failure it is, not on its kind.
    const ActionFailure noWindow = ActionFailure::commandFailed("Não há janela em foco");
    const struct {
        const char* desktop;
        ActionResult answer;
        std::vector<std::string> posted;
        std::vector<ActionFailure> told;
    } cases[] = {
        {"keeps a full-screen state", {}, {}, {}},
        {"keeps none",
         std::unexpected(ActionError(windows.unsupported)),
         {"key 103 0 down", "key 103 0 up"},
         {}},
        {"has no focused window", std::unexpected(ActionError(noWindow)), {}, {noWindow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        windows.answer = c.answer;
        // The doubles live through all the cases, so what they recorded is emptied before each
        // press.
        windows.asked.clear();
        poster.events.clear();
        deferred.clear();
        press(Action::builtin(BuiltinAction::fullScreen));
        loop.runUntilIdle();
        // The window manager is asked first in every case, and once, even where the key ends up
        // being used.
        EXPECT_THAT(windows.asked, ElementsAre(WindowManagerAction::toggleFullScreen));
        EXPECT_EQ(poster.events, c.posted);
        EXPECT_EQ(deferred, c.told);
    }
}

TEST_F(SystemActionExecutorTest, PathsThatMayRunAProgramAreConfirmedOnceByTheirTarget) {
    // The process ID in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path first = folder / "first.sh";
    const std::filesystem::path second = folder / "second.sh";
    const std::filesystem::path link = folder / "run.sh";
    // Real files are needed, since the link has to be followed on disk; the opener double only
    // knows the kinds listed for it below.
    std::ofstream(first) << "echo 1\n";
    std::ofstream(second) << "echo 2\n";
    std::filesystem::create_symlink(first, link);
    for (const auto& path : {first, second, link}) {
        opener.paths[path.native()] = SystemOpening::PathKind::file;
    }
    opener.paths["/home/ana/notes.txt"] = SystemOpening::PathKind::file;
    AcceptingConfirmation confirmation;
    executor.dispatcher().setConfirmations(confirmation);

    // A text file opens within the press, with no question and no run of the loop. The tilde
    // becomes the home folder /home/ana.
    press(Action::openPath("~/notes.txt"));
    EXPECT_THAT(opener.opened, ElementsAre("file /home/ana/notes.txt"));

    opener.opened.clear();
    // A refusal opens nothing and is not remembered, so the next press asks again.
    confirmation.accept = false;
    press(Action::openPath(link.native()));
    loop.runUntilIdle();
    EXPECT_THAT(opener.opened, IsEmpty());
    confirmation.accept = true;
    press(Action::openPath(link.native()));
    loop.runUntilIdle();
    // Approved by now, so this press opens the file at once, without a question and without the
    // loop.
    press(Action::openPath(link.native()));
    // The opener gets the link's target, not the link, so what opens is the file that was
    // approved.
    EXPECT_THAT(opener.opened, ElementsAre("file " + first.native(), "file " + first.native()));
    // Three presses, two questions: the refused one and the accepted one.
    ASSERT_EQ(confirmation.asked.size(), 2U);
    EXPECT_EQ(confirmation.asked[1].question, "Este arquivo pode executar um programa. Abrir?");
    // The question shows the path as the user set it, although the approval belongs to the target.
    EXPECT_EQ(confirmation.asked[1].detail, link.native());

    // The link now leads elsewhere: that file was never approved.
    std::filesystem::remove(link);
    // Same link path, new target. An approval kept by the link's path would let second.sh open
    // unasked.
    std::filesystem::create_symlink(second, link);
    press(Action::openPath(link.native()));
    loop.runUntilIdle();
    EXPECT_EQ(confirmation.asked.size(), 3U);
    // Refusing is the user's choice, so it isn't told as a failure either.
    EXPECT_THAT(deferred, IsEmpty());
    std::filesystem::remove_all(folder);
}

// One step is 40 pixels: half a step gives 20. A tiny turn of 0.01 would give 0.4 and is raised to
// 1, and 20 steps would give 800 and are held at 600.
TEST_F(SystemActionExecutorTest, KnobScrollingInPixels) {
    const KnobFunction vertical = KnobFunction::of(KnobFunctionKind::scrollVertical);
    ASSERT_TRUE(executor.rotate(vertical, true, 0.01));
    ASSERT_TRUE(executor.rotate(vertical, true, 20));
    ASSERT_TRUE(executor.rotate(vertical, false, 1));
    ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::scrollHorizontal), true, 0.5));
    // Zero, negative, infinite and NaN steps post nothing and still succeed. NaN needs care, as
    // each ordered comparison with it is false.
    for (double nothing : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ASSERT_TRUE(executor.rotate(vertical, true, nothing));
    }
    EXPECT_THAT(poster.events, ElementsAre("scroll 1 0", "scroll 600 0", "scroll -40 0", "scroll 0 20"));

    poster.events.clear();
    // With smoothing on, 5 steps, 200 pixels by the same measure, no longer go out in one event:
    // the first part is 43.
    executor.setSmoothsScrolling(true);
    ASSERT_TRUE(executor.rotate(vertical, true, 5));
    EXPECT_THAT(poster.events, ElementsAre("scroll 43 0"));
    // Turning smoothing off drops what was still to come, so a second later there is still just
    // the one event.
    executor.setSmoothsScrolling(false);
    loop.advance(1s);
    EXPECT_EQ(poster.events.size(), 1U);
}

// Keys, media keys and lights can't do part of a step, so only whole steps act on them.
TEST_F(SystemActionExecutorTest, WholeStepsOfKeysMediaAndLight) {
    const KnobFunction light = KnobFunction::of(KnobFunctionKind::lightBrightness);
    // Half a step succeeds without reaching the lights. Nor does it count against the turn back:
    // carried over, 0.5 and -3 would leave -2.5, not the -3 expected below.
    ASSERT_TRUE(executor.rotate(light, true, 0.5));
    ASSERT_TRUE(executor.rotate(light, false, 3));
    ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::volume), true, 2));
    ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::zoom), false, 1));
    EXPECT_THAT(lighting.calls, ElementsAre("brightness -3"));
    // Two volume steps are two full taps, each key up before the next goes down.
    EXPECT_THAT(poster.events, ElementsAre("media soundUp down", "media soundUp up", "media soundUp down",
                                           "media soundUp up", "key 27 1 down", "key 27 1 up"));
    // Lights answer within rotate, so their failure is returned directly instead of through the
    // callback.
    lighting.result = std::unexpected(ActionError(ActionFailure::lightsFailed("Sem luz")));
    EXPECT_EQ(executor.rotate(light, true, 1).error(), ActionError(ActionFailure::lightsFailed("Sem luz")));
}

// The keys' combinations, the standard combos and the knob's combinations reach the desktop as a
// keyboard gives them: the modifiers down before the key and up after it, exactly while it is held.
TEST(HeldCombinationTest, EveryKindOfCombinationWrapsItsKeyInItsModifiers) {
    ManualExecutor loop;
    RecordingInputSink sink;
    KeyCombinationPoster combinations(sink);
    // Here the executor drives the real poster, with just the last layer, the input sink, replaced
    // by a recording one.
    EventPoster poster(combinations);
    test::RecordingOpener opener;
    test::ScriptedCommands commands;
    SystemActionExecutor executor{poster, opener, commands, loop, loop.clock(), nullptr};
    const auto line = &RecordingInputSink::keyLine;
    // down and up are kept apart so the sink can be read while the input is held; one list after
    // both would hide a key released too early.
    struct Case {
        const char* what;
        std::function<void()> down;
        std::function<void()> up;
        std::vector<std::string> whileHeld;
        std::vector<std::string> afterwards;
    };
    // Two modifiers show the order: control then shift go down, and they come up the other way
    // round, after the key.
    const Action controlShiftK =
        Action::shortcut(KeyCombo{40, Modifiers{Modifiers::control(), Modifiers::shift()}, "⌃⇧K"});
    const Action copy = Action::builtin(BuiltinAction::copy);
    const Case cases[] = {
        {"a key's combination",
         [&] { ASSERT_TRUE(executor.perform(controlShiftK, PhysicalInput::f5, true)); },
         [&] { ASSERT_TRUE(executor.perform(controlShiftK, PhysicalInput::f5, false)); },
         {line(KEY_LEFTCTRL, true), line(KEY_LEFTSHIFT, true), line(KEY_K, true)},
         {line(KEY_K, false), line(KEY_LEFTSHIFT, false), line(KEY_LEFTCTRL, false)}},
        {"a standard combo",
         [&] { ASSERT_TRUE(executor.perform(copy, PhysicalInput::f6, true)); },
         [&] { ASSERT_TRUE(executor.perform(copy, PhysicalInput::f6, false)); },
         {line(KEY_LEFTCTRL, true), line(KEY_C, true)},
         {line(KEY_C, false), line(KEY_LEFTCTRL, false)}},
        {"the knob's combination",
         [&] { ASSERT_TRUE(executor.rotate(KnobFunction::of(KnobFunctionKind::zoom), true, 1)); },
         [] {},
         {line(KEY_LEFTCTRL, true), line(KEY_EQUAL, true), line(KEY_EQUAL, false), line(KEY_LEFTCTRL, false)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.clear();
        c.down();
        EXPECT_EQ(sink.lines(), c.whileHeld);
        // Emptied between the edges, so afterwards holds nothing but what the release sent.
        sink.clear();
        c.up();
        EXPECT_EQ(sink.lines(), c.afterwards);
    }
}

// Checks the table alone, without an executor: which route each built-in action takes, be it a key
// combination, a media key, the window manager or the desktop's search.
TEST(BuiltinTableTest, LinuxStandIns) {
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::copy),
              BuiltinImplementation::appShortcut(KeyCombo{8, Modifiers::command(), "⌘C"}));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::brightnessDown),
              BuiltinImplementation::mediaKey(MediaKey::brightnessDown));
    // The workspaces and the window's own commands are the window manager's: Ctrl+→ moves the
    // caret, Ctrl+Shift+W closes a browser's window and a terminal's tab, and Ctrl+M is seldom bound.
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::spaceRight),
              BuiltinImplementation::windowManager(WindowManagerAction::nextWorkspace));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::spaceLeft),
              BuiltinImplementation::windowManager(WindowManagerAction::previousWorkspace));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::minimize),
              BuiltinImplementation::windowManager(WindowManagerAction::minimizeWindow));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::closeWindow),
              BuiltinImplementation::windowManager(WindowManagerAction::closeWindow));
    // The label uses the minus sign, not the hyphen. combo() is dereferenced directly, so this
    // action has to stay a key combination for the line to be valid.
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::zoomOut).combo()->label, "⌘−");
    // History is Alt+arrow in Linux browsers and file managers; Ctrl+[ is Escape in a terminal.
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::back),
              BuiltinImplementation::appShortcut(KeyCombo{123, Modifiers::option(), "⌥←"}));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::forward),
              BuiltinImplementation::appShortcut(KeyCombo{124, Modifiers::option(), "⌥→"}));
    EXPECT_EQ(BuiltinTable::implementation(BuiltinAction::spotlight), BuiltinImplementation::desktopSearch())
        << "Ctrl+Space, which ⌘Space posts, opens nothing on most Linux desktops";
}

} // namespace
} // namespace kestrune
