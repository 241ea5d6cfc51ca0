/*
 * Runs the knob, battery and dictation displays against a clock that moves only when a test
 * advances it, so each deadline can be checked one millisecond before and exactly on it. A timed
 * display passes through three states: shown at alpha 1, fading at alpha 0 but still on screen,
 * then off screen. A new show at any point must cancel the step that is waiting. The dictation
 * display has no timed hide and takes its text from a model.
 */
#include "HeadsUpTestValues.hpp"
#include "Kestrune/Floating/HeadsUpControllers.hpp"
#include "Kestrune/Floating/HeadsUpPanel.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"

#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace kestrune {
namespace {

using testing::knobMode;

using namespace std::chrono_literals;

const Rect screen{0, 0, 1440, 900};
const WorkingAreaSource onScreen = [] { return std::optional(screen); };

DictationState inPhase(DictationPhase phase) {
    DictationState state;
    state.phase = phase;
    return state;
}

// The defaults equal the state of a panel that was shown and removed, so one value covers both
// "never made" and "gone".
struct PanelState {
    bool onScreen = false;
    double alpha = 0;
    bool operator==(const PanelState&) const = default;
};

PanelState stateOf(const HeadsUpPanel* panel) {
    return panel == nullptr ? PanelState{} : PanelState{panel->isOnScreen(), panel->alpha()};
}

class HeadsUpDisplays : public ::testing::Test {
protected:
    // As a fixture member it outlives the controllers the tests create as locals, which schedule
    // their steps on it.
    ManualExecutor mainLoop;
};

TEST_F(HeadsUpDisplays, ASecondKnobChangeKeepsTheDisplayUpAFullSpanAfterIt) {
    KnobHUDController knob(mainLoop, onScreen);
    // Asks for the panel on each call, since it may be null before the first show.
    const auto panel = [&] { return stateOf(knob.presenter().panel()); };

    knob.show(knobMode(KnobFunctionKind::volume));
    EXPECT_EQ(panel(), (PanelState{true, 1}));
    mainLoop.advance(500ms);
    knob.show(knobMode(KnobFunctionKind::scrollVertical));
    // Now at 500 + 1099 = 1599 ms, well past the first show's deadline of 1100 ms.
    mainLoop.advance(1099ms);
    EXPECT_EQ(panel(), (PanelState{true, 1})) << "the first show's hide was not cancelled";
    mainLoop.advance(1ms);
    EXPECT_EQ(panel(), (PanelState{true, 0})) << "fading out, still on screen";
    mainLoop.advance(179ms);
    EXPECT_EQ(panel(), (PanelState{true, 0}));
    mainLoop.advance(1ms);
    EXPECT_EQ(panel(), (PanelState{false, 0}));
    EXPECT_EQ(mainLoop.pendingCount(), 0u);
}

TEST_F(HeadsUpDisplays, AChangeDuringTheFadeOutBringsTheDisplayBackAndCancelsItsRemoval) {
    KnobHUDController knob(mainLoop, onScreen);
    const auto panel = [&] { return stateOf(knob.presenter().panel()); };
    knob.show(knobMode(KnobFunctionKind::volume));
    // Halfway through the 180 ms between the start of the fade out and the removal, which is due
    // at 1280 ms.
    mainLoop.advance(1100ms + 90ms);
    ASSERT_EQ(panel(), (PanelState{true, 0}));

    knob.show(knobMode(KnobFunctionKind::brightness));
    EXPECT_EQ(panel(), (PanelState{true, 1}));
    mainLoop.advance(1099ms);
    EXPECT_EQ(panel(), (PanelState{true, 1})) << "the pending removal took the display away";
    EXPECT_EQ(qobject_cast<KnobHUDView*>(knob.presenter().panel()->content())->texts(),
              QStringList{QString::fromStdString(KnobFunction::of(KnobFunctionKind::brightness).title())});

    // After the removal the next show comes in from transparent again.
    mainLoop.advance(1s);
    ASSERT_EQ(panel(), (PanelState{false, 0}));
    knob.show(knobMode(KnobFunctionKind::volume));
    EXPECT_EQ(panel(), (PanelState{true, 1}));
    // alpha() is already 1 as the target, while the window's real opacity has yet to be animated
    // there.
    EXPECT_DOUBLE_EQ(knob.presenter().panel()->windowOpacity(), 0) << "the fade in starts from transparent";
}

TEST_F(HeadsUpDisplays, TheBatteryDisplayStaysThreeSecondsHigherUpTheScreen) {
    BatteryHUDController battery(mainLoop, onScreen);
    KnobHUDController knob(mainLoop, onScreen);
    battery.show(BatteryReading{.percent = 7, .isCharging = false});
    knob.show(knobMode(KnobFunctionKind::volume));
    // Taken only after show(), which makes the panel; the panel object stays valid after it leaves
    // the screen.
    const HeadsUpPanel& batteryPanel = *battery.presenter().panel();
    const HeadsUpPanel& knobPanel = *knob.presenter().panel();

    EXPECT_LT(batteryPanel.geometry().bottom(), knobPanel.geometry().bottom());
    // QRectF keeps the true middle: a 304 wide card at x 568 gives 720, where QRect's inclusive
    // right edge would give 719.
    EXPECT_EQ(QRectF(batteryPanel.geometry()).center().x(), 720);
    // 3000 ms up plus 180 ms of fading.
    mainLoop.advance(3180ms);
    EXPECT_EQ(stateOf(&batteryPanel), (PanelState{false, 0}));
}

TEST_F(HeadsUpDisplays, TheDictationDisplayFollowsItsModelAndGoesOnlyWhenHidden) {
    DictationHUDModel model;
    const Rect pointerScreen{1440, -200, 1920, 1152};
    DictationHUDController dictation(model, mainLoop, [&] { return std::optional(pointerScreen); });

    // Hiding what was never shown changes and schedules nothing.
    dictation.hide();
    EXPECT_EQ(dictation.panel(), nullptr);
    EXPECT_EQ(mainLoop.pendingCount(), 0u);

    model.update(inPhase(DictationPhase::listening()));
    dictation.show();
    const HeadsUpPanel& panel = *dictation.panel();
    EXPECT_EQ(stateOf(&panel), (PanelState{true, 1}));
    EXPECT_EQ(panel.geometry(), QRect(1440 + 960 - 226, -216, 452, 340));
    const auto* view = qobject_cast<DictationHUDView*>(panel.content());
    EXPECT_EQ(view->shownLines().front(),
              QString::fromStdString(inPhase(DictationPhase::listening()).title()));
    // No second show() is needed: the view already on screen changes its lines as the model does.
    model.update(inPhase(DictationPhase::finalizing()));
    EXPECT_EQ(view->shownLines(),
              QStringList{QString::fromStdString(inPhase(DictationPhase::finalizing()).title())});

    // A new state while the removal waits keeps the display up.
    dictation.hide();
    EXPECT_EQ(stateOf(&panel), (PanelState{true, 0}));
    mainLoop.advance(100ms);
    dictation.show();
    // Passes the cancelled removal, due 160 ms after hide().
    mainLoop.advance(1s);
    EXPECT_EQ(stateOf(&panel), (PanelState{true, 1}));

    dictation.hide();
    mainLoop.advance(159ms);
    EXPECT_TRUE(panel.isOnScreen());
    mainLoop.advance(1ms);
    EXPECT_FALSE(panel.isOnScreen());
    dictation.hide();
    EXPECT_EQ(mainLoop.pendingCount(), 0u);
}

TEST_F(HeadsUpDisplays, APendingStepAfterItsControllerIsGoneDoesNothing) {
    {
        KnobHUDController knob(mainLoop, onScreen);
        knob.show(knobMode(KnobFunctionKind::volume));
        // Declared before its controller, so it is destroyed after it.
        DictationHUDModel model;
        DictationHUDController dictation(model, mainLoop, onScreen);
        dictation.show();
        dictation.hide();
    }
    // Runs past both waiting steps, the knob's hide at 1100 ms and the dictation removal at 160
    // ms; the test passes if neither touches its destroyed controller.
    mainLoop.advance(5s);
}

} // namespace
} // namespace kestrune
