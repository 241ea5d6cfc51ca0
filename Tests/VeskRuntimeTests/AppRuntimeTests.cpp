/*
 * Sets the observable inputs of one AppRuntime and checks what it derives from them: bindings,
 * knob mode, failure notice, app names and key colours. SavingServices records the saves and key
 * colour writes, and a write stays open until the test answers it. The clock runs on a
 * ManualExecutor, so time passes only when a test advances it. Bindings, knob mode and plans can
 * be read straight after an input is set, whereas the colour writers are started first, then told
 * of a change, and act when the loop runs. Most plans are compared by the keys they light, which
 * shows where their colours came from.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Time/Calendar.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SavingServices.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRuntime/AppRuntime.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <span>
#include <vector>

namespace kestrune {
namespace {

const AppReference editorApp{"org.example.Editor", "Editor"};

// The factory configuration and an app profile that turns F1 off and inherits the knob.
struct AppRuntimeTest : ::testing::Test {
    // Members are built in this order and depend on it: the configuration draws its ids from here,
    // globalID reads the configuration, and the runtime takes everything above it. Destruction
    // runs the other way, so the runtime goes before the services and clock it was given.
    SequenceUuidGenerator ids;
    // Calls a member function while the fixture is still being built, which works because that
    // function touches only ids, already constructed.
    Configuration initial = withEditorProfile(Configuration::factory(ids));
    Uuid globalID = initial.globalProfile().id;
    SavingServices services;
    ManualExecutor loop;
    SystemKeyColorFollowClock keyClock{loop, loop.clock()};
    // A fixed zone keeps the edges of time bands independent of the machine's own time zone.
    ZonedCalendar calendar = *ZonedCalendar::named("UTC");
    AppRuntime runtime{initial, services, keyClock, calendar};

    // The profile is appended, and later tests fetch it as profiles.at(1), so they count on the
    // factory configuration holding exactly one profile. Whatever is not set here, such as the
    // knob, is inherited from the global profile.
    Configuration withEditorProfile(Configuration configuration) {
        Profile editor;
        editor.id = ids.next();
        editor.kind = ProfileKind::app(editorApp);
        editor.keys[KeyControl::f1] = Action::disabled();
        configuration.profiles.push_back(editor);
        return configuration;
    }
};

// F1 tells the two profiles apart: disabled is the editor's own setting, original comes from the
// global profile. The global one applies both with no app in front and with an app that has no
// profile.
TEST_F(AppRuntimeTest, TheLiveBindingsAreThoseOfTheProfileInForceForTheFrontmostApp) {
    EXPECT_EQ(runtime.liveBindings().activeProfileID, globalID);
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::original());

    runtime.frontmostApp.set(editorApp);
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::disabled());

    runtime.frontmostApp.set(AppReference{"org.example.Other", "Other"});
    EXPECT_EQ(runtime.liveBindings().action(KeyControl::f1), Action::original());
}

TEST_F(AppRuntimeTest, TheCurrentKnobModeFollowsTheModeStateOfTheRotationInForce) {
    // The factory global profile steps through modes; the app profile inherits them.
    const ResolvedBindings live = runtime.liveBindings();
    // A fatal check, because the next line dereferences the rotation; the one on the size guards
    // modes[1] in the same way.
    ASSERT_TRUE(live.rotation.has_value());
    const std::span<const KnobMode> modes = live.rotation->value.modes();
    ASSERT_GE(modes.size(), 2u);
    // With no mode state stored for the owner, the first mode is the current one.
    EXPECT_EQ(runtime.currentKnobMode(), modes.front());

    KnobModeState state;
    // The state is stored under the global profile's id although the editor is about to come to
    // the front. The editor inherits its rotation, so the owner is still the global profile, and
    // an entry under the editor's id would not be the one looked up.
    state.currentModeByOwner[globalID] = modes[1].id;
    runtime.modeState.set(state);
    runtime.frontmostApp.set(editorApp);
    EXPECT_EQ(runtime.currentKnobMode(), modes[1]);

    // Taking the rotation from the global profile leaves the editor nothing to inherit, so there
    // is no current mode even though the mode state still names one.
    runtime.configuration().apply(
        [&](const Configuration& current) { return settingKnobRotation(current, std::nullopt, globalID); });
    EXPECT_EQ(runtime.currentKnobMode(), std::nullopt);
}

TEST_F(AppRuntimeTest, OneFailureNoticeAtATimeTheNewestReplacingAndNoneRemovingIt) {
    struct Step {
        std::function<void(AppRuntime&)> tell;
        std::optional<FailureNotice> shown;
    };
    // The steps share one runtime, so each begins with the notice the previous one left. Step 1
    // replaces a passing notice with a lasting one, step 2 does the reverse, step 3 clears by an
    // empty message and step 5 by dismissal.
    const std::vector<Step> steps = {
        {[](AppRuntime& r) { r.setFailureMessage("Passou."); }, FailureNotice::passing("Passou.")},
        {[](AppRuntime& r) { r.reportLastingFailure("Ficou."); }, FailureNotice::lasting("Ficou.")},
        {[](AppRuntime& r) { r.setFailureMessage("Outra."); }, FailureNotice::passing("Outra.")},
        {[](AppRuntime& r) { r.setFailureMessage(std::nullopt); }, std::nullopt},
        {[](AppRuntime& r) { r.reportLastingFailure("Ficou."); }, FailureNotice::lasting("Ficou.")},
        {[](AppRuntime& r) { r.dismissFailure(); }, std::nullopt},
    };
    for (std::size_t index = 0; index < steps.size(); ++index) {
        steps[index].tell(runtime);
        EXPECT_EQ(runtime.failureNotice.value(), steps[index].shown) << "step " << index;
        // The message is the notice's text without its kind, and is absent exactly when the notice
        // is.
        EXPECT_EQ(runtime.failureMessage(),
                  steps[index].shown ? std::optional(steps[index].shown->message) : std::nullopt);
    }
}

TEST_F(AppRuntimeTest, AnUnusableFileOffersTheBackupAndItsStandInKeepsTheNamesItHad) {
    services.backup = RestorableBackup{};
    // The installed name differs from the profile's "Editor", so a refresh has something to
    // change. That makes the false result below come from the unreadable file and not from equal
    // names.
    services.names = {{editorApp.bundleID, "Editor Renamed"}};
    runtime.reportLoad(ConfigurationLoadOutcome::Unreadable{"broken", initial});
    EXPECT_TRUE(runtime.configurationProblem.value().has_value());
    EXPECT_EQ(runtime.restorableBackup.value(), RestorableBackup{});
    EXPECT_FALSE(runtime.refreshAppNames());
    EXPECT_TRUE(services.saved.empty()) << "the stand-in is never saved";

    // A file that loaded: nothing offered, and the apps take their installed names.
    runtime.reportLoad(ConfigurationLoadOutcome::Loaded{initial, {}});
    // The services still hold a backup here; it is the successful load that withdraws the offer.
    EXPECT_EQ(runtime.restorableBackup.value(), std::nullopt);
    EXPECT_TRUE(runtime.refreshAppNames());
    // Must stop the test when nothing was saved, since back() on an empty vector is undefined.
    ASSERT_EQ(services.saved.size(), 1u);
    EXPECT_EQ(services.saved.back().profile(std::optional<std::string>(editorApp.bundleID))->app()->name,
              "Editor Renamed");
    EXPECT_FALSE(runtime.refreshAppNames()) << "the same names again change nothing";
}

// A write asked for by hand writes the painted profile's colours, unless rules choose the colours
// in force: colours that follow the app, time bands or a forced scheme.
TEST_F(AppRuntimeTest, TheExplicitPlanIsThePaintedProfilesColoursUnlessRulesChooseThem) {
    const Uuid editorID = initial.profiles.at(1).id;
    AddedKeyLightScheme night = addingKeyLightScheme(initial, "Noite", ids);
    // Each source gets a key of its own: F3 for the scheme, F1 for the global profile, F2 for the
    // editor. The keys a plan lights then name the source that was used.
    Configuration painted =
        settingKeyLightSchemeColor(night.configuration, KeyColor{0, 0, 255}, KeyControl::f3, night.schemeID);
    painted = settingKeyColor(painted, KeyColor{255, 0, 0}, KeyControl::f1, globalID);
    painted = settingKeyColor(painted, KeyColor{0, 255, 0}, KeyControl::f2, editorID);
    runtime.configuration().apply([&](const Configuration&) { return painted; });
    const KeyLightPlan global = KeyLightPlan::shown(painted, globalID);
    const KeyLightPlan editor = KeyLightPlan::shown(painted, editorID);
    // If the two plans were equal, the comparisons that follow would pass whichever profile was
    // chosen.
    ASSERT_NE(global, editor);

    EXPECT_EQ(runtime.explicitKeyLightPlan(), global) << "at first the global profile's";
    runtime.paintedProfileID.set(editorID);
    EXPECT_EQ(runtime.explicitKeyLightPlan(), editor);
    EXPECT_FALSE(runtime.isKeyLightScheduleInUse());

    // The keys each plan lights.
    const auto lit = [](const KeyLightPlan& plan) {
        std::vector<KeyControl> controls;
        for (const KeyLightAssignment& assignment : plan.assignments) {
            controls.push_back(assignment.control);
        }
        return controls;
    };
    // Following the app: the colours in force for the app in front, whatever profile is painted
    // (the app's profile inherits the global profile's F1).
    runtime.configuration().apply(
        [](const Configuration& current) { return settingKeyColorsFollowApp(current, true); });
    // The editor is still the painted profile at this point, yet its F2 is missing: with no app in
    // front only the global colours are in force.
    EXPECT_EQ(lit(runtime.explicitKeyLightPlan()), std::vector{KeyControl::f1});
    runtime.frontmostApp.set(editorApp);
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(lit(runtime.explicitKeyLightPlan()), (std::vector{KeyControl::f1, KeyControl::f2}))
        << "its own F2 beside the inherited F1";
    EXPECT_EQ(runtime.explicitKeyLightPlan(), runtime.keyLightPlan(keyClock.now()));
    runtime.configuration().apply(
        [](const Configuration& current) { return settingKeyColorsFollowApp(current, false); });

    // Following was switched off just before, so the forced scheme alone accounts for the F3
    // result. A manual override counts as the schedule being in use even with no time band
    // defined.
    runtime.manualKeyLightOverride.set(KeyLightManualOverride{night.schemeID, std::nullopt});
    EXPECT_TRUE(runtime.isKeyLightScheduleInUse());
    EXPECT_EQ(lit(runtime.explicitKeyLightPlan()), std::vector{KeyControl::f3});
}

// With no window at all the running application writes the key colours itself: the frontmost
// app's colours once app switching settles, and a time band's scheme at the band's edge.
TEST_F(AppRuntimeTest, WithoutAWindowTheWritersFollowTheFrontmostAppAndTheTimeBandsEdges) {
    using namespace std::chrono_literals;
    const Uuid editorID = initial.profiles.at(1).id;
    AddedKeyLightScheme evening = addingKeyLightScheme(initial, "Noite", ids);
    // Unlike the test above, the global profile gets no colour, so with no app in front there is
    // nothing to write.
    Configuration colours = settingKeyLightSchemeColor(evening.configuration, KeyColor{0, 0, 255},
                                                       KeyControl::f3, evening.schemeID);
    colours = settingKeyColor(colours, KeyColor{0, 255, 0}, KeyControl::f2, editorID);
    runtime.configuration().apply([&](const Configuration&) { return colours; });
    services.hasLights = true;
    // A minute of quiet, well beyond the pause in typing that a write waits for, so typing defers
    // nothing here.
    services.lastInputAt = keyClock.now() - 1min;
    runtime.status.set({.inputMonitoring = PermissionStatus::granted,
                        .accessibility = PermissionStatus::granted,
                        .isDeviceConnected = true,
                        .isPaused = false});
    runtime.startKeyColorWriters();
    // Having no app in front is made the starting point, so the editor's arrival counts as a
    // switch and not as the first report.
    runtime.keyFollower().establishBaseline(std::nullopt);
    const auto lit = [](const std::optional<KeyLightPlan>& plan) {
        std::vector<KeyControl> controls;
        // An absent plan counts as lighting nothing. The range binds to a member of the temporary
        // that value_or returns, which keeps that temporary alive for the whole loop.
        for (const KeyLightAssignment& assignment : plan.value_or(KeyLightPlan{}).assignments) {
            controls.push_back(assignment.control);
        }
        return controls;
    };

    // Following switched on looks at once: no app in front, and all apps colour nothing.
    runtime.configuration().apply(
        [](const Configuration& current) { return settingKeyColorsFollowApp(current, true); });
    runtime.configurationDidChange();
    loop.runUntilIdle();
    EXPECT_TRUE(services.keyColorWrites.empty());
    EXPECT_EQ(runtime.keyFollower().state().value().kind(), KeyColorFollowStateKind::following);

    // The editor comes to the front: its own F2 once switching settled, and nothing before.
    runtime.frontmostApp.set(editorApp);
    // Setting the observable changes what the runtime resolves; this call is what starts the
    // follower's settling wait.
    runtime.frontmostAppDidChangeForKeyColors(editorApp);
    loop.advance(KeyColorFollowTiming::settleInterval - 1ms);
    EXPECT_TRUE(services.keyColorWrites.empty());
    loop.advance(1ms);
    ASSERT_EQ(services.keyColorWrites.size(), 1u);
    EXPECT_EQ(lit(services.keyColorWrites.front().exactPlan), std::vector{KeyControl::f2});
    // Answering also takes the write off the list, which the later checks for an empty list and a
    // single write rely on.
    services.answer(KeyLightApplyResult::Applied{1});
    EXPECT_EQ(runtime.keyFollower().state().value(), KeyColorFollowState::applied(std::string("Editor")));
    EXPECT_EQ(lit(runtime.keyLightWriter().lastApplied().value()), std::vector{KeyControl::f2});

    // Time bands in place of the app's colours: from 09:00 every day, the evening scheme.
    ScheduleRule band;
    band.id = ids.next();
    // Minutes count from midnight: 9 * 60 = 540 is 09:00, and 18 * 60 = 1080 is 18:00.
    band.start = *ClockTime::fromMinutes(9 * 60);
    band.end = *ClockTime::fromMinutes(18 * 60);
    band.days = {allCases<Weekday>().begin(), allCases<Weekday>().end()};
    band.schemeID = evening.schemeID;
    // Following goes off and scheduling goes on within one applied change, so there is no
    // configuration in between with both on or both off.
    runtime.configuration().apply([&](const Configuration& current) {
        const Configuration banded = addingScheduleRule(current, band, globalID);
        return settingKeyLightScheduling(settingKeyColorsFollowApp(banded, false), true);
    });
    runtime.configurationDidChange();
    loop.runUntilIdle();
    EXPECT_TRUE(services.keyColorWrites.empty()) << "the band begins later";
    const std::optional<KeyColorFollowClock::Time> wake = runtime.keyScheduler().nextWake().value();
    ASSERT_TRUE(wake.has_value());
    // The advance below is computed from this difference, so the wake has to lie in the future.
    ASSERT_GT(*wake, keyClock.now());

    // Just before the edge the colours stay; at it the scheme is written.
    loop.advance(*wake - keyClock.now() - 1ms);
    EXPECT_TRUE(services.keyColorWrites.empty());
    // Read one millisecond before the edge, so an increase afterwards can only come from reaching
    // it.
    const std::int64_t revision = runtime.keyScheduler().revision().value();
    loop.advance(1ms);
    EXPECT_GT(runtime.keyScheduler().revision().value(), revision);
    ASSERT_EQ(services.keyColorWrites.size(), 1u);
    EXPECT_EQ(lit(services.keyColorWrites.front().exactPlan), std::vector{KeyControl::f3});
    // The plan written is the one the runtime resolves for this very moment, when the band has
    // just begun.
    EXPECT_EQ(services.keyColorWrites.front().exactPlan, runtime.keyLightPlan(keyClock.now()));
    services.answer(KeyLightApplyResult::Applied{1});
    // The name reported is now the scheme's, although the editor is still the app in front.
    EXPECT_EQ(runtime.keyFollower().state().value(), KeyColorFollowState::applied(std::string("Noite")));
}

} // namespace
} // namespace kestrune
