/*
 * Drives a key light writer through whole writes and checks the state it reports for a plan
 * before, during and after each one. The services hold a write until a test calls answer with a
 * result, and the manual loop moves time only when advanced, so a write's end and its settle time
 * come at chosen lines. The typical path is to start a write, advance the loop, answer, then read
 * state for the written plan and for another one.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Support/VeskRules/KeyLightPlans.hpp"
#include "Support/VeskUIModels/BareServices.hpp"
#include "Support/VeskUIModels/HeldKeyColorWrites.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/KeyLights/KeyLightWriter.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

using HeldWriteServices = HeldKeyColorWrites<BareServices>;

// The members depend on each other in declaration order: services and clock take the loop, and the
// writer takes both. C++ destroys them in reverse, so the writer goes before what it refers to.
class KeyLightWriterTests : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }

    ManualExecutor loop;
    HeldWriteServices services{loop};
    SystemKeyColorFollowClock clock{loop, loop.clock()};
    KeyLightWriter writer{services, clock};
    // The number given to planOf comes back in the states: unwritten, this plan reads pending(5)
    // and b reads pending(2).
    const KeyLightPlan a = planOf(5);
    const KeyLightPlan b = planOf(2);
};

TEST_F(KeyLightWriterTests, OneWriteAtATimeAndARequestDuringOneIsDropped) {
    int finished = 0;
    EXPECT_TRUE(writer.applyExactly(a, [&] { ++finished; }));
    // Adds 10 instead of 1, so a refused request whose callback ran anyway would leave finished at
    // 11.
    EXPECT_FALSE(writer.applyExactly(b, [&] { finished += 10; }));
    EXPECT_FALSE(writer.apply(b));
    ASSERT_EQ(services.writes.size(), 1u);
    EXPECT_EQ(services.writes.front().exactPlan, a);

    services.answer(KeyLightApplyResult::Applied{5});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(writer.lastApplied().value(), a);
    EXPECT_FALSE(writer.isApplying().value());

    // The configuration's own colours, recorded against the caller's plan.
    EXPECT_TRUE(writer.apply(b));
    // The front entry is now the second write, so the answered one has left the list. No exact
    // plan goes along with apply, unlike applyExactly.
    EXPECT_EQ(services.writes.front().exactPlan, std::nullopt);
    services.answer(KeyLightApplyResult::Applied{2});
    EXPECT_EQ(writer.lastApplied().value(), b);
}

TEST_F(KeyLightWriterTests, RunningWriteSettlesForASecondThenShowsApplying) {
    writer.applyExactly(a);
    EXPECT_EQ(writer.state(a), KeyLightsState::settling(1));
    EXPECT_EQ(writer.state(b), KeyLightsState::settling(1)) << "a running write shows for every plan";
    loop.advance(999ms);
    EXPECT_EQ(writer.state(a), KeyLightsState::settling(1));
    loop.advance(1ms);
    EXPECT_EQ(writer.state(a), KeyLightsState::applying());
    loop.advance(2s);
    services.answer(KeyLightApplyResult::Applied{5});
    EXPECT_EQ(writer.state(a), KeyLightsState::applied(5));

    // A quick answer never shows applying, and the first write's settle time cannot end the second's.
    writer.applyExactly(b);
    loop.advance(500ms);
    services.answer(KeyLightApplyResult::Applied{2});
    writer.applyExactly(a);
    // b started at 0 ms and a at 500 ms, so the time is now 1100 ms. A timer left over from b
    // would have fired at 1000 ms and shown applying, while a is only 600 ms into its second.
    loop.advance(600ms);
    EXPECT_EQ(writer.state(a), KeyLightsState::settling(1));
    EXPECT_EQ(loop.pendingCount(), 1u);
}

TEST_F(KeyLightWriterTests, StateOfAnyPlanFromWhatWasWritten) {
    const KeyLightPlan empty;
    const KeyLightPlan emptyDark = planOf(0, OtherKeysLight::off);
    EXPECT_EQ(writer.state(empty), KeyLightsState::nothingToApply());
    EXPECT_EQ(writer.state(emptyDark), KeyLightsState::nothingToApply());
    EXPECT_EQ(writer.state(a), KeyLightsState::pending(5));

    writer.applyExactly(b);
    services.answer(KeyLightApplyResult::Applied{2});
    // With b on record, an empty plan differs from what was last applied, so it becomes pending
    // with 0 keys instead of nothingToApply.
    EXPECT_EQ(writer.state(empty), KeyLightsState::pending(0));
    EXPECT_EQ(writer.state(b), KeyLightsState::applied(2));

    writer.applyExactly(a);
    services.answer(KeyLightApplyResult::Failed{"A gravação falhou."});
    EXPECT_EQ(writer.state(a), KeyLightsState::failed("A gravação falhou."));
    EXPECT_EQ(writer.state(b), KeyLightsState::applied(2)) << "a failed write keeps the last applied plan";
    EXPECT_EQ(writer.lastApplied().value(), b);
    EXPECT_FALSE(writer.isUnavailable(a));

    writer.applyExactly(a);
    EXPECT_EQ(writer.failure().value(), std::nullopt) << "a new write clears the old failure";
    services.answer(KeyLightApplyResult::Limited{"Limite."});
    EXPECT_EQ(writer.state(a), KeyLightsState::failed("Limite."));
    writer.clearFailure();
    // Without the failure, the state falls back to comparing with the last applied plan, which is
    // still b.
    EXPECT_EQ(writer.state(a), KeyLightsState::pending(5));
}

TEST_F(KeyLightWriterTests, UnansweredWriteIsFailedWithTheOutOfReachSentenceInTheLanguageAtItsEnd) {
    writer.applyExactly(a);
    {
        // This scope covers the answer alone. The English sentence is still there when state is
        // read after it, so the text is fixed when the write ends, not when it is read.
        const L10n::LanguageScope english(AppLanguage::english, {});
        services.answer(KeyLightApplyResult::Unavailable{});
    }
    EXPECT_TRUE(writer.isUnavailable(a));
    EXPECT_FALSE(writer.isUnavailable(b));
    EXPECT_EQ(writer.state(a),
              KeyLightsState::failed("The keyboard is out of reach. Press a key on the R38 and try again."));
    EXPECT_EQ(writer.state(b), KeyLightsState::pending(2));
    writer.applyExactly(b);
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    services.answer(KeyLightApplyResult::Unavailable{});
    EXPECT_EQ(writer.failure().value()->message,
              "El teclado no está al alcance. Pulsa una tecla del R38 e inténtalo de nuevo.");
}

TEST_F(KeyLightWriterTests, UnsupportedServicesMakeEveryPlanUnsupportedExceptWhileAWriteRuns) {
    writer.applyExactly(a);
    services.answer(KeyLightApplyResult::Unsupported{});
    EXPECT_EQ(writer.state(a), KeyLightsState::unsupported());
    EXPECT_EQ(writer.state(KeyLightPlan{}), KeyLightsState::unsupported());
    writer.apply(b);
    EXPECT_EQ(writer.state(b), KeyLightsState::settling(1));
    services.answer(KeyLightApplyResult::Applied{2});
    // The write succeeded and b was answered as applied, yet the earlier Unsupported result still
    // decides the state once nothing is running.
    EXPECT_EQ(writer.state(b), KeyLightsState::unsupported());
}

TEST_F(KeyLightWriterTests, AnswerAfterTheWriterIsGoneIsIgnored) {
    int finished = 0;
    {
        KeyLightWriter shortLived(services, clock);
        shortLived.applyExactly(a, [&] { ++finished; });
    }
    services.answer(KeyLightApplyResult::Applied{5});
    // Two seconds is past the one-second settle time, so a timer that outlived the writer would
    // fire here too.
    loop.advance(2s);
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace kestrune
