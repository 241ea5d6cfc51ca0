// The write budget and its ledger: the sliding window, the wait it reports, and which writes count.

#include "ScriptedLightingOperations.hpp"
#include "VeskLighting/Control/KeyColorRequests.hpp"
#include "VeskLighting/Control/LightingWriteLedger.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"
#include "VeskLighting/Failures/LightingFailureText.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedLightingOperations;
using E = LightingClientError;
using Duration = LightingWriteLedger::Duration;

TEST(LightingWriteBudgetTest, LimitsBelowTheirFloorAreRaisedToIt) {
    const LightingWriteBudget floored(-1s, 0, 0s);
    EXPECT_EQ(floored.minimumInterval(), 0s);
    EXPECT_EQ(floored.maximumWrites(), 1);
    EXPECT_EQ(floored.window(), 1s);
    EXPECT_EQ(LightingWriteBudget(0s, 1, -3s), floored);

    const LightingWriteBudget& standard = LightingWriteBudget::standard();
    EXPECT_EQ(standard, LightingWriteBudget(2s, 60, 3600s));
}

// 60 writes two seconds apart, the oldest at 100 s.
LightingWriteLedger fullHour() {
    LightingWriteLedger ledger(LightingWriteBudget::standard());
    for (int index = 0; index < 60; ++index) {
        ledger.record(100s + index * 2s);
    }
    return ledger;
}

TEST(LightingWriteBudgetTest, AFullWindowWaitsUntilItsOldestEntryLeaves) {
    const LightingWriteLedger ledger = fullHour();
    EXPECT_EQ(ledger.retryAfter(300s), 100s + 3600s - 300s);
    EXPECT_EQ(ledger.retryAfter(3700s - 1ns), 1ns);
    // The window is open at its old end: an entry exactly one window old no longer counts.
    EXPECT_EQ(ledger.retryAfter(3700s), std::nullopt);

    // Fewer entries than the limit never wait, however close together.
    LightingWriteLedger crowded(LightingWriteBudget::standard());
    for (int index = 0; index < 59; ++index) {
        crowded.record(5s + index * 1ns);
    }
    EXPECT_EQ(crowded.retryAfter(5s + 59ns), std::nullopt);
}

TEST(LightingWriteBudgetTest, WithMoreEntriesThanTheLimitTheWaitLetsJustOneMoreFit) {
    // Recording does not check the limit, so a ledger may hold more entries than it allows.
    LightingWriteLedger ledger(LightingWriteBudget(0s, 2, 100s));
    for (const Duration start : {10s, 20s, 30s}) {
        ledger.record(start);
    }
    // Two entries must leave before one more fits: the second one leaves at 120 s.
    EXPECT_EQ(ledger.retryAfter(50s), 70s);
}

TEST(LightingWriteBudgetTest, RecordingDropsTheEntriesThatLeftTheWindow) {
    LightingWriteLedger ledger(LightingWriteBudget(0s, 10, 100s));
    for (const Duration start : {10s, 50s, 100s}) {
        ledger.record(start);
    }
    EXPECT_EQ(ledger.times(), (std::vector<Duration>{10s, 50s, 100s}));
    // 50 s is exactly one window before 150 s, so it goes too.
    ledger.record(150s);
    EXPECT_EQ(ledger.times(), (std::vector<Duration>{100s, 150s}));

    LightingWriteLedger same(LightingWriteBudget(0s, 10, 100s));
    same.record(100s);
    same.record(150s);
    EXPECT_EQ(ledger, same);
}

TEST(LightingWriteBudgetTest, OnlyWritesThatMayHaveChangedTheFlashCount) {
    EXPECT_TRUE(LightingWriteLedger::usedFlash(ScriptedLightingOperations::sentBlock()));
    EXPECT_FALSE(LightingWriteLedger::usedFlash(ScriptedLightingOperations::nothingSent()));

    const WriteRecovery restored = WriteRecovery::Restored{};
    const struct {
        LightingFailure failure;
        bool counts;
    } failures[] = {
        {E(E::WriteFailed{0, 0, 5, true}), true},
        {E(E::TransportFailedDuringWrite{3, 2,
                                         LightingTransportError(LightingTransportError::SendTimedOut{})}),
         true},
        {E(E::WriteInterrupted{4, E::WriteFailed{4, 4, 5, true}, restored}), true},
        {E(E::KeyColorsNotWritten{E::WriteFailed{0, 0, 5, true}, false}), true},
        {E(E::KeyColorWriteInterrupted{5, E::WriteFailed{5, 5, 5, true}, restored}), true},
        {E(E::KeyColorsNotStored{{4}, true}), true},
        {E(E::KeyColorsPartlyDone{KeyColorStep::tableWritten, LightingCause(E(E::KeyboardAway{})), false,
                                  false}),
         true},
        {E(E::KeyboardAway{}), false},
        {E(E::NoReply{LightingCommand::readLEDBlock}), false},
        {E(E::SnapshotNotSaved{"x"}), false},
        {E(E::NoKeyColorSnapshot{}), false},
        {LightingTransportError(LightingTransportError::SendTimedOut{}), false},
        {LightingError(LightingError::PerKeyNotSupported{}), false},
        {LightingControllerError(LightingControllerError::NothingToWrite{}), false},
    };
    for (const auto& [failure, counts] : failures) {
        EXPECT_EQ(LightingWriteLedger::usedFlash(failure), counts)
            << LightingFailureText::text(failure, AppLanguage::portuguese);
    }

    using S = ScriptedLightingOperations;
    KeyPaintResult modeOnly = S::paintResult(false);
    modeOnly.mode = S::sentBlock();
    KeyResetResult tableOnly{S::nothingSent(), S::tableWrite(true)};
    KeyResetResult unchanged{S::nothingSent(), S::tableWrite(false)};
    EXPECT_TRUE(KeyOutcome(S::paintResult(true)).usedFlash());
    EXPECT_TRUE(KeyOutcome(modeOnly).usedFlash());
    EXPECT_FALSE(KeyOutcome(S::paintResult(false)).usedFlash());
    EXPECT_TRUE(KeyOutcome(tableOnly).usedFlash());
    EXPECT_FALSE(KeyOutcome(unchanged).usedFlash());
}

} // namespace
} // namespace kestrune
