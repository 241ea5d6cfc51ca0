/*
 * Checks how the store keeps, starts and reports routines. Saving and removing change the
 * configuration, running hands a routine to the services and turns a refusal into a failure
 * message, and a finished run comes back through `routineDidFinish`. The tests build the finish
 * reports by hand, so the outcome of a run does not depend on its start.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Routines/RoutineText.hpp"

namespace kestrune {
namespace {

// Each call draws a new identifier, so saving the result adds a routine; keeping the identifier of
// a saved one changes that one instead.
Routine named(std::string name) {
    Routine routine;
    routine.id = Uuid::random();
    routine.name = std::move(name);
    return routine;
}

// The single outcome carries "It broke" whatever the status, so only the status and the cancelled
// flag can make the difference between the reports.
RoutineReport reportOf(const Routine& routine, RoutineStepStatus status, bool cancelled) {
    RoutineReport report;
    report.routineID = routine.id;
    report.routineName = routine.name;
    report.outcomes = {RoutineStepOutcome{"Step", status, "It broke", std::nullopt}};
    report.wasCancelled = cancelled;
    return report;
}

TEST_F(AppStoreTest, RoutinesRunThroughTheServicesOneAtATime) {
    const Routine morning = named("Morning");
    // The routine is saved first because `runRoutine` with an identifier looks it up in the
    // configuration.
    ASSERT_TRUE(store->routines().saveRoutine(morning));
    ASSERT_EQ(configuration().routines.size(), 1u);

    store->routines().runRoutine(morning.id);
    ASSERT_EQ(services.routinesRun.size(), 1u);
    EXPECT_EQ(services.routinesRun.front().id, morning.id);
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);

    // This answer stays set for the rest of the test. The services still record the start they
    // refuse, which brings `routinesRun` to two.
    services.routineOutcome = RoutineStartOutcome::busy("Evening");
    store->routines().runRoutine(morning);
    EXPECT_EQ(store->runtime().failureMessage(), RoutineText::busy("Evening"));

    store->routines().removeRoutine(morning.id);
    // The lookup fails before the services are asked: the message is the one for a missing routine
    // although they would still answer busy, and the count of runs stays at two.
    store->routines().runRoutine(morning.id);
    EXPECT_EQ(store->runtime().failureMessage(), RoutineText::notFound());
    EXPECT_EQ(services.routinesRun.size(), 2u);

    store->routines().stopRoutine();
    EXPECT_EQ(services.routineCancels, 1);
}

TEST_F(AppStoreTest, SavingSaysWhetherTheRoutineIsHeldAsGiven) {
    std::vector<Routine> routines;
    // Fills the list exactly to the limit. Each save is asserted, so a limit reached too early
    // stops the test here.
    for (std::size_t index = 0; index < maxRoutines; ++index) {
        routines.push_back(named("Routine " + std::to_string(index)));
        ASSERT_TRUE(store->routines().saveRoutine(routines.back()));
    }
    // A full list still takes changes to its own routines, and an unchanged save holds.
    Routine renamed = routines.front();
    renamed.name = "Renamed";
    // The copy keeps its identifier, so it replaces the first entry in place and needs no free
    // slot. The second, equal save also answers true, because the answer tells whether the routine
    // is held, not whether anything changed.
    EXPECT_TRUE(store->routines().saveRoutine(renamed));
    EXPECT_TRUE(store->routines().saveRoutine(renamed));
    EXPECT_EQ(configuration().routines.front(), renamed);

    const Routine refused = named("One too many");
    // A new identifier needs a slot of its own. With `maxRoutines` held, the answer is false and
    // the list stays as it was.
    EXPECT_FALSE(store->routines().saveRoutine(refused));
    EXPECT_EQ(configuration().routines.size(), maxRoutines);
    EXPECT_EQ(routine(configuration(), refused.id), nullptr);
}

TEST_F(AppStoreTest, AFailedRunIsReportedUnlessTheUserCancelledIt) {
    const Routine routine = named("Build");
    RoutineRunStore& runs = store->routines().runs();

    // Set through a second call to `runs()` and read through the reference taken above: both must
    // reach the same run store.
    store->routines().runs().setRunning(routine.id);
    EXPECT_TRUE(runs.isRunning());
    store->routines().runs().setRunning(std::nullopt);
    // The step failed but the run was cancelled, so the report is kept as the last one and no
    // notice appears.
    runtime().routineDidFinish(reportOf(routine, RoutineStepStatus::failed, true));
    EXPECT_FALSE(runs.isRunning());
    EXPECT_TRUE(runs.lastReport.value().has_value());
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);

    runtime().routineDidFinish(reportOf(routine, RoutineStepStatus::succeeded, false));
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);

    const RoutineReport failed = reportOf(routine, RoutineStepStatus::failed, false);
    // Failed and not cancelled is the one combination here that raises a notice, with the report's
    // own summary as its text.
    runtime().routineDidFinish(failed);
    EXPECT_EQ(store->runtime().failureMessage(), failed.summary());
}

} // namespace
} // namespace kestrune
