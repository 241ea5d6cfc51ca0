/*
 * Checks the two steps that decide what an on-screen light simulation shows. The planner first
 * reduces the surface, the keyboard's snapshot, the draft and the hovered effect to one plan:
 * nothing, per-key colours, or an effect with its parameters. The clock then turns that plan and
 * the motion conditions into a running or still animation and sends out timed frames. The fixture
 * drives the clock with a manual executor that is also its time source, so frame counts and times
 * follow exactly from the advances in each test.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Surface = LightSimulationSurface;

constexpr std::uint64_t seed = LightSimulationPlanner::noiseSeed;

// The settings are written brightness, speed, colour, but the parameters take speed, colour,
// brightness. Settings of {5, 2, 1} for effect 2 therefore become 2, 2, 1, 5 and the seed.
LightSimulationPlan effect(int id, LightEffectSettings values, bool isPreview) {
    return LightSimulationPlan::effect({id, values.speed(), values.colorID(), values.brightness(), seed},
                                       isPreview);
}

TEST(LightSimulationPlanTests, ThePlanFollowsTheSurfaceTheKeyboardTheDraftAndTheHover) {
    const LightEffectSettings keyboardValues{5, 2, 1};
    const LightEffectSettings rememberedWave{8, 3, 4};
    const LightsSettings keyboard{2, keyboardValues};
    const KeyboardLightsState connected{LightsStatus::connected(), keyboard, {{6, rememberedWave}}};
    // Both disconnected snapshots still carry valid settings, so an empty plan for them can only
    // come from their status.
    const KeyboardLightsState away{LightsStatus::unavailable(), keyboard, {}};
    const KeyboardLightsState failed{LightsStatus::failed("x"), keyboard, {}};
    // Differs from the keyboard's settings in brightness alone, 3 against 5, which is already
    // enough to make the draft a preview.
    const LightsSettings dimmer{2, {3, 2, 1}};
    const LightsSettings perKeyDraft{21, keyboardValues};

    struct Case {
        const char* label;
        Surface surface;
        std::optional<KeyboardLightsState> snapshot;
        std::optional<LightsSettings> draft;
        std::optional<int> hovered;
        LightSimulationPlan plan;
    };
    // Only the effects tab looks at the draft and the hover. There a known hovered effect wins
    // over the draft, with its remembered values if it has some; hovering the draft's own effect
    // keeps the draft's values, and an unknown number such as 40 falls back to the draft. The
    // preview flag stays false only while the shown effect and values are those of the keyboard.
    const std::vector<Case> cases = {
        {"no snapshot", Surface::effectsTab, std::nullopt, keyboard, {}, LightSimulationPlan::none()},
        {"no draft", Surface::effectsTab, connected, std::nullopt, {}, LightSimulationPlan::none()},
        {"away", Surface::followingKeyboard, away, keyboard, {}, LightSimulationPlan::none()},
        {"failed", Surface::effectsTab, failed, keyboard, 3, LightSimulationPlan::none()},
        {"plain", Surface::plain, connected, keyboard, {}, LightSimulationPlan::none()},
        {"other tab", Surface::otherLightsTab, connected, dimmer, 3, LightSimulationPlan::none()},
        {"following", Surface::followingKeyboard, connected, dimmer, 3, effect(2, keyboardValues, false)},
        {"following per key",
         Surface::followingKeyboard,
         KeyboardLightsState{LightsStatus::connected(), perKeyDraft, {}},
         keyboard,
         {},
         LightSimulationPlan::perKey(false)},
        {"following unknown",
         Surface::followingKeyboard,
         KeyboardLightsState{LightsStatus::connected(), {30, keyboardValues}, {}},
         keyboard,
         {},
         LightSimulationPlan::none()},
        {"draft as keyboard", Surface::effectsTab, connected, keyboard, {}, effect(2, keyboardValues, false)},
        {"edited draft", Surface::effectsTab, connected, dimmer, {}, effect(2, {3, 2, 1}, true)},
        {"hovering the draft's effect", Surface::effectsTab, connected, dimmer, 2,
         effect(2, {3, 2, 1}, true)},
        {"hovering remembered", Surface::effectsTab, connected, keyboard, 6, effect(6, rememberedWave, true)},
        {"hovering unremembered", Surface::effectsTab, connected, keyboard, 3,
         effect(3, keyboardValues, true)},
        {"hovering off", Surface::effectsTab, connected, keyboard, 0, effect(0, keyboardValues, true)},
        {"hovering per key", Surface::effectsTab, connected, keyboard, 21, LightSimulationPlan::perKey(true)},
        {"hovering unknown", Surface::effectsTab, connected, dimmer, 40, effect(2, {3, 2, 1}, true)},
        {"per-key draft", Surface::effectsTab, connected, perKeyDraft, {}, LightSimulationPlan::perKey(true)},
        {"unknown draft",
         Surface::effectsTab,
         connected,
         LightsSettings{19, keyboardValues},
         {},
         LightSimulationPlan::none()},
        // Out-of-range numbers are played at the nearest the keyboard takes.
        {"clamped",
         Surface::effectsTab,
         connected,
         LightsSettings{2, {12, 7, -1}},
         {},
         effect(2, {9, 4, 0}, true)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightSimulationPlanner::plan(c.surface, c.snapshot, c.draft, c.hovered), c.plan) << c.label;
    }
    // The table builds its expectation through the helper; here the fields are read by name, which
    // pins down which number is which. Brightness 12 becomes 9, speed 7 becomes 4 and colour -1
    // becomes 0.
    const LightsSettings clamped{2, {12, 7, -1}};
    const LightSimulationPlan plan =
        LightSimulationPlanner::plan(Surface::effectsTab, connected, clamped, {});
    const LightEffectParameters* played = plan.parameters();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->speed, 4);
    EXPECT_EQ(played->colorID, 0);
    EXPECT_EQ(played->brightness, 9);
}

TEST(LightSimulationPlanTests, TheClockStandsStillUnlessAMovingEffectIsShownInAnActiveWindow) {
    const LightSimulationPlan rainbow = effect(3, {9, 2, 0}, false);
    // The default conditions let an effect move: no reduced motion, an active window and no fixed
    // time.
    const SimulationConditions moving{};
    struct Case {
        const char* label;
        LightSimulationPlan plan;
        // Written in the order reduced motion, window active, fixed time.
        SimulationConditions conditions;
        SimulationAnimation animation;
    };
    // A fixed time wins over reduced motion, as 1.6 shows, but an empty plan stays at 0 even with
    // a fixed time of 4. Otherwise the resting time depends on effect and speed: the rainbow rests
    // at 1.0 at speed 2 and at 1.0 / 2.3, about 0.43, at speed 4. Effects that don't move by
    // themselves stand still even when motion is allowed.
    const std::vector<Case> cases = {
        {"moving", rainbow, moving, SimulationAnimation::running(SimulationClock::frameInterval)},
        {"per key", LightSimulationPlan::perKey(true), moving, SimulationAnimation::still(0)},
        {"nothing", LightSimulationPlan::none(), {false, true, 4}, SimulationAnimation::still(0)},
        {"fixed time", rainbow, {true, true, 1.6}, SimulationAnimation::still(1.6)},
        {"reduced motion", rainbow, {true, true, std::nullopt}, SimulationAnimation::still(1.0)},
        {"reduced motion, fast",
         effect(3, {9, 4, 0}, false),
         {true, true, std::nullopt},
         SimulationAnimation::still(1.0 / 2.3)},
        {"inactive window",
         effect(18, {9, 0, 0}, false),
         {false, false, std::nullopt},
         SimulationAnimation::still(0.03 / 0.4)},
        {"off", effect(0, {9, 2, 0}, false), moving, SimulationAnimation::still(1.5)},
        {"steady", effect(1, {9, 2, 0}, true), moving, SimulationAnimation::still(1.5)},
        {"reactive", effect(12, {9, 2, 0}, false), moving, SimulationAnimation::still(0)},
        {"per key by number", effect(21, {9, 2, 0}, false), moving, SimulationAnimation::still(1.5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimulationClock::animation(c.plan, c.conditions), c.animation) << c.label;
    }
    // A still rainbow shows the same yellow whatever the speed.
    const auto stillLight = [](int speed) {
        const LightSimulationPlan plan = effect(3, {9, speed, 0}, false);
        // Reduced motion makes the animation still, which is why the still time can be read
        // without checking it.
        const double time = *SimulationClock::animation(plan, {true, true, std::nullopt}).stillTime();
        return *SimulationFrame{plan, time, {}}.light("r3-5");
    };
    EXPECT_EQ(stillLight(2).keyColor(), (KeyColor{255, 255, 0}));
    // The two speeds rest at different times, 1.0 and about 0.43, and the faster one has reached
    // the same colour by then.
    EXPECT_EQ(stillLight(4).keyColor(), stillLight(2).keyColor());
}

class SimulationClockTest : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    FixedMotionPreference motion;
    std::vector<SimulationFrame> frames;
    // Declared last because it is given the executor and the motion preference, and its callback
    // appends to the frames; all three must exist before it and outlive it.
    SimulationClock clock{mainLoop, mainLoop.clock(), motion,
                          [this](const SimulationFrame& frame) { frames.push_back(frame); }};

    static LightSimulationPlan wave(bool isPreview, int id = 6) { return effect(id, {9, 2, 0}, isPreview); }
    void play(const LightSimulationPlan& plan, std::optional<ContinuousClock::time_point> anchor = {}) {
        clock.play(plan, {}, anchor);
    }
    // Needs at least one frame, so call it only after the clock has been shown.
    double lastTime() const { return frames.back().time; }
};

TEST_F(SimulationClockTest, RunningFramesComeEveryTwentyFourthOfASecondOnlyWhileShown) {
    mainLoop.advance(10s);
    play(wave(false));
    EXPECT_TRUE(frames.empty());
    clock.show();
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_TRUE(clock.isRunning());
    // The clock appeared at its creation.
    EXPECT_DOUBLE_EQ(lastTime(), 10);
    mainLoop.advance(1s);
    // One frame came on showing and 24 more during the second.
    EXPECT_EQ(frames.size(), 25U);
    EXPECT_NEAR(lastTime(), 11, 1e-6);

    clock.setWindowActive(false);
    EXPECT_FALSE(clock.isRunning());
    // An inactive window gets a single still frame at the effect's resting time, which makes 26
    // frames, and then no more.
    EXPECT_DOUBLE_EQ(lastTime(), 1.0);
    mainLoop.advance(1s);
    EXPECT_EQ(frames.size(), 26U);
    clock.setWindowActive(true);
    EXPECT_TRUE(clock.isRunning());

    clock.hide();
    const std::size_t shown = frames.size();
    mainLoop.advance(1s);
    play(wave(false, 7));
    EXPECT_EQ(frames.size(), shown);
    // Hiding must also take the next frame off the executor, or a hidden clock would keep waking
    // the main loop.
    EXPECT_EQ(mainLoop.pendingCount(), 0U);

    // Reduced motion is read when the clock shows and when the window's activation changes.
    motion.setReducesMotion(true);
    clock.show();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_DOUBLE_EQ(lastTime(), 1.0);
    motion.setReducesMotion(false);
    // The window was already active, so this call changes nothing about it but still makes the
    // clock read the motion preference again.
    clock.setWindowActive(true);
    EXPECT_TRUE(clock.isRunning());

    clock.setFixedTime(1.6);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_DOUBLE_EQ(lastTime(), 1.6);
}

TEST_F(SimulationClockTest, PreviewsStartAtZeroAndTheKeyboardsEffectKeepsTheAnchorsPhase) {
    clock.show();
    mainLoop.advance(5s);
    // The anchor lies at 5 s. Playing at 7 s with it gives an effect time of 2.
    const ContinuousClock::time_point written = mainLoop.now();
    mainLoop.advance(2s);
    play(wave(false), written);
    EXPECT_NEAR(lastTime(), 2, 1e-9);

    play(wave(true));
    EXPECT_NEAR(lastTime(), 0, 1e-9);
    mainLoop.advance(1s);
    EXPECT_NEAR(lastTime(), 1, 1e-6);
    // Another previewed effect starts over; the same one with other values goes on.
    play(effect(6, {3, 2, 0}, true));
    EXPECT_NEAR(lastTime(), 1, 1e-6);
    play(wave(true, 7));
    EXPECT_NEAR(lastTime(), 0, 1e-9);
    mainLoop.advance(500ms);
    // Showing something else in between ends the preview, so the same effect 7 starts at zero
    // again instead of going on from 0.5.
    play(LightSimulationPlan::perKey(true));
    play(wave(true, 7));
    EXPECT_NEAR(lastTime(), 0, 1e-9);

    // The preview ends: back to the keyboard's phase, else to the clock's appearance.
    mainLoop.advance(1s);
    // It is now 9.5 s on the executor: 4.5 s after the anchor at 5 s, and 9.5 s after the clock
    // was created at 0.
    play(wave(false), written);
    EXPECT_NEAR(lastTime(), 4.5, 1e-6);
    play(wave(false));
    EXPECT_NEAR(lastTime(), 9.5, 1e-6);
}

} // namespace
} // namespace kestrune
