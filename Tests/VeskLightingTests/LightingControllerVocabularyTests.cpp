// The lighting controller's errors and their sentences, its events, and its clock on the machine.

#include "Platform/Executors/SerialExecutor.hpp"
#include "ScriptedLightingOperations.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLighting/Control/LightingControllerEvent.hpp"
#include "VeskLighting/Failures/LightingControllerError.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <future>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using CE = LightingControllerError;
using testing::ScriptedLightingOperations;

// Below a minute the wait is cut to whole seconds, so 59900 ms reads "59 s", while 400 ms, zero
// and negative waits are held at "1 s". From 60 s on it reads in minutes rounded up: 61 s is "2
// min" and 3599 s is "60 min".
TEST(LightingControllerErrorTest, TheWaitReadsInWholeSecondsThenInMinutesRoundedUp) {
    const struct {
        std::chrono::nanoseconds wait;
        const char* text;
    } cases[] = {
        {400ms, "1 s"}, {1900ms, "1 s"},   {2s, "2 s"},       {59900ms, "59 s"}, {60s, "1 min"},
        {61s, "2 min"}, {3599s, "60 min"}, {3600s, "60 min"}, {0s, "1 s"},       {-5s, "1 s"},
    };
    for (const auto& [wait, text] : cases) {
        EXPECT_EQ(LightingFailureText::waitText(wait), text) << wait.count();
    }
}

// The 95 s wait reads "2 min" in the sentence because 95 / 60 is rounded up.
TEST(LightingControllerErrorTest, EachFailureReadsInPortuguese) {
    const struct {
        CE error;
        const char* text;
    } cases[] = {
        {CE::WriteLimited{95s}, "Muitas gravações seguidas: para poupar a memória do teclado, a mudança fica "
                                "guardada e será gravada em cerca de 2 min."},
        {CE::NothingToWrite{}, "As mudanças se anularam: o teclado já está como estava."},
        {CE::SupersededByNewerKeyRequest{},
         "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela."},
        {CE::KeyColorsDiscardedAtQuit{}, "As cores não foram aplicadas porque o app foi encerrado."},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(LightingFailureText::text(error, AppLanguage::portuguese), text);
    }
    EXPECT_EQ(CE(CE::WriteLimited{95s}), CE(CE::WriteLimited{95s}));
    // Both waits read "2 min", so this shows that the comparison uses the exact duration and not
    // the sentence.
    EXPECT_NE(CE(CE::WriteLimited{95s}), CE(CE::WriteLimited{96s}));
}

// The application's clock on the machine's continuous clock and a real executor.
TEST(SystemLightingClockTest, CountsFromItsMakingAndWakesOnItsExecutorAfterTheWait) {
    SerialExecutor executor;
    SystemLightingClock clock(executor);
    const auto first = clock.now();
    EXPECT_GE(first, 0ns);
    // The clock was made just before, so a reading near zero shows that it counts from its making;
    // one second leaves room for a slow machine.
    EXPECT_LT(first, 1s);

    // The callback takes both readings where it runs, since isCurrent() asked from the test's
    // thread would say nothing about the callback.
    std::promise<std::pair<std::chrono::nanoseconds, bool>> woke;
    clock.sleep(20ms, [&](std::expected<void, LightingFailure> result) {
        EXPECT_TRUE(result);
        woke.set_value({clock.now(), executor.isCurrent()});
    });
    auto wake = woke.get_future();
    // get() blocks without limit, so a wake that does not come is caught here after 5 s.
    ASSERT_EQ(wake.wait_for(5s), std::future_status::ready);
    const auto [at, onExecutor] = wake.get();
    EXPECT_GE(at - first, 20ms);
    EXPECT_TRUE(onExecutor);
    EXPECT_GE(clock.now(), at);

    // A cancelled wait never wakes; a later one still does, after it.
    bool cancelledWoke = false;
    clock.sleep(10ms, [&](auto) { cancelledWoke = true; }).cancel();
    std::promise<void> later;
    // Due later than the cancelled wait's 10 ms, so a flag that is still false once this one has
    // run shows that cancel() held.
    clock.sleep(30ms, [&](auto) { later.set_value(); });
    ASSERT_EQ(later.get_future().wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(cancelledWoke);
}

} // namespace
} // namespace kestrune
