/*
 * Checks the simulated keyboard lights on two levels. The lower one asks the simulator for an
 * effect's light at one key and time and compares it with a table of frozen numbers and a few
 * properties of the formulas. The upper one builds frames from a plan, a time and the colours of
 * single keys, and checks how they choose a light for each placement and apply speed and
 * brightness to it. Noise takes its seed from the planner's constant, so the same input gives the
 * same light in each run.
 */
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Simulation/LightEffectSimulator.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationFrame.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// The key must have a point in the layout's geometry, as the lookup is dereferenced unchecked.
// Time is passed on as it is: speed is applied by the frame, not at this level.
EffectFrame effectFrameAt(LightKey key, double time, int colorID) {
    return {.point = *SimulationGeometry::r38().point(key),
            .time = time,
            .colorID = colorID,
            .seed = LightSimulationPlanner::noiseSeed};
}

// The table's numbers carry about twelve significant digits, so exact equality would fail on
// rounding alone; 1e-9 leaves room for that and still notices a changed formula.
void expectLight(const SimulatedLight& actual, const SimulatedLight& expected, const std::string& label) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9) << label;
    EXPECT_NEAR(actual.green, expected.green, 1e-9) << label;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9) << label;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9) << label;
}

// Worked out once from the formulas by a separate calculation and checked by hand; frozen since.
TEST(LightEffectSimulatorTests, EveryEffectGivesItsFormulasLightAtSampleKeysAndTimes) {
    struct Case {
        int effectID;
        LightKey key;
        double time;
        int colorID;
        SimulatedLight light;
    };
    // Three samples for each effect from 0 to 18. The channels are already multiplied by the
    // level, which is repeated as alpha: colour 2 is 0.14, 0.3, 1 in effect 1, and effect 2 dims
    // it at G to the level 0.27300475013, so red becomes 0.14 × 0.27300475013 = 0.0382206650182.
    // Effects with colours of their own, such as 3, give other hues for the same colour number.
    const std::vector<Case> cases = {
        {0, LightKey::g, 0.7, 2, {0, 0, 0, 0}},
        {0, LightKey::rightArrow, 3.3, 7, {0, 0, 0, 0}},
        {0, LightKey::esc, 5.9, 4, {0, 0, 0, 0}},
        {1, LightKey::g, 0.7, 2, {0.14, 0.3, 1, 1}},
        {1, LightKey::rightArrow, 3.3, 7, {1, 0, 0.1875, 1}},
        {1, LightKey::esc, 5.9, 4, {1, 0.1, 0.9, 1}},
        {2, LightKey::g, 0.7, 2, {0.0382206650182, 0.0819014250391, 0.27300475013, 0.27300475013}},
        {2, LightKey::rightArrow, 3.3, 7, {0.232329247162, 0, 0.27300475013, 0.27300475013}},
        {2, LightKey::esc, 5.9, 4, {0.993844170298, 0.0993844170298, 0.894459753268, 0.993844170298}},
        {3, LightKey::g, 0.7, 2, {1, 0.7, 0, 1}},
        {3, LightKey::rightArrow, 3.3, 7, {0, 0.7, 1, 1}},
        {3, LightKey::esc, 5.9, 4, {1, 0, 0.1, 1}},
        {4, LightKey::g, 0.7, 2, {0.0864430439291, 0.185235094134, 0.617450313779, 0.617450313779}},
        {4, LightKey::rightArrow, 3.3, 7, {0, 0.0908444719375, 0.277631787706, 0.277631787706}},
        {4, LightKey::esc, 5.9, 4, {0.00157344922055, 0.000157344922055, 0.00141610429849, 0.00157344922055}},
        {5, LightKey::g, 0.7, 2, {0.00104553424665, 0.00224043052853, 0.00746810176177, 0.00746810176177}},
        {5, LightKey::rightArrow, 3.3, 7, {0, 0.315608111196, 0.701382711599, 0.701382711599}},
        {5, LightKey::esc, 5.9, 4, {0.353301366315, 0.0353301366315, 0.317971229684, 0.353301366315}},
        {6, LightKey::g, 0.7, 2, {0.0634084573392, 0.135875265727, 0.452917552423, 0.452917552423}},
        {6, LightKey::rightArrow, 3.3, 7, {0.33275, 1, 0, 1}},
        {6, LightKey::esc, 5.9, 4, {0.581491096119, 0.0581491096119, 0.523341986507, 0.581491096119}},
        {7, LightKey::g, 0.7, 2, {0.0512081744767, 0.10973180245, 0.365772674834, 0.365772674834}},
        {7, LightKey::rightArrow, 3.3, 7, {0, 0.0137159857828, 0.00259051533001, 0.0137159857828}},
        {7,
         LightKey::esc,
         5.9,
         4,
         {2.28722687759e-13, 2.28722687759e-14, 2.05850418983e-13, 2.28722687759e-13}},
        {8, LightKey::g, 0.7, 2, {0.0056, 0.012, 0.04, 0.04}},
        {8, LightKey::rightArrow, 3.3, 7, {0.04, 0, 0, 0.04}},
        {8, LightKey::esc, 5.9, 4, {0.0572951382665, 0.00572951382665, 0.0515656244398, 0.0572951382665}},
        {9, LightKey::g, 0.7, 2, {0.000274504482735, 0.000588223891576, 0.00196074630525, 0.00196074630525}},
        {9, LightKey::rightArrow, 3.3, 7, {0.385608447779, 0, 0.513584564959, 0.513584564959}},
        {9, LightKey::esc, 5.9, 4, {0.373795268427, 0.0373795268427, 0.336415741585, 0.373795268427}},
        {10, LightKey::g, 0.7, 2, {0, 0, 0, 0}},
        {10, LightKey::rightArrow, 3.3, 7, {0.822222222222, 0.630247191011, 0, 0.822222222222}},
        {10, LightKey::esc, 5.9, 4, {0, 0, 0, 0}},
        {11, LightKey::g, 0.7, 2, {0.0523680343014, 0.11221721636, 0.374057387867, 0.374057387867}},
        {11, LightKey::rightArrow, 3.3, 7, {0.100498358357, 0.0930866044286, 0, 0.100498358357}},
        {11, LightKey::esc, 5.9, 4, {0.100000450156, 0.0100000450156, 0.0900004051407, 0.100000450156}},
        {12, LightKey::g, 0.7, 2, {0.042, 0.09, 0.3, 0.3}},
        {12, LightKey::rightArrow, 3.3, 7, {0.3, 0, 0.05625, 0.3}},
        {12, LightKey::esc, 5.9, 4, {0.3, 0.03, 0.27, 0.3}},
        {13, LightKey::g, 0.7, 2, {0.00758866298205, 0.0162614206758, 0.054204735586, 0.054204735586}},
        {13, LightKey::rightArrow, 3.3, 7, {0.655818638959, 0, 0.118047355013, 0.655818638959}},
        {13, LightKey::esc, 5.9, 4, {0.354742917815, 0.0354742917815, 0.319268626033, 0.354742917815}},
        {14, LightKey::g, 0.7, 2, {0, 0, 0, 0}},
        {14, LightKey::rightArrow, 3.3, 7, {0.387018434413, 0, 0.176480406092, 0.387018434413}},
        {14, LightKey::esc, 5.9, 4, {0, 0, 0, 0}},
        {15, LightKey::g, 0.7, 2, {0, 0.475410740268, 1, 1}},
        {15, LightKey::rightArrow, 3.3, 7, {0.278662105499, 0, 1, 1}},
        {15, LightKey::esc, 5.9, 4, {0.398662105499, 0, 1, 1}},
        {16, LightKey::g, 0.7, 2, {0.05184, 0.12, 0, 0.12}},
        {16, LightKey::rightArrow, 3.3, 7, {0.644565628734, 0, 0.905288804402, 0.905288804402}},
        {16, LightKey::esc, 5.9, 4, {0.215027616745, 0.368197973878, 0, 0.368197973878}},
        {17, LightKey::g, 0.7, 2, {0.905855706399, 0.823257428809, 0, 0.905855706399}},
        {17, LightKey::rightArrow, 3.3, 7, {0, 0, 0, 0}},
        {17, LightKey::esc, 5.9, 4, {0.255063832169, 0, 0.330740103696, 0.330740103696}},
        {18, LightKey::g, 0.7, 2, {0.0084, 0.018, 0.06, 0.06}},
        {18, LightKey::rightArrow, 3.3, 7, {0.06, 0.0191197263299, 0, 0.06}},
        {18, LightKey::esc, 5.9, 4, {0.06, 0.006, 0.054, 0.06}},
    };
    for (const Case& c : cases) {
        const auto light =
            LightEffectSimulator::unscaledLight(c.effectID, effectFrameAt(c.key, c.time, c.colorID));
        // Ends the test before an empty result is dereferenced in the next line.
        ASSERT_TRUE(light) << c.effectID;
        expectLight(*light, c.light,
                    "effect " + std::to_string(c.effectID) + " at " + std::string(rawValue(c.key)));
    }
    // Numbers outside 0 to 18 have no formula and give no light at all, unlike effect 0, which
    // gives a light whose four values are zero.
    for (const int unknown : {-1, 19, 20, 21}) {
        EXPECT_FALSE(LightEffectSimulator::unscaledLight(unknown, effectFrameAt(LightKey::g, 1, 0)))
            << unknown;
    }
}

TEST(LightEffectSimulatorTests, PointsOfDetailOfTheFormulas) {
    // The steady effect with the random colour is a still rainbow: red at the left edge, green a
    // third of the way across.
    const auto steadyAt = [](LightKey key) {
        return *LightEffectSimulator::unscaledLight(1, effectFrameAt(key, 0, 7));
    };
    EXPECT_GT(steadyAt(LightKey::esc).red, 0.9);
    EXPECT_LT(steadyAt(LightKey::esc).green, 0.2);
    EXPECT_GT(steadyAt(LightKey::digit5).green, 0.9);
    EXPECT_LT(steadyAt(LightKey::digit5).red, 0.3);
    // The snake starts on the first key of its path alone.
    for (const LightKey key : allCases<LightKey>()) {
        // At time 0 the comparison can be exact: the key is either fully lit or fully dark.
        const SimulatedLight light = *LightEffectSimulator::unscaledLight(10, effectFrameAt(key, 0, 2));
        EXPECT_EQ(light.alpha, key == LightKey::esc ? 1 : 0) << rawValue(key);
    }
    // The rainbow comes round every six formula seconds.
    expectLight(*LightEffectSimulator::unscaledLight(3, effectFrameAt(LightKey::g, 6, 0)),
                *LightEffectSimulator::unscaledLight(3, effectFrameAt(LightKey::g, 0, 0)), "rainbow");
    // Keys that are no star glow faintly in red under the random colour.
    int faint = 0;
    for (const LightKey key : allCases<LightKey>()) {
        const SimulatedLight light = *LightEffectSimulator::unscaledLight(8, effectFrameAt(key, 0.3, 7));
        // Compares exactly with pure red at level 0.04, the same light as in the table's right
        // arrow row for effect 8.
        if (light == SimulatedLight(SimulationColor{1, 0, 0}, 0.04)) {
            ++faint;
        }
    }
    // Which keys are stars depends on the noise, so only a lower bound is asked for and not an
    // exact number.
    EXPECT_GT(faint, 20);
    // Times far beyond any integer step still give a light.
    for (int effect = 0; effect <= 18; ++effect) {
        // Converting a double that is too large for the integer type is undefined in C++, so a
        // formula that counts whole steps must deal with such times first. Both signs are tried,
        // and the level has to stay between 0 and 1.
        for (const double time : {1e300, -1e300}) {
            const SimulatedLight light =
                *LightEffectSimulator::unscaledLight(effect, effectFrameAt(LightKey::g, time, 7));
            EXPECT_GE(light.alpha, 0) << effect;
            EXPECT_LE(light.alpha, 1) << effect;
        }
    }
    EXPECT_EQ(LightEffectSimulator::stillMoment(18), 0.03);
    EXPECT_EQ(LightEffectSimulator::stillMoment(12), 0);
    EXPECT_EQ(LightEffectSimulator::stillMoment(9), 1.5);
}

// With the defaults a plan plays at the effect's own pace and at full brightness, so its light
// equals the unscaled one. The plan's settings take the colour before the brightness, the reverse
// of the parameters here, and since these are all integers a mix-up would compile.
LightSimulationPlan effectPlan(int effectID, int speed = 2, int brightness = 9, int colorID = 2) {
    return LightSimulationPlan::effect(
        {effectID, speed, colorID, brightness, LightSimulationPlanner::noiseSeed}, false);
}

TEST(LightEffectSimulatorTests, AFrameLightsEachPlacementByItsPlan) {
    // One frame for each sort of plan: no lights, colours for single keys, and an effect. The knob
    // and an unknown placement have no light under any of them.
    const SimulationFrame nothing{LightSimulationPlan::none(), 1, {}};
    const SimulationFrame perKey{LightSimulationPlan::perKey(false), 1, {{"f1", KeyColor{255, 0, 51}}}};
    const SimulationFrame breathing{effectPlan(2), 1.3, {}};
    for (const SimulationFrame& frame : {nothing, perKey, breathing}) {
        EXPECT_EQ(frame.light("knob"), std::nullopt);
        EXPECT_EQ(frame.light("nowhere"), std::nullopt);
    }
    // No value and a dark light are different answers. Without a plan a key has no light to show,
    // while a key left out of the colour map is a light that is switched off.
    EXPECT_EQ(nothing.light("f1"), std::nullopt);
    // The channels are divided by 255, so blue 51 becomes 0.2; a coloured key has the full level
    // 1.
    EXPECT_EQ(perKey.light("f1"), SimulatedLight(1, 0, 0.2, 1));
    EXPECT_EQ(perKey.light("f2"), SimulatedLight());
    // The placement r3-5 is the G key. The comparison can be exact because speed 2 and brightness
    // 9 leave time and light unchanged.
    EXPECT_EQ(breathing.light("r3-5"),
              LightEffectSimulator::unscaledLight(2, effectFrameAt(LightKey::g, 1.3, 2)));
    // Where the simulator has no formula, the frame turns the missing result into a dark light, so
    // the key is drawn as switched off.
    for (const int effect : {21, 19, 20, 22}) {
        EXPECT_EQ((SimulationFrame{effectPlan(effect), 1, {}}.light("f1")), SimulatedLight()) << effect;
    }

    // All placements at once agree with one at a time.
    const std::vector<KeyPlacement>& placements = KeyboardLayout::r38().placements();
    // The vector is reused: every entry is written, none left from the frame before.
    std::vector<std::optional<SimulatedLight>> lights(placements.size(), SimulatedLight(1, 1, 1, 1));
    // The order matters: the frame without a plan comes after one with lights, so it must
    // overwrite each entry with no value instead of skipping it.
    for (const SimulationFrame& frame : {perKey, nothing, breathing}) {
        frame.placementLights(lights);
        // Checked before the loop, which indexes the lights by the position of the placement in
        // the layout.
        ASSERT_EQ(lights.size(), placements.size());
        for (std::size_t index = 0; index < placements.size(); ++index) {
            EXPECT_EQ(lights[index], frame.light(placements[index].id)) << placements[index].id;
        }
    }
}

TEST(LightEffectSimulatorTests, SpeedScalesTimeAndBrightnessScalesTheLight) {
    const auto light = [](const LightSimulationPlan& plan, double time) {
        return *SimulationFrame{plan, time, {}}.light("r3-5");
    };
    // The yardstick for the lines below: effect 4 at speed 2, where 2.3 seconds of playing are 2.3
    // seconds in the formula.
    const SimulatedLight atOwnPace = light(effectPlan(4, 2), 2.3);
    // Speed 4 multiplies time by 2.3, so one second reaches the same moment. Speed 0 multiplies by
    // 0.4, so it takes 2.3 / 0.4 = 5.75 seconds; the division may round, hence the comparison with
    // a tolerance.
    expectLight(light(effectPlan(4, 4), 1.0), atOwnPace, "speed 4 plays 2.3 times as fast");
    expectLight(light(effectPlan(4, 0), 2.3 / 0.4), atOwnPace, "speed 0 plays 0.4 times as fast");
    // Brightness is a share of 9, so 3 gives a third of the light in each channel and in alpha.
    // Values above 9 count as 9, which is why 12 matches the yardstick exactly.
    expectLight(light(effectPlan(4, 2, 3), 2.3), atOwnPace.scaled(3.0 / 9), "brightness 3");
    EXPECT_EQ(light(effectPlan(4, 2, 12), 2.3), atOwnPace);
    // At brightness 0 the light still exists with level 0, but it converts to no key colour
    // instead of to black.
    EXPECT_EQ(light(effectPlan(4, 2, 0), 2.3).keyColor(), std::nullopt);
    EXPECT_EQ(light(effectPlan(4, 2, 0), 2.3).alpha, 0);
    // A frame treats a time before the start as time 0.
    EXPECT_EQ(light(effectPlan(4), -5), light(effectPlan(4), 0));
    // Equal plans and times give equal frames.
    std::vector<std::optional<SimulatedLight>> first, second;
    // The frames are separate objects filling separate vectors, so equality here means that a
    // frame depends on its plan and time and not on one drawn earlier.
    SimulationFrame({effectPlan(7), 4.2, {}}).placementLights(first);
    SimulationFrame({effectPlan(7), 4.2, {}}).placementLights(second);
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace kestrune
