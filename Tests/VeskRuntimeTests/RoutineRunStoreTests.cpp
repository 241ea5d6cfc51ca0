/*
 * Checks which writes to a RoutineRunStore reach its observers. finish() sets the last report;
 * setRunning() sets the running routine and, when another one starts, clears that report. Writing
 * a value already held notifies nobody.
 */
#include "Platform/Values/Observable.hpp"
#include "SavingServices.hpp"
#include "VeskRuntime/RoutineRunStore.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

RoutineReport succeeded(std::string name) {
    RoutineReport report;
    report.routineID = Uuid::random();
    report.routineName = std::move(name);
    report.outcomes = {RoutineStepOutcome{"Step", RoutineStepStatus::succeeded, "", std::nullopt}};
    return report;
}

TEST(RoutineRunStoreTests, ANewRunDropsTheLastReportAndEqualWritesAreSilent) {
    SavingServices services;
    RoutineRunStore runs(services);
    int running = 0;
    int reports = 0;
    const Subscription a = runs.runningRoutineID.observe([&](const auto&) { ++running; });
    const Subscription b = runs.lastReport.observe([&](const auto&) { ++reports; });

    const RoutineReport report = succeeded("First");
    runs.finish(report);
    runs.finish(report);
    runs.setRunning(std::nullopt);
    EXPECT_EQ(runs.lastReport.value(), report);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(running, 0);

    // Another routine starting clears the report of the first.
    const Uuid second = Uuid::random();
    // Starting it changes both observables: running goes from 0 to 1, and reports from 1 to 2 as
    // the report becomes empty. The repeated call changes neither.
    runs.setRunning(second);
    runs.setRunning(second);
    EXPECT_EQ(runs.lastReport.value(), std::nullopt);
    EXPECT_EQ(running, 1);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(&runs.services(), &services);
}

} // namespace
} // namespace kestrune
