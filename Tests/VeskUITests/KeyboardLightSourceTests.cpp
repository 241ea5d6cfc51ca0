/*
 * Runs a KeyboardLightSource on an AppStore whose services stand in for a lit keyboard. Changes to
 * the configuration, the open tab or the hovered effect reach the source through
 * store.keyLights(). Its clock then holds the matching plan and hands frames to a callback, which
 * collects them in `frames`. Time comes from the manual loop's clock, so a test advances it by
 * hand and can compare frame times.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "Support/VeskUIModels/BareServices.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Views/KeyboardLightSource.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// A connected keyboard that shows `keyboard` and takes every write.
class LitKeyboardServices final : public BareServices {
public:
    using BareServices::BareServices;

    KeyboardLightsState keyboard{LightsStatus::connected(), {6, {9, 2, 1}}, {}};
    int reads = 0;

    // Counts the reads, so a test can tell whether the keyboard was asked at all. The answer goes
    // through the main loop, so it arrives once the loop runs.
    void keyboardLightsState(Completion<KeyboardLightsState> done) override {
        ++reads;
        completeOnMainLoop(std::move(done), keyboard);
    }
    void applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) override {
        keyboard = keyboard.applying(settings);
        completeOnMainLoop(std::move(done), keyboard);
    }
};

// The order of the members matters, as each is built from those above it. `source` comes last, so
// `frames`, which its callback fills, is built before it and destroyed after it.
class KeyboardLightSourceTest : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    LitKeyboardServices services{mainLoop};
    SystemKeyColorFollowClock keyClock{mainLoop, mainLoop.clock()};
    ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    SequenceUuidGenerator ids{100};
    AppRuntime runtime{Configuration::factory(ids), services, keyClock, calendar};
    AppStore store{runtime, services, ids, InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar}};
    std::vector<SimulationFrame> frames;
    KeyboardLightSource source{store.keyLights(),
                               [this](const SimulationFrame& frame) { frames.push_back(frame); }};

    void followTheKeyboard() {
        store.configuration.modify(
            [](Configuration& configuration) { configuration.appearance.keyboardFollowsLights = true; });
        // Without this the keyboard's answer would still be waiting in the loop, and the plan
        // would not yet show its settings.
        mainLoop.runUntilIdle();
    }
};

TEST_F(KeyboardLightSourceTest, TheDrawingThatFollowsTheKeyboardReadsItAndPlaysItsEffect) {
    source.clock().show();
    EXPECT_EQ(frames.back().plan, LightSimulationPlan::none());
    EXPECT_EQ(services.reads, 0);

    followTheKeyboard();
    EXPECT_EQ(services.reads, 1);
    // The keyboard's settings {6, {9, 2, 1}} come back in the plan as 6, 2, 1, 9: the first inner
    // value moves behind the other two.
    const LightSimulationPlan wave =
        LightSimulationPlan::effect({6, 2, 1, 9, LightSimulationPlanner::noiseSeed}, false);
    EXPECT_EQ(source.clock().plan(), wave);
    EXPECT_TRUE(source.clock().isRunning());
    mainLoop.advance(1s);
    EXPECT_EQ(frames.back().plan, wave);
    EXPECT_NEAR(frames.back().time, 1, 1e-6);

    // On the effects tab the pointer over another effect previews it.
    store.keyboardView.set(KeyboardView::lights);
    store.lightsSection.set(LightsSection::effects);
    EXPECT_FALSE(source.clock().plan().isPreview());
    store.lights().setHovered(3, true);
    EXPECT_TRUE(source.clock().plan().isPreview());
    // A preview starts from its own beginning, although the wave had already played for a second.
    EXPECT_EQ(frames.back().time, 0);
    store.lights().setHovered(3, false);
    EXPECT_EQ(source.clock().plan(), wave);
    // The themes tab shows what the keyboard shows until a key has a colour of its own, then the
    // keys' colours alone: never a board of unlit keys over a lit keyboard.
    store.lightsSection.set(LightsSection::themes);
    EXPECT_EQ(source.clock().plan(), wave);
    // The keyboard itself still reports effect 6; one coloured key in the profile is enough to end
    // the wave in the drawing and stop the clock.
    store.configuration.modify([](Configuration& configuration) {
        configuration.profiles.front().keyColors[KeyControl::f1] = KeyColor{255, 0, 0};
    });
    EXPECT_EQ(source.clock().plan(), LightSimulationPlan::none());
    EXPECT_FALSE(source.clock().isRunning());
}

TEST_F(KeyboardLightSourceTest, TheKeysOwnColoursAreTheSelectedProfilesOnEachLitPlacement) {
    // Has to be set before followTheKeyboard(), which is when the settings are read.
    services.keyboard.settings = {21, {9, 2, 0}};
    store.configuration.modify([](Configuration& configuration) {
        configuration.profiles.front().keyColors[KeyControl::f1] = KeyColor{255, 0, 0};
        configuration.profiles.front().boardColors[LightKey::q] = KeyColor{0, 0, 255};
    });
    followTheKeyboard();
    source.clock().show();
    EXPECT_EQ(frames.back().plan, LightSimulationPlan::perKey(false));
    // Colours are filed under placement ids: LightKey::q becomes "r2-1", the item after Tab in its
    // row. Keys without a colour are left out, and light() gives a default SimulatedLight for
    // them, as for "r2-2" below.
    EXPECT_EQ(frames.back().perKeyColors,
              (PlacementColors{{"f1", KeyColor{255, 0, 0}}, {"r2-1", KeyColor{0, 0, 255}}}));
    EXPECT_EQ(frames.back().light("r2-1"), SimulatedLight(0, 0, 1, 1));
    EXPECT_EQ(frames.back().light("r2-2"), SimulatedLight());

    const LightSimulationPlan effect = LightSimulationPlan::effect({6, 2, 1, 9, 0}, false);
    // The profile still has its two colours here; it is the effect plan that leaves them out.
    EXPECT_TRUE(KeyboardLightDrawing::perKeyColors(store.keyLights(), KeyboardLayout::r38(), effect).empty());
}

} // namespace
} // namespace kestrune
