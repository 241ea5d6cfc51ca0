/*
 * Puts the key lights store through the life of a write: accepted or refused, settling, applying,
 * then answered. Each test controls both sides, as the held services give a result when answer is
 * called and the manual loop runs timers when it is advanced. What the store then says about a
 * plan depends on whether a write is running, on the last failure and on the last applied plan, so
 * the tests keep asking about a plan other than the written one.
 */
#include "BareServices.hpp"
#include "HeldKeyColorWrites.hpp"
#include "KeyLightPlans.hpp"
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

using HeldWriteServices = HeldKeyColorWrites<BareServices>;

// The store is built straight from the services and the loop, with no separate clock. It is
// declared after both, so it is destroyed before them.
class KeyLightsStoreTests : public ::testing::Test {
protected:
    void SetUp() override { UIStrings::bootstrap(); }

    ManualExecutor loop;
    HeldWriteServices services{loop};
    KeyLightsStore store{services, loop};
    const KeyLightPlan a = planOf(5);
    const KeyLightPlan b = planOf(2);
};

TEST_F(KeyLightsStoreTests, OneWriteAtATimeAndARequestDuringOneIsDropped) {
    int finished = 0;
    EXPECT_TRUE(store.applyExactly(a, [&] { ++finished; }));
    EXPECT_FALSE(store.applyExactly(b, [&] { finished += 10; }));
    EXPECT_FALSE(store.apply(b));
    // An ASSERT, because front() on an empty container is undefined behaviour.
    ASSERT_EQ(services.writes.size(), 1u);
    EXPECT_EQ(services.writes.front().exactPlan, a);

    services.answer(KeyLightApplyResult::Applied{5});
    // Exactly 1 means that the accepted callback ran once and the refused one, which adds 10, did
    // not run.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(store.lastApplied().value(), a);
    EXPECT_FALSE(store.isApplying().value());

    // The configuration's own colours, recorded against the caller's plan.
    EXPECT_TRUE(store.apply(b));
    EXPECT_EQ(services.writes.front().exactPlan, std::nullopt);
    services.answer(KeyLightApplyResult::Applied{2});
    EXPECT_EQ(store.lastApplied().value(), b);
}

TEST_F(KeyLightsStoreTests, RunningWriteSettlesForASecondThenShowsApplying) {
    store.applyExactly(a);
    EXPECT_EQ(store.state(a), KeyLightsState::settling(1));
    EXPECT_EQ(store.state(b), KeyLightsState::settling(1)) << "a running write shows for every plan";
    loop.advance(999ms);
    EXPECT_EQ(store.state(a), KeyLightsState::settling(1));
    // Brings the total to exactly 1000 ms, the point where settling gives way to applying.
    loop.advance(1ms);
    EXPECT_EQ(store.state(a), KeyLightsState::applying());
    loop.advance(2s);
    services.answer(KeyLightApplyResult::Applied{5});
    EXPECT_EQ(store.state(a), KeyLightsState::applied(5));

    // A quick answer never shows applying, and the first write's settle time cannot end the second's.
    store.applyExactly(b);
    loop.advance(500ms);
    services.answer(KeyLightApplyResult::Applied{2});
    store.applyExactly(a);
    loop.advance(600ms);
    EXPECT_EQ(store.state(a), KeyLightsState::settling(1));
    // The one task left fits a's own settle time, which has 400 ms still to run; nothing of the
    // earlier writes remains queued.
    EXPECT_EQ(loop.pendingCount(), 1u);
}

TEST_F(KeyLightsStoreTests, StateOfAnyPlanFromWhatWasWritten) {
    const KeyLightPlan empty;
    const KeyLightPlan emptyDark = planOf(0, OtherKeysLight::off);
    EXPECT_EQ(store.state(empty), KeyLightsState::nothingToApply());
    EXPECT_EQ(store.state(emptyDark), KeyLightsState::nothingToApply());
    EXPECT_EQ(store.state(a), KeyLightsState::pending(5));

    store.applyExactly(b);
    services.answer(KeyLightApplyResult::Applied{2});
    EXPECT_EQ(store.state(empty), KeyLightsState::pending(0));
    // The same plan b that was pending before its write is now applied, with the count 2 taken
    // from the answer.
    EXPECT_EQ(store.state(b), KeyLightsState::applied(2));

    store.applyExactly(a);
    services.answer(KeyLightApplyResult::Failed{"A gravação falhou."});
    EXPECT_EQ(store.state(a), KeyLightsState::failed("A gravação falhou."));
    EXPECT_EQ(store.state(b), KeyLightsState::applied(2)) << "a failed write keeps the last applied plan";
    EXPECT_EQ(store.lastApplied().value(), b);
    // A Failed answer gives a failed state but does not count as unavailable; that needs the
    // Unavailable result used in the next test.
    EXPECT_FALSE(store.isUnavailable(a));

    store.applyExactly(a);
    EXPECT_EQ(store.failure().value(), std::nullopt) << "a new write clears the old failure";
    services.answer(KeyLightApplyResult::Limited{"Limite."});
    // Limited has no state of its own: it is shown as failed, with the message it brought.
    EXPECT_EQ(store.state(a), KeyLightsState::failed("Limite."));
    store.clearFailure();
    EXPECT_EQ(store.state(a), KeyLightsState::pending(5));
}

TEST_F(KeyLightsStoreTests, UnansweredWriteIsFailedWithTheOutOfReachSentenceInTheLanguageAtItsEnd) {
    store.applyExactly(a);
    {
        const L10n::LanguageScope english(AppLanguage::english, {});
        services.answer(KeyLightApplyResult::Unavailable{});
    }
    EXPECT_TRUE(store.isUnavailable(a));
    EXPECT_FALSE(store.isUnavailable(b));
    EXPECT_EQ(store.state(a),
              KeyLightsState::failed("The keyboard is out of reach. Press a key on the R38 and try again."));
    // A failure belongs to the plan whose write failed, so b still reads as merely pending.
    EXPECT_EQ(store.state(b), KeyLightsState::pending(2));
    store.applyExactly(b);
    const L10n::LanguageScope spanish(AppLanguage::spanish, {});
    services.answer(KeyLightApplyResult::Unavailable{});
    // The second failure replaces the first and takes the Spanish sentence, since that scope is in
    // force when this write is answered.
    EXPECT_EQ(store.failure().value()->message,
              "El teclado no está al alcance. Pulsa una tecla del R38 e inténtalo de nuevo.");
}

TEST_F(KeyLightsStoreTests, UnsupportedServicesMakeEveryPlanUnsupportedExceptWhileAWriteRuns) {
    store.applyExactly(a);
    services.answer(KeyLightApplyResult::Unsupported{});
    EXPECT_EQ(store.state(a), KeyLightsState::unsupported());
    EXPECT_EQ(store.state(KeyLightPlan{}), KeyLightsState::unsupported());
    store.apply(b);
    // An earlier Unsupported answer does not block a new write, and while one runs its progress
    // comes before unsupported.
    EXPECT_EQ(store.state(b), KeyLightsState::settling(1));
    services.answer(KeyLightApplyResult::Applied{2});
    EXPECT_EQ(store.state(b), KeyLightsState::unsupported());
}

TEST_F(KeyLightsStoreTests, AnswerAfterTheStoreIsGoneIsIgnored) {
    int finished = 0;
    {
        // Destroyed at the end of this block with its write still held by the services. The answer
        // below therefore arrives for a store that is gone, and its callback must not run.
        KeyLightsStore shortLived(services, loop);
        shortLived.applyExactly(a, [&] { ++finished; });
    }
    services.answer(KeyLightApplyResult::Applied{5});
    loop.advance(2s);
    EXPECT_EQ(finished, 0);
}

} // namespace
} // namespace kestrune
