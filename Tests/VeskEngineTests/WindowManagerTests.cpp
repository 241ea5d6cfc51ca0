/*
 * Checks window commands at three levels: DesktopWindowManager over a desktop held in memory,
 * BackgroundWindowManager over one that blocks, and X11WindowService against openbox on a virtual
 * X display. The fakes hand out a new handle per lookup while the state stays in one FakeWindow,
 * so a test changes that state between commands and reads it back after them. On the X display the
 * window manager acts in its own time, so its effects are mostly polled for, and the order of the
 * steps matters because a command starts from the state the one before it left.
 */
#include "DesktopGapViews.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Executors/SerialExecutor.hpp"
#include "Support/Eventually.hpp"
#include "Support/XvfbDesktop.hpp"
#include "VeskEngine/Window/BackgroundWindowManager.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"
#include "VeskEngine/Window/X11WindowService.hpp"
#include "VeskRules/Catalog/DesktopGaps.hpp"
#include "VeskRules/L10n.hpp"
#include "WindowFailurePrinting.hpp"

#include <cmath>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// The state behind the handles. It sits apart from FakeHandle because a handle lasts for one
// lookup, while the frame and the flags must carry over from one command to the next.
struct FakeWindow {
    Rect frame{100, 100, 400, 300};
    bool resizable = true;
    bool fullScreen = false;
    // Without one, maximising takes the visible frame.
    bool hasMaximizedState = false;
    bool maximized = false;
};

// Acts on a FakeWindow it refers to and does not own, so the window must outlive the handle. What
// one handle changes is seen through the next.
class FakeHandle final : public WindowHandle {
public:
    explicit FakeHandle(FakeWindow& window)
        : window_(window) {}
    // The same key from every handle, so that successive commands count as commands on one window
    // and restore finds what an earlier one recorded.
    WindowKey key() const override { return {7, 1}; }
    bool isFullScreen() const override { return window_.fullScreen; }
    bool isResizable() const override { return window_.resizable; }
    std::expected<Rect, WindowFailure> frame() const override { return window_.frame; }
    std::expected<void, WindowFailure> setFrame(const Rect& target) override {
        // A window of fixed size can still be moved: from {100, 100, 400, 300}, a target of {300,
        // 250, 400, 300} is taken and one of {0, 0, 500, 800} is refused with the frame left as it
        // was.
        if (!window_.resizable &&
            (target.width != window_.frame.width || target.height != window_.frame.height)) {
            return std::unexpected(WindowFailure::notResizable);
        }
        window_.frame = target;
        // The one place where the flag is cleared. A restore after maximise therefore has to set a
        // frame, even though the frame itself did not change while the window was maximised.
        window_.maximized = false;
        return {};
    }
    std::expected<void, WindowFailure> maximize() override {
        // This refusal is what sends the manager on to fill the visible frame through setFrame.
        if (!window_.hasMaximizedState) {
            return std::unexpected(WindowFailure::unsupported);
        }
        // The frame stays as it is, which lets a test tell the maximised state from a window
        // merely resized to the screen.
        window_.maximized = true;
        return {};
    }
    std::expected<void, WindowFailure> minimize() override { return {}; }
    std::expected<void, WindowFailure> close() override { return {}; }
    std::expected<void, WindowFailure> toggleFullScreen() override {
        window_.fullScreen = !window_.fullScreen;
        return {};
    }

private:
    FakeWindow& window_;
};

// One window on one screen of 1000 by 800, both held in public members so that a test can change
// them between commands. Left half is then {0, 0, 500, 800}.
class FakeDesktop final : public WindowServing {
public:
    FakeWindow window;
    std::vector<ScreenInfo> screenList{{1, {0, 0, 1000, 800}, {0, 0, 1000, 800}}};
    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override {
        return std::make_unique<FakeHandle>(window);
    }
    std::vector<ScreenInfo> screens() override { return screenList; }
    bool isTrusted() override { return true; }
    // Fails by design: it gives the tests a command whose failure is known in advance and can be
    // followed up to the callback.
    std::expected<void, WindowFailure> hideFrontmostApp() override {
        return std::unexpected(WindowFailure::cannotHide);
    }
    std::expected<void, WindowFailure> quitFrontmostApp() override { return {}; }
    // Accepts one view and refuses the others, so both outcomes of a view request can be had from
    // the same fake.
    std::expected<void, WindowFailure> show(DesktopView view) override {
        return view == DesktopView::desktop ? std::expected<void, WindowFailure>()
                                            : std::unexpected(WindowFailure::unsupported);
    }
    std::expected<void, WindowFailure> stepWorkspace(bool) override { return {}; }
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool) override { return {}; }
};

// The desktop is declared first because members are initialised in that order and the manager is
// built from it. Both share it, so the test sees what the manager did.
struct ManagerFixture : ::testing::Test {
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    DesktopWindowManager manager{desktop};
};

// The chain is {100, 100, 400, 300}, then the left half, then the right third. Restore jumps to
// the first of these and not one step back to the left half.
TEST_F(ManagerFixture, RestoreGoesBackToWhereTheChainBegan) {
    EXPECT_EQ(manager.run(WindowCommand::restore), std::unexpected(WindowFailure::nothingToRestore));
    ASSERT_EQ(manager.run(WindowCommand::leftHalf), carriedOut);
    ASSERT_EQ(manager.run(WindowCommand::rightThird), carriedOut);
    ASSERT_EQ(manager.run(WindowCommand::restore), carriedOut);
    EXPECT_EQ(desktop->window.frame, (Rect{100, 100, 400, 300}));
    // A restore uses up what was recorded, so a second one in a row finds nothing.
    EXPECT_EQ(manager.run(WindowCommand::restore), std::unexpected(WindowFailure::nothingToRestore));

    // A hand move starts a new chain.
    ASSERT_EQ(manager.run(WindowCommand::leftHalf), carriedOut);
    // The window now stands at {20, 0, 500, 800}, no longer where the manager put it. That frame
    // becomes the start of the next chain, and restore leads there and not to {100, 100, 400,
    // 300}.
    desktop->window.frame.x += 20;
    ASSERT_EQ(manager.run(WindowCommand::rightHalf), carriedOut);
    ASSERT_EQ(manager.run(WindowCommand::restore), carriedOut);
    EXPECT_EQ(desktop->window.frame, (Rect{20, 0, 500, 800}));
}

// The refusals build on one another: the flags and frame set for one expectation stay in force for
// the next unless they are set back.
TEST_F(ManagerFixture, RefusesWhatTheWindowCannotDo) {
    desktop->window.fullScreen = true;
    EXPECT_EQ(manager.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::fullScreen));
    desktop->window.fullScreen = false;
    desktop->window.resizable = false;
    EXPECT_EQ(manager.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::notResizable));
    // A window of 400 by 300 fits into 1000 by 800, so centring changes its position alone, which
    // a window of fixed size allows.
    EXPECT_EQ(manager.run(WindowCommand::center), carriedOut);
    EXPECT_EQ(manager.run(WindowCommand::nextDisplay), std::unexpected(WindowFailure::noOtherDisplay));
    // At 1200 wide the window is broader than the 1000 of the screen. Centring would have to
    // shrink it, and that needs a resizable window.
    desktop->window.frame = {0, 0, 1200, 300};
    EXPECT_EQ(manager.run(WindowCommand::center), std::unexpected(WindowFailure::notResizable));
    // The window is still of fixed size here, so this also pins which failure is reported when
    // both apply: the missing display comes first.
    desktop->screenList.clear();
    EXPECT_EQ(manager.run(WindowCommand::maximize), std::unexpected(WindowFailure::noDisplay));
}

// Maximising is the window manager's maximised state where it has one, and the whole visible frame
// where it has none; either way restore brings the window back, out of that state.
TEST_F(ManagerFixture, MaximizeUsesTheWindowManagersStateWhereItHasOne) {
    for (const bool hasState : {true, false}) {
        SCOPED_TRACE(hasState ? "a maximised state" : "no maximised state");
        // Assigns a whole new window, not just the flag, so the second round starts from the
        // default frame and not from what the first left.
        desktop->window = {.hasMaximizedState = hasState};
        ASSERT_EQ(manager.run(WindowCommand::maximize), carriedOut);
        EXPECT_EQ(desktop->window.maximized, hasState);
        // With a state the fake leaves the frame alone; without one the manager has set the whole
        // screen as the frame.
        EXPECT_EQ(desktop->window.frame, hasState ? (Rect{100, 100, 400, 300}) : (Rect{0, 0, 1000, 800}));
        ASSERT_EQ(manager.run(WindowCommand::restore), carriedOut);
        EXPECT_FALSE(desktop->window.maximized);
        EXPECT_EQ(desktop->window.frame, (Rect{100, 100, 400, 300}));
    }
}

TEST_F(ManagerFixture, FailuresReachTheEngineAsTranslatedSentences) {
    std::optional<ActionResult> result;
    // The callback has run by the time perform returns, as the check right after it needs. With
    // BackgroundWindowManager the outcome comes later, through an executor.
    manager.perform(WindowCommand::hideApp, [&](ActionResult value) { result = std::move(value); });
    ASSERT_TRUE(result.has_value());
    ASSERT_FALSE(result->has_value());
    EXPECT_EQ(actionFailure(WindowFailure::cannotHide),
              ActionFailure::commandFailed("Não consegui esconder o app"));
    // This failure maps to a kind of its own and not to commandFailed with a sentence, so the
    // engine can tell it from a command that went wrong.
    EXPECT_EQ(actionFailure(WindowFailure::accessibilityDenied), ActionFailure::accessibilityDenied());
}

// Windows are placed through an X display or through our add-on in the compositor: a refusal
// names them, in every language, and no failure names a permission of another system.
TEST(WindowFailureText, SaysWhatIsMissingHereInEveryLanguage) {
    const std::pair<AppLanguage, const char*> expected[] = {
        {AppLanguage::portuguese, "Falta uma tela X ou o complemento do Kestrune no desktop."},
        {AppLanguage::english, "An X display or Kestrune's desktop add-on is missing."},
        {AppLanguage::spanish, "Falta una pantalla X o el complemento de Kestrune en el escritorio."}};
    for (const auto& [language, text] : expected) {
        // The scope object lives for one turn of the loop, so each language is in force just for
        // its own checks.
        const L10n::LanguageScope scope(language, {});
        EXPECT_EQ(message(WindowFailure::accessibilityDenied), text);
        // Goes through the enum's cases and not a list kept here, so a failure added later is
        // checked as well.
        for (WindowFailure failure : allCases<WindowFailure>()) {
            EXPECT_EQ(message(failure).find("Acessibilidade"), std::string::npos) << rawValue(failure);
        }
    }
}

// The keys run from {1, 0} to {1, 64}. The 65th record pushes out {1, 0} and leaves {1, 1}, so the
// history holds 64 windows.
TEST_F(ManagerFixture, TheOldestOf65WindowsIsForgotten) {
    WindowHistory history;
    for (std::int64_t window = 0; window < 65; ++window) {
        history.record({1, window}, {0, 0, 10, 10}, {0, 0, 10, 10}, std::nullopt);
    }
    EXPECT_FALSE(history.original({1, 0}).has_value());
    EXPECT_TRUE(history.original({1, 1}).has_value());
}

// A desktop that holds every call until the test lets it go, as a window manager or a compositor's
// add-on that takes its time.
class SlowDesktop final : public WindowServing {
public:
    // A shared future can be waited on by several calls and stays ready once it is set: before
    // that the gated calls block, afterwards they pass at once.
    explicit SlowDesktop(std::shared_future<void> gate)
        : gate_(std::move(gate)) {}
    std::expected<std::unique_ptr<WindowHandle>, WindowFailure> focusedWindow() override {
        gate_.wait();
        return desktop.focusedWindow();
    }
    std::vector<ScreenInfo> screens() override { return desktop.screens(); }
    bool isTrusted() override { return true; }
    std::expected<void, WindowFailure> hideFrontmostApp() override {
        gate_.wait();
        return desktop.hideFrontmostApp();
    }
    std::expected<void, WindowFailure> quitFrontmostApp() override { return desktop.quitFrontmostApp(); }
    std::expected<void, WindowFailure> show(DesktopView view) override {
        // Only this view waits at the gate. The others answer at once, so a request for one of
        // them would overtake the blocked ones if the calls did not run one after another.
        if (view == DesktopView::desktop) {
            gate_.wait();
        }
        return desktop.show(view);
    }
    std::expected<void, WindowFailure> stepWorkspace(bool next) override {
        return desktop.stepWorkspace(next);
    }
    std::expected<void, WindowFailure> stepFrontmostAppWindow(bool next) override {
        return desktop.stepFrontmostAppWindow(next);
    }

    // Public so that the test can read the window without passing the gate.
    FakeDesktop desktop;

private:
    std::shared_future<void> gate_;
};

TEST(BackgroundWindowManager, TheMainLoopGoesOnWhileTheDesktopTakesItsTimeAndOutcomesComeBackInOrder) {
    std::promise<void> answering;
    const auto slow = std::make_shared<SlowDesktop>(answering.get_future().share());
    DesktopWindowManager windows(slow);
    SerialExecutor worker;
    // Runs nothing by itself: what is posted to it waits for runUntilIdle on the test's thread.
    // That is why record can append to outcomes without a lock.
    ManualExecutor mainLoop;
    std::vector<ActionResult> outcomes;
    const auto record = [&](ActionResult result) { outcomes.push_back(std::move(result)); };
    {
        // Lives in an inner block so that it is destroyed while the worker, the main loop and the
        // outcomes are all still there.
        BackgroundWindowManager background(windows, worker, mainLoop);
        background.perform(WindowCommand::leftHalf, record);
        background.perform(WindowCommand::hideApp, record);
        background.show(DesktopView::desktop, record);
        background.show(DesktopView::frontmostAppWindows, record);
        // Returns although the first command is held at the gate, which shows that the wait
        // happens on the worker and not here.
        mainLoop.runUntilIdle();
        EXPECT_TRUE(outcomes.empty()) << "the desktop has not answered yet";

        answering.set_value();
        // The second lambda drains the main loop between checks. Without it the outcomes would
        // stay queued there and the count would never reach 4.
        ASSERT_TRUE(
            testing::eventually([&] { return outcomes.size() == 4; }, [&] { mainLoop.runUntilIdle(); }));
        EXPECT_TRUE(outcomes[0].has_value());
        // Read once all four outcomes are in, when the worker has no command left that could still
        // write the frame.
        EXPECT_EQ(slow->desktop.window.frame, (Rect{0, 0, 500, 800}));
        ASSERT_FALSE(outcomes[1].has_value());
        EXPECT_EQ(outcomes[1].error(), ActionError(actionFailure(WindowFailure::cannotHide)));
        EXPECT_TRUE(outcomes[2].has_value());
        ASSERT_FALSE(outcomes[3].has_value());
        EXPECT_EQ(outcomes[3].error(), ActionError(actionFailure(WindowFailure::unsupported)));

        // One that comes back once the manager is gone is dropped.
        background.perform(WindowCommand::rightHalf, record);
        // Waits until the outcome is queued but does not run it, so the manager is destroyed with
        // one still on its way.
        ASSERT_TRUE(testing::eventually([&] { return mainLoop.pendingCount() > 0; }));
    }
    // Runs the outcome left in the queue. It must neither reach record nor touch the destroyed
    // manager, so the count stays at 4.
    mainLoop.runUntilIdle();
    EXPECT_EQ(outcomes.size(), 4u);
}

// The commands on a real desktop: openbox decorates the window, and the frame read back is the
// outer one.
TEST(X11WindowService, PlacesHidesAndClosesTheActiveWindow) {
    const XvfbDesktop desktop(1280, 800);
    TestWindow window(desktop, {.instance = "w", .className = "W", .pid = 4100});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())}), 0);
    auto service = std::make_shared<X11WindowService>(desktop.display());
    DesktopWindowManager manager(service);

    // Looks the focused window up anew at each call and passes a failed lookup on, so that a
    // comparison fails with its reason printed instead of reading an empty result.
    const auto frameNow = [&]() -> std::expected<Rect, WindowFailure> {
        const auto focused = service->focusedWindow();
        if (!focused) {
            return std::unexpected(focused.error());
        }
        return (*focused)->frame();
    };
    ASSERT_EQ(manager.run(WindowCommand::leftHalf), carriedOut);
    // The left half of 1280 by 800 is 640 by 800. As the frame includes openbox's decoration, the
    // client area inside it is smaller.
    EXPECT_EQ(frameNow(), (Rect{0, 0, 640, 800}));
    ASSERT_EQ(manager.run(WindowCommand::maximize), carriedOut);
    // openbox gives a maximised window its frame in steps, the last one in its own time.
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return frameNow() == Rect{0, 0, 1280, 800}; }))
        << ::testing::PrintToString(frameNow());
    ASSERT_EQ(manager.run(WindowCommand::restore), carriedOut);
    const auto restoredFrame = frameNow();
    ASSERT_TRUE(restoredFrame.has_value()) << ::testing::PrintToString(restoredFrame);
    // Where openbox first placed the window is not known here, so the frame after restore is not
    // compared with fixed numbers. Its size is the input for the centring check.
    const Rect restored = *restoredFrame;
    ASSERT_EQ(manager.run(WindowCommand::center), carriedOut);
    // Centring keeps the size: a frame of 400 by 300 would go to (1280 - 400) / 2 = 440 and (800 -
    // 300) / 2 = 250. An odd difference gives a half, hence the rounding: a width of 401 gives
    // 439.5, so 440.
    EXPECT_EQ(frameNow(), (Rect{std::round((1280 - restored.width) / 2),
                                std::round((800 - restored.height) / 2), restored.width, restored.height}));
    EXPECT_EQ(manager.run(WindowCommand::nextDisplay), std::unexpected(WindowFailure::noOtherDisplay));

    ASSERT_EQ(desktop.run({"wmctrl", "-i", "-r", std::to_string(window.id()), "-b", "add,fullscreen"}), 0);
    // wmctrl only sends the request. Without this wait the next command could find the window not
    // yet full screen and place it.
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] {
        const auto focused = service->focusedWindow();
        return focused && (*focused)->isFullScreen();
    }));
    EXPECT_EQ(manager.run(WindowCommand::leftHalf), std::unexpected(WindowFailure::fullScreen));

    ASSERT_EQ(manager.run(WindowCommand::hideApp), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return window.isIconic(); }));

    // A class and process of its own make this a second app, so quitting it does not concern the
    // first window, which is minimised by now.
    TestWindow other(desktop, {.instance = "o", .className = "Other", .pid = 4101});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(other.id())}), 0);
    ASSERT_TRUE(XvfbDesktop::waitUntil([&] {
        const auto focused = service->focusedWindow();
        return focused && (*focused)->key().identity == other.id();
    }));
    ASSERT_EQ(manager.run(WindowCommand::quitApp), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !other.exists(); }));
}

// openbox shows the desktop through EWMH and shows the windows again on the second press; a
// window manager that does not offer it, or none at all, is told apart, as is the app's windows'
// view, which EWMH has no request for.
TEST(X11WindowService, ShowsTheDesktopWhereTheWindowManagerOffersIt) {
    const XvfbDesktop desktop(800, 600);
    TestWindow window(desktop, {.instance = "w", .className = "W", .pid = 4300});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())}), 0);
    auto service = std::make_shared<X11WindowService>(desktop.display());
    DesktopWindowManager manager(service);
    // Asks the window manager itself through wmctrl, which reports its mode of showing the
    // desktop, so the check does not lean on the service under test.
    const auto showing = [&] {
        return desktop.outputOf({"wmctrl", "-m"}).find("mode: ON") != std::string::npos;
    };
    ASSERT_FALSE(showing());
    ASSERT_EQ(manager.run(DesktopView::desktop), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil(showing));
    ASSERT_EQ(manager.run(DesktopView::desktop), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !showing(); }));
    EXPECT_EQ(manager.run(DesktopView::frontmostAppWindows), std::unexpected(WindowFailure::unsupported));

    // The last argument leaves this desktop without a window manager, so there is nobody to carry
    // the request out.
    const XvfbDesktop bare(800, 600, false);
    EXPECT_EQ(X11WindowService(bare.display()).show(DesktopView::desktop),
              std::unexpected(WindowFailure::unsupported));
    // Needed because the message checked below is a translated sentence, whose wording depends on
    // the language in force.
    const L10n::LanguageScope english(AppLanguage::english, {});
    std::optional<ActionResult> answered;
    manager.show(DesktopView::frontmostAppWindows,
                 [&](ActionResult result) { answered = std::move(result); });
    ASSERT_TRUE(answered && !answered->has_value());
    EXPECT_EQ(answered->error().failure()->message(),
              "Could not run the command: This command does not work on this desktop.");
}

// What a key or the knob asks of the window manager, carried out by openbox through EWMH and ICCCM
// and read back from the X server: the window's state, the active window, the current desktop.
TEST(X11WindowService, TheWindowManagerCarriesOutTheWindowsAndTheDesktopsCommands) {
    const XvfbDesktop desktop(1280, 800);
    // Three desktops, counted from 0 to 2, so that stepping has a middle and two ends.
    ASSERT_EQ(desktop.run({"wmctrl", "-n", "3"}), 0);
    // The first two windows share a class and so form one app; the third belongs to another app
    // and must be passed over when stepping.
    TestWindow first(desktop, {.instance = "w", .className = "W", .pid = 4400});
    TestWindow second(desktop, {.instance = "w", .className = "W", .pid = 4400});
    TestWindow other(desktop, {.instance = "o", .className = "Other", .pid = 4401});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(first.id())}), 0);
    auto service = std::make_shared<X11WindowService>(desktop.display());
    DesktopWindowManager manager(service);

    const auto activeIs = [&](const TestWindow& window) {
        return [&] {
            const auto focused = service->focusedWindow();
            return focused && (*focused)->key().identity == window.id();
        };
    };
    const auto onDesktop = [&](int index) {
        // The index is captured by value because the parameter is gone when the check runs. Only
        // desktops 0 to 2 exist, so a search for "= 1" cannot match the start of a longer number.
        return [&desktop, index] {
            return desktop.outputOf({"xprop", "-root", "_NET_CURRENT_DESKTOP"})
                       .find("= " + std::to_string(index)) != std::string::npos;
        };
    };
    const auto maximized = [&](const TestWindow& window, bool expected) {
        return [&, expected] {
            const std::string state =
                desktop.outputOf({"xprop", "-id", std::to_string(window.id()), "_NET_WM_STATE"});
            // EWMH keeps the two directions as separate states. A window counts as maximised with
            // both, so one maximised in a single direction does not.
            const bool both = state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
                              state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
            return both == expected;
        };
    };
    const auto fullScreen = [&](const TestWindow& window, bool expected) {
        return [&, expected] {
            const std::string state =
                desktop.outputOf({"xprop", "-id", std::to_string(window.id()), "_NET_WM_STATE"});
            return (state.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos) == expected;
        };
    };
    struct Case {
        const char* what;
        std::function<std::expected<void, WindowFailure>()> perform;
        std::function<bool()> effect;
    };
    // Takes a WindowCommand or a WindowManagerAction and copies it into the callable, which runs
    // long after this call has returned.
    const auto run = [&](auto request) { return [&manager, request] { return manager.run(request); }; };
    // The order is part of the test. Focus goes from first to second, back to first and round to
    // second, which the commands up to minimise then act on. The desktops go 0, 1, 2, stay at 2,
    // then 1 and 0: a step that wrapped round at the end would not leave 1 as the previous one.
    const Case cases[] = {
        {"the app's next window", run(WindowManagerAction::nextAppWindow), activeIs(second)},
        {"round to the app's first window", run(WindowManagerAction::nextAppWindow), activeIs(first)},
        {"round back to its last", run(WindowManagerAction::previousAppWindow), activeIs(second)},
        {"maximise", run(WindowCommand::maximize), maximized(second, true)},
        {"restore leaves the maximised state", run(WindowCommand::restore), maximized(second, false)},
        {"full screen", run(WindowManagerAction::toggleFullScreen), fullScreen(second, true)},
        {"full screen again leaves it", run(WindowManagerAction::toggleFullScreen),
         fullScreen(second, false)},
        {"minimise", run(WindowManagerAction::minimizeWindow), [&] { return second.isIconic(); }},
        {"the next desktop", run(WindowManagerAction::nextWorkspace), onDesktop(1)},
        {"the last desktop", run(WindowManagerAction::nextWorkspace), onDesktop(2)},
        {"the last desktop is the end", run(WindowManagerAction::nextWorkspace), onDesktop(2)},
        {"the previous desktop", run(WindowManagerAction::previousWorkspace), onDesktop(1)},
        {"back on the first", run(WindowManagerAction::previousWorkspace), onDesktop(0)},
        {"close",
         [&] {
             // The window used so far has been minimised, so a window of the other app is given
             // the focus before the close.
             EXPECT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(other.id())}), 0);
             // xdotool is done once the window manager names the window active, which may come before
             // it moves the keyboard's focus there, and the focus is what the service closes.
             EXPECT_TRUE(XvfbDesktop::waitUntil(activeIs(other)));
             return manager.run(WindowManagerAction::closeWindow);
         },
         [&] { return !other.exists(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.perform(), carriedOut);
        // Waits for the effect before the next case, which starts from it. The command's own
        // success only says that the request was made.
        EXPECT_TRUE(XvfbDesktop::waitUntil(c.effect));
    }
    EXPECT_TRUE(first.exists()) << "only the focused window is closed";
    for (const DesktopView view :
         {DesktopView::appGrid, DesktopView::notifications, DesktopView::controlCenter,
          DesktopView::emojiPicker, DesktopView::overview, DesktopView::screenshot}) {
        EXPECT_EQ(manager.run(view), std::unexpected(WindowFailure::unsupported)) << int(view);
    }
    // The action picker marks what openbox refuses, and only that; showing the desktop depends on
    // the window manager and is never marked.
    for (const auto& [view, function] : test::viewFunctions) {
        if (view != DesktopView::desktop) {
            // Compares two truths, so it fails both ways: when a view is refused but not listed as
            // a gap, and when it is listed but carried out.
            EXPECT_EQ(manager.run(view) == std::unexpected(WindowFailure::unsupported),
                      DesktopGaps::lacks(DesktopKind::x11, function))
                << int(view);
        }
    }
}

// An app is its windows' class, as GNOME, KWin and sway take it: a second process of the editor is
// the editor too, two sandboxed apps that both number their process 2 in their own namespace are
// two apps, and a window without a class belongs to no app.
TEST(X11WindowService, AnAppIsItsWindowsClassWhateverItsProcesses) {
    // Four of the five windows claim process 2 and three share the class Editor, so grouping by
    // process and grouping by class give different results at each step below.
    const XvfbDesktop desktop(800, 600);
    TestWindow editor(desktop, {.instance = "editor", .className = "Editor", .pid = 2});
    TestWindow editorDialog(desktop, {.instance = "dialog", .className = "Editor", .pid = 2});
    TestWindow secondEditor(desktop, {.instance = "editor", .className = "Editor", .pid = 4410});
    TestWindow player(desktop, {.instance = "player", .className = "Player", .pid = 2});
    TestWindow nameless(desktop, {.instance = "", .className = "", .pid = 2});
    // A failed ASSERT in here leaves only the lambda, not the test. The ASSERT on waitUntil after
    // each call is what stops the test if the window did not get the focus.
    const auto activate = [&](const TestWindow& window) {
        ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(window.id())}), 0);
    };
    auto service = std::make_shared<X11WindowService>(desktop.display());
    const auto activeIs = [&](const TestWindow& window) {
        return [&] {
            const auto focused = service->focusedWindow();
            return focused && (*focused)->key().identity == window.id();
        };
    };

    activate(editor);
    ASSERT_TRUE(XvfbDesktop::waitUntil(activeIs(editor)));
    ASSERT_EQ(service->stepFrontmostAppWindow(true), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil(activeIs(editorDialog)));
    ASSERT_EQ(service->stepFrontmostAppWindow(true), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil(activeIs(secondEditor))) << "the second process's window is the app's";
    // The second process's window has the focus, yet all three windows of the class must go, the
    // two of process 2 among them.
    ASSERT_EQ(service->hideFrontmostApp(), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil(
        [&] { return editor.isIconic() && editorDialog.isIconic() && secondEditor.isIconic(); }));
    // The player has the same process number as the editor's first two windows, so hiding by
    // process would have taken it too.
    EXPECT_FALSE(player.isIconic());
    EXPECT_FALSE(nameless.isIconic());

    activate(nameless);
    ASSERT_TRUE(XvfbDesktop::waitUntil(activeIs(nameless)));
    ASSERT_EQ(service->hideFrontmostApp(), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return nameless.isIconic(); }));
    EXPECT_FALSE(player.isIconic()) << "a window without a class stands alone, whatever its process";

    activate(player);
    ASSERT_TRUE(XvfbDesktop::waitUntil(activeIs(player)));
    // The player is the one window of its class. The editor's windows and the nameless one stay,
    // though three of them share its process number.
    ASSERT_EQ(service->quitFrontmostApp(), carriedOut);
    EXPECT_TRUE(XvfbDesktop::waitUntil([&] { return !player.exists(); }));
    EXPECT_TRUE(editor.exists() && editorDialog.exists() && secondEditor.exists() && nameless.exists());
}

TEST(X11WindowService, NeverHidesOrQuitsTheApplicationItself) {
    const XvfbDesktop desktop(800, 600);
    TestWindow ours(desktop, {.instance = "k", .className = "Kestrune", .pid = 4200});
    ASSERT_EQ(desktop.run({"xdotool", "windowactivate", "--sync", std::to_string(ours.id())}), 0);
    // The second argument equals the window's process number, which makes the focused window the
    // application's own. Both commands are then refused, with a failure for each.
    X11WindowService service(desktop.display(), 4200);
    EXPECT_EQ(service.hideFrontmostApp(), std::unexpected(WindowFailure::cannotHide));
    EXPECT_EQ(service.quitFrontmostApp(), std::unexpected(WindowFailure::cannotQuit));
    // The test starts no X server under this name. The service can still be built, and the lookup
    // answers with a failure.
    EXPECT_TRUE(X11WindowService(":4245").focusedWindow().error() == WindowFailure::noFrontApp);
}

} // namespace
} // namespace kestrune
