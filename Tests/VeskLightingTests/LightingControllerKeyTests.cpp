// Per-key colour requests through the lighting controller: only the newest is written, after it
// has rested, before pending edits, within the same budget.

#include "LightingControllerFixture.hpp"

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using testing::Answer;
using testing::clientError;
using testing::ScriptedLightingOperations;
using E = LightingClientError;
using CE = LightingControllerError;
using Kind = LightingControllerEventKind;
using Duration = LightingControllerClock::Duration;
using Colors = std::map<KeyLED, LEDColor>;

Colors one(int led, LEDColor color) {
    return {{KeyLED::make(led).value(), color}};
}

class LightingControllerKeyTest : public testing::LightingControllerFixture {
protected:
    // The index counts the client's calls of every kind, not only paints. An index past the end
    // throws from `at`, and a call that carried something other than key colours throws from
    // `std::get`, so a wrong index fails the test instead of comparing the wrong data.
    const Colors& paintedColors(std::size_t call) const {
        return std::get<Colors>(client->calls.at(call).carried);
    }
};

TEST_F(LightingControllerKeyTest, ANewerPaintTakesThePlaceOfThePendingOneAndBothCallersHearItsResult) {
    wait(10s);
    Answer<KeyPaintResult> first, second;
    controller->applyKeyColors(one(4, {200, 0, 0}), OtherKeysPolicy::keep, std::nullopt, into(first));
    wait(300ms);
    controller->applyKeyColors(one(5, {0, 0, 200}), OtherKeysPolicy::off, Brightness::make(6).value(),
                               into(second));
    // This stops one nanosecond short of 11.3 s and the next wait lands exactly on it, which pins
    // the rest to one second with no tolerance.
    wait(1s - 1ns);
    EXPECT_TRUE(client->calls.empty());
    wait(1ns);
    EXPECT_EQ(callTimes("paintKeys"), std::vector<Duration>{11300ms});
    EXPECT_EQ(paintedColors(0), one(5, {0, 0, 200}));
    EXPECT_EQ(first.result(), ScriptedLightingOperations::paintResult());
    EXPECT_EQ(*first.value, *second.value);
    EXPECT_EQ(eventKinds(), std::vector{Kind::keysPainted});
    EXPECT_EQ(controller->requestsReceived(), 2);
}

// A paint and a reset share one pending place, so the reset at 0.5 s pushes the paint out and
// starts its own rest, ending at 1.5 s. Unlike a newer paint, it cannot answer the older caller
// with its own result, because the result types differ; that caller gets an error instead.
TEST_F(LightingControllerKeyTest, ARequestOfTheOtherKindFailsTheCallersItReplaced) {
    Answer<KeyPaintResult> paint;
    Answer<KeyResetResult> restore;
    controller->applyKeyColors(one(4, {200, 0, 0}), OtherKeysPolicy::keep, std::nullopt, into(paint));
    wait(500ms);
    controller->restoreEffect(into(restore));
    wait(2s);
    EXPECT_EQ(client->names(), std::vector<std::string>{"resetKeyColors"});
    EXPECT_EQ(callTimes("resetKeyColors"), std::vector<Duration>{1500ms});
    EXPECT_EQ(paint.error(), LightingFailure(CE(CE::SupersededByNewerKeyRequest{})));
    EXPECT_EQ(LightingFailureText::text(paint.error(), AppLanguage::portuguese),
              "Outro pedido de cores por tecla chegou antes desta gravação e tomou o lugar dela.");
    EXPECT_EQ(restore.result(), ScriptedLightingOperations::resetResult());
    // Being replaced is told to the caller alone. The observer sees no failure event for it, just
    // the reset that was written.
    EXPECT_EQ(eventKinds(), std::vector{Kind::keysRestored});
}

TEST_F(LightingControllerKeyTest, KeyColoursGoBeforePendingEditsWhichFollowAfterTheMinimumInterval) {
    controller->adjustBrightness(2);
    Answer<KeyPaintResult> paint;
    Answer<LightingWriteResult> edit;
    controller->applyKeyColors(one(7, {0, 90, 0}), OtherKeysPolicy::keep, std::nullopt, into(paint));
    wait(200ms);
    // A caller waiting for an edit does not bring it before the key colours.
    controller->apply(LightingChange(Speed::make(3).value()), into(edit));
    // Left alone, the edit would go out at 0.2 s, since a caller waits for it. The pending paint
    // holds it back until the paint is written at 1 s, and the two second interval then puts it at
    // 3 s, together with the knob steps from the start.
    wait(5s);
    EXPECT_EQ(client->names(), (std::vector<std::string>{"paintKeys", "apply"}));
    EXPECT_EQ(callTimes("paintKeys"), std::vector<Duration>{1s});
    EXPECT_EQ(callTimes("apply"), std::vector<Duration>{3s});
    EXPECT_EQ(std::get<PendingLightingChanges>(client->calls[1].carried).brightness,
              PendingLightingChanges::BrightnessIntent::steps(2));
    EXPECT_EQ(paint.at, 1s);
    EXPECT_EQ(edit.at, 3s);
}

TEST_F(LightingControllerKeyTest, WithTheBudgetSpentAPaintIsRefusedAtOnceYetStillWritten) {
    // Sixty writes start at 0 s, 2 s and so on up to 118 s, which leaves the clock at 120 s. The
    // refusal therefore names 3600 - 120 = 3480 s, the time until the first write is an hour old.
    writeTimes(60);
    Answer<KeyPaintResult> refused;
    controller->applyKeyColors(one(9, {1, 2, 3}), OtherKeysPolicy::keep, std::nullopt, into(refused));
    executor.runUntilIdle();
    ASSERT_TRUE(refused.arrived());
    EXPECT_EQ(refused.error(), LightingFailure(CE(CE::WriteLimited{3600s - now()})));

    // The refusal answers the caller but keeps the request pending, so no second call is needed
    // for the paint to go out. The single limited event shows that waiting for room is not
    // reported again.
    wait(3600s - now());
    EXPECT_EQ(callTimes("paintKeys"), std::vector<Duration>{3600s});
    EXPECT_EQ(events.back().kind(), Kind::keysPainted);
    EXPECT_EQ(std::ranges::count(eventKinds(), Kind::limited), 1);
}

TEST_F(LightingControllerKeyTest, AFailedKeyWriteFailsItsCallersAndIsNotTriedAgain) {
    const LightingFailure notWritten = clientError(E::KeyColorsNotWritten{
        E::TransportFailedDuringWrite{0, 0, LightingTransportError::SendTimedOut{}}, true});
    // One failure is scripted. A retry would appear as a second "paintKeys" in the client's calls,
    // and ten seconds leave ample time for it after the write at 1 s.
    client->paintAnswers.push_back(std::unexpected(notWritten));
    Answer<KeyPaintResult> paint;
    controller->applyKeyColors(one(4, {200, 0, 0}), OtherKeysPolicy::keep, std::nullopt, into(paint));
    wait(10s);
    EXPECT_EQ(paint.error(), notWritten);
    EXPECT_EQ(events, std::vector<LightingControllerEvent>{LightingControllerEvent::Failed{
                          "described: " + LightingFailureText::text(notWritten, AppLanguage::portuguese)}});
    EXPECT_EQ(client->names(), std::vector<std::string>{"paintKeys"});
}

TEST_F(LightingControllerKeyTest, AtQuitAPendingRequestIsDroppedUnwritten) {
    Answer<KeyPaintResult> paint;
    Answer<std::optional<LightingWriteResult>> flushed;
    controller->applyKeyColors(one(4, {200, 0, 0}), OtherKeysPolicy::keep, std::nullopt, into(paint));
    wait(500ms);
    // A flush treats the two kinds of pending work differently: block edits are written at once,
    // while key colours are dropped and their caller fails. The flush itself still succeeds, with
    // no write to report.
    controller->flush(into(flushed));
    wait(5s);
    const LightingFailure discarded = CE(CE::KeyColorsDiscardedAtQuit{});
    EXPECT_EQ(paint.error(), discarded);
    EXPECT_EQ(LightingFailureText::text(discarded, AppLanguage::portuguese),
              "As cores não foram aplicadas porque o app foi encerrado.");
    EXPECT_EQ(events, std::vector<LightingControllerEvent>{LightingControllerEvent::Failed{
                          "described: " + LightingFailureText::text(discarded, AppLanguage::portuguese)}});
    EXPECT_EQ(flushed.result(), std::nullopt);
    EXPECT_TRUE(client->calls.empty());
    EXPECT_FALSE(controller->isDraining());
}

} // namespace
} // namespace kestrune
