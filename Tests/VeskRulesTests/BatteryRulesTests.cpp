/*
 * Tests the rules that turn battery readings into alert levels, symbols, texts and the status kept
 * after a failed read. Time-dependent rules take the current time as an argument, so the tests
 * measure ages against one fixed instant. LowBatteryAlertGate adds memory: an evaluation returns
 * the gate to use for the next reading.
 */
#include "VeskRules/Battery/BatteryRules.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using Level = BatteryAlertLevel;

const std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 1000h;

BatteryReading reading(std::int64_t percent, std::optional<bool> charging = false,
                       std::chrono::seconds age = 0s) {
    return BatteryReading{percent, charging, now - age};
}

TEST(BatteryRulesTests, LowAndCriticalLevels) {
    struct Case {
        BatteryReading reading;
        bool isLow;
        std::optional<Level> level;
    };
    // A reading is low at 20 or less and critical at 10 or less, unless it is known to be
    // charging; an unknown charging state counts as not charging. Staleness removes the alert
    // level but not isLow: at 1500 s the level holds, at 1501 s it is gone.
    const Case cases[] = {
        {reading(20), true, Level::low},
        {reading(21), false, std::nullopt},
        {reading(11), true, Level::low},
        {reading(10), true, Level::critical},
        {reading(0), true, Level::critical},
        {reading(-5), true, Level::critical},
        {reading(5, true), false, std::nullopt},
        {reading(5, std::nullopt), true, Level::critical},
        {reading(15, false, 1500s), true, Level::low},
        {reading(15, false, 1501s), true, std::nullopt},
        {reading(15, false, -60s), true, Level::low}, // read "in the future": a negative age
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading.percent);
        EXPECT_EQ(BatteryRules::isLow(c.reading), c.isLow);
        EXPECT_EQ(BatteryRules::alertLevel(c.reading, now), c.level);
    }
    EXPECT_FALSE(BatteryRules::isStale(reading(15, false, 1500s), now));
    EXPECT_TRUE(BatteryRules::isStale(reading(15, false, 1501s), now));
}

TEST(BatteryRulesTests, SymbolsAndTexts) {
    struct Case {
        std::int64_t percent;
        std::optional<bool> charging;
        std::string_view symbol;
    };
    // Levels round to the nearest quarter: 88 / 25 = 3.52 gives 100, 87 / 25 = 3.48 gives 75.
    // Known charging picks the bolt symbol even at 5 percent.
    const Case cases[] = {
        {100, false, "battery.100"}, {88, false, "battery.100"},    {87, false, "battery.75"},
        {63, false, "battery.75"},   {62, false, "battery.50"},     {38, false, "battery.50"},
        {37, false, "battery.25"},   {13, false, "battery.25"},     {12, std::nullopt, "battery.0"},
        {-3, false, "battery.0"},    {5, true, "battery.100.bolt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BatteryRules::symbolName(c.percent, c.charging), c.symbol) << c.percent;
    }
    EXPECT_EQ(BatteryRules::percentText(100), "100%");
    EXPECT_EQ(BatteryRules::percentText(7), "7%");
    EXPECT_EQ(BatteryRules::percentText(-4), "-4%");
}

TEST(BatteryRulesTests, FailedReadKeepsAFreshReadingOnly) {
    // Ten minutes is 600 s, within the 1500 s limit, so the old reading survives; thirty minutes
    // is 1800 s and is dropped.
    const auto recent = KeyboardBatteryStatus::reading(reading(50, false, 10min));
    EXPECT_EQ(BatteryRules::statusAfterFailedRead(recent, now), recent);
    EXPECT_EQ(
        BatteryRules::statusAfterFailedRead(KeyboardBatteryStatus::reading(reading(50, false, 30min)), now),
        KeyboardBatteryStatus::noReading());
    EXPECT_EQ(BatteryRules::statusAfterFailedRead(KeyboardBatteryStatus::noReading(), now),
              KeyboardBatteryStatus::noReading());
    EXPECT_EQ(KeyboardBatteryStatus::noReading().reading(), std::nullopt);
}

TEST(BatteryRulesTests, GateWarnsOncePerDischarge) {
    struct Step {
        BatteryReading reading;
        bool alerts;
        bool armedAfter;
    };
    // The gate fires at 20 or less and disarms itself, then stays silent until a reading reaches
    // 30 or is known to be charging. That gap stops a level hovering near 20 from alerting again
    // and again: 25 and 29 do not rearm it. The charging reading of 10 rearms without alerting, so
    // the next 10 alerts; an unknown charging state does not rearm.
    const std::vector<Step> steps = {
        {reading(25), false, true},
        {reading(19), true, false},
        {reading(15), false, false},
        {reading(25), false, false},
        {reading(30), false, true},
        {reading(20), true, false},
        {reading(10, true), false, true},
        {reading(10), true, false},
        {reading(5, std::nullopt), false, false},
        {reading(29), false, false},
    };
    LowBatteryAlertGate gate;
    EXPECT_TRUE(gate.isArmed);
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(index);
        const LowBatteryAlertGate::Evaluation evaluation = gate.evaluating(steps[index].reading);
        EXPECT_EQ(evaluation.shouldAlert, steps[index].alerts);
        EXPECT_EQ(evaluation.gate.isArmed, steps[index].armedAfter);
        gate = evaluation.gate;
    }
}

} // namespace
} // namespace kestrune
