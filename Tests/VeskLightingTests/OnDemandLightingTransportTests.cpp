// The on-demand transport on virtual time: one channel per burst of calls, one turn of the gate,
// closing after the idle time or after a channel failure.

#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskLighting/Channel/LightingChannelGate.hpp"
#include "VeskLighting/Channel/OnDemandLightingTransport.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// A channel that answers at once, with scripted failures.
class FakeChannel final : public LightingTransport {
public:
    // Shared with the test through `channels`, so what was sent can still be read after the
    // transport has closed the channel.
    std::vector<HIDOutputReport> sent;
    // Works once: the next send fails with it and clears it, and the send after that succeeds
    // again.
    std::optional<LightingFailure> nextSendError;
    int discards = 0;

    std::expected<void, LightingFailure> send(const HIDOutputReport& report) override {
        if (nextSendError) {
            auto error = std::move(*nextSendError);
            // Moving out of an optional leaves it engaged, so without this reset every later send
            // would fail too, with a moved-from error.
            nextSendError.reset();
            return std::unexpected(std::move(error));
        }
        sent.push_back(report);
        return {};
    }
    std::expected<std::optional<LightingReport>, LightingFailure>
    nextReport(std::chrono::nanoseconds) override {
        // A success holding an empty optional: the wait ended without a report, which is not the
        // same as a failed channel.
        return std::optional<LightingReport>();
    }
    void discardPendingReports() override { ++discards; }
};

// A valid request to send where the content does not matter. Both `value()` calls throw if a step
// refuses, so a bad request ends the test instead of passing unnoticed.
HIDOutputReport onlineRequest() {
    const LightingReport bytes = LightingPacket::readRequest(LightingCommand::readOnline).value().bytes();
    return HIDOutputReport::make(bytes, ReportIDFraming::included).value();
}

// Everything runs on one manual executor, so nothing happens until a test runs it or moves its
// time. The order of the members matters: `transport` is built by `makeTransport()`, which uses
// the executor and the gate declared above it, and its opener captures `this`.
class OnDemandLightingTransportTest : public ::testing::Test {
protected:
    ManualExecutor executor;
    std::shared_ptr<LightingChannelGate> gate = LightingChannelGate::create(executor);
    std::vector<std::shared_ptr<FakeChannel>> channels;
    int closes = 0;
    // Copied at each opening and left set, so unlike `nextSendError` it fails every opening until
    // a test resets it.
    std::optional<LightingFailure> openingError;

    // The same executor is passed in both executor positions, so one `advance` drives work and
    // timers together. A refused opening returns before `channels` grows, so `channels.size()`
    // counts only the openings that succeeded.
    std::shared_ptr<OnDemandLightingTransport> makeTransport() {
        return OnDemandLightingTransport::create(
            executor, executor, gate, OnDemandLightingTransport::defaultIdleTime,
            [this]() -> std::expected<LightingSession, LightingFailure> {
                if (openingError) {
                    return std::unexpected(*openingError);
                }
                channels.push_back(std::make_shared<FakeChannel>());
                // The session's second part is its close action; counting it lets tests compare
                // closings with openings.
                return LightingSession{channels.back(), [this] { ++closes; }};
            });
    }
    std::shared_ptr<OnDemandLightingTransport> transport = makeTransport();

    std::vector<std::expected<void, LightingFailure>> answers;
    // Only starts a send. The answer is appended when the transport calls back, so tests run the
    // executor before they look at `answers`, which holds them in the order they were heard.
    void send() {
        transport->startSend(onlineRequest(), [this](std::expected<void, LightingFailure> answer) {
            answers.push_back(std::move(answer));
        });
    }
};

TEST_F(OnDemandLightingTransportTest, ABurstOfSendsSharesOneChannelAndOneTurnOfTheGate) {
    // Sends start at 0, 15, ... 135 ms. Each gap is far below the idle time of 250 ms, so the
    // channel has no chance to close between them.
    for (int i = 0; i < 10; ++i) {
        send();
        executor.advance(15ms);
    }
    // An ASSERT, because the next line indexes `channels[0]` and must not run on an empty vector.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->sent.size(), 10u);
    EXPECT_TRUE(gate->isOccupied());

    // The last send ended at 135 ms: the channel closes 0.25 s later.
    executor.advance(234ms);
    // The loop left the clock at 150 ms, so it now stands at 384 ms, one short of 135 + 250 = 385.
    // The next millisecond must close the channel, which pins the limit from both sides.
    EXPECT_TRUE(transport->hasOpenChannel());
    executor.advance(1ms);
    EXPECT_FALSE(transport->hasOpenChannel());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gate->isOccupied());
    EXPECT_EQ(answers.size(), 10u);
}

TEST_F(OnDemandLightingTransportTest, CallsThatStartWhileOpeningJoinTheOneOpening) {
    send();
    // The executor has not run since the first send, so this one finds the opening still
    // unfinished.
    send();
    executor.runUntilIdle();
    EXPECT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->sent.size(), 2u);
    EXPECT_EQ(answers.size(), 2u);
}

// Sends at 0 and 200 ms: the second restarts the idle time, moving the close from 250 to 450 ms.
// The channel is therefore open at 400 ms and closed at 700 ms, and the third send needs a new
// one.
TEST_F(OnDemandLightingTransportTest, ACallWithinTheIdleTimeKeepsTheChannelAndALaterOneOpensAnother) {
    send();
    executor.advance(200ms);
    send();
    executor.advance(200ms);
    EXPECT_EQ(channels.size(), 1u);
    EXPECT_TRUE(transport->hasOpenChannel());
    executor.advance(300ms);
    EXPECT_FALSE(transport->hasOpenChannel());
    send();
    executor.runUntilIdle();
    EXPECT_EQ(channels.size(), 2u);
    // Still one: `runUntilIdle` runs what is due without moving the time on, so the second channel
    // stays open.
    EXPECT_EQ(closes, 1);
}

TEST_F(OnDemandLightingTransportTest, AChannelFailureClosesTheChannelBeforeTheCallerHears) {
    send();
    executor.runUntilIdle();
    // Set only after the first send has run, since `channels[0]` does not exist before the
    // opening.
    channels[0]->nextSendError = LightingTransportError::SendFailed{5};
    bool closedFirst = false;
    transport->startSend(onlineRequest(), [&](std::expected<void, LightingFailure> answer) {
        EXPECT_EQ(answer.error(), LightingFailure(LightingTransportError::SendFailed{5}));
        // Checked inside the callback on purpose. Once the executor has run dry the channel would
        // be closed in either order, and a check there could not tell which came first.
        closedFirst = !transport->hasOpenChannel() && closes == 1 && !gate->isOccupied();
    });
    executor.runUntilIdle();
    EXPECT_TRUE(closedFirst);

    // The failure costs only that channel: the transport stays usable and opens a fresh one for
    // the next call.
    send();
    executor.runUntilIdle();
    EXPECT_EQ(channels.size(), 2u);
}

TEST_F(OnDemandLightingTransportTest, AFailureOfAnotherKindLeavesTheChannelToTheIdleClose) {
    send();
    executor.runUntilIdle();
    // A cancelled send says nothing about the channel's health, so the caller gets the error while
    // the channel stays open until 250 ms after the call.
    channels[0]->nextSendError = LightingCancelled{};
    send();
    executor.runUntilIdle();
    EXPECT_EQ(answers.back().error(), LightingFailure(LightingCancelled{}));
    EXPECT_TRUE(transport->hasOpenChannel());
    executor.advance(250ms);
    EXPECT_FALSE(transport->hasOpenChannel());
}

// Both sends wait on an opening that is refused. Each must get the error itself, and nothing may
// stay behind: no call still counted, no gate held, and no channel appearing once the idle time
// has passed.
TEST_F(OnDemandLightingTransportTest, AFailedOpeningReachesEveryJoinedCallerAndFreesTheGate) {
    openingError = LightingTransportError::PermissionDenied{};
    send();
    send();
    executor.runUntilIdle();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.error(), LightingFailure(LightingTransportError::PermissionDenied{}));
    }
    EXPECT_FALSE(gate->isOccupied());
    EXPECT_EQ(transport->callsInProgress(), 0);
    executor.advance(1s);
    EXPECT_FALSE(transport->hasOpenChannel());
}

TEST_F(OnDemandLightingTransportTest, ASendWaitsItsTurnWhileABatteryReadingHoldsTheGate) {
    std::vector<std::string> battery;
    // Stands in for another user of the same gate, which keeps it until the explicit release
    // below.
    gate->acquire(30s, [&](auto granted) { battery.push_back(granted ? "granted" : "refused"); });
    executor.runUntilIdle();
    send();
    executor.advance(10s);
    EXPECT_TRUE(channels.empty());
    // Opening includes the wait for the gate: the transport reports that it is opening although
    // the opener has not been called and no channel exists.
    EXPECT_TRUE(transport->isOpening());
    gate->release();
    executor.runUntilIdle();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0]);
}

// The gate is never released here, so the send's own wait runs out by 30 s. The caller hears the
// gate's error, and the opener is not called at all.
TEST_F(OnDemandLightingTransportTest, AGateHeldForThirtySecondsRefusesTheCall) {
    gate->acquire(30s, [](auto) {});
    executor.runUntilIdle();
    send();
    executor.advance(30s);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error(), LightingFailure(LightingChannelGateError{}));
    EXPECT_TRUE(channels.empty());
}

TEST_F(OnDemandLightingTransportTest, DiscardingOnAnIdleTransportOpensNothing) {
    bool done = false;
    // With no channel open there is nothing to discard, so the call completes without taking the
    // gate's turn for a new channel. Once a send has opened one, the second discard does reach it.
    transport->startDiscard([&] { done = true; });
    executor.runUntilIdle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(channels.empty());

    send();
    executor.runUntilIdle();
    transport->startDiscard([] {});
    executor.runUntilIdle();
    EXPECT_EQ(channels[0]->discards, 1);
}

TEST_F(OnDemandLightingTransportTest, WaitingForAReportOnAnIdleTransportOpensAChannel) {
    std::optional<std::expected<std::optional<LightingReport>, LightingFailure>> got;
    transport->startNextReport(500ms, [&](auto answer) { got = std::move(answer); });
    executor.runUntilIdle();
    EXPECT_EQ(channels.size(), 1u);
    // Three layers: `got` tells that the callback ran, `*got` that the wait did not fail, and
    // `**got` whether a report came. The fake never has one, so the last is empty.
    ASSERT_TRUE(got && *got);
    EXPECT_FALSE(**got);
}

TEST_F(OnDemandLightingTransportTest, ATransportLetGoWhileOpenGivesTheChannelAndTheGateBack) {
    send();
    executor.runUntilIdle();
    ASSERT_TRUE(gate->isOccupied());
    // Drops the test's reference while the idle timer is still ahead. No time is advanced
    // afterwards, so the close must come from letting go and not from the idle limit.
    transport.reset();
    executor.runUntilIdle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gate->isOccupied());
}

// A caller may let the transport go as soon as it hears an answer and then stop the executors: the
// transport must be gone by then, its channel on its way back, rather than die later inside a task
// of its own on an executor that is being stopped.
TEST_F(OnDemandLightingTransportTest, ACallerLettingGoOnHearingAnAnswerEndsTheTransportThere) {
    using Start = std::function<void(OnDemandLightingTransport&, std::function<void()>)>;
    // `channelOpen` asks for a send beforehand, so that the tested call finds a channel.
    // `openingError` applies to the tested call only.
    struct Case {
        const char* name;
        bool channelOpen;
        std::optional<LightingFailure> openingError;
        Start start;
    };
    const Start startSend = [](OnDemandLightingTransport& transport, std::function<void()> heard) {
        transport.startSend(onlineRequest(), [heard](auto) { heard(); });
    };
    const std::vector<Case> cases = {
        {"a send on the open channel", true, std::nullopt, startSend},
        {"a wait for a report that opens the channel", false, std::nullopt,
         [](OnDemandLightingTransport& transport, std::function<void()> heard) {
             transport.startNextReport(100ms, [heard](auto) { heard(); });
         }},
        {"a send whose opening fails", false, LightingTransportError::PermissionDenied{}, startSend},
        {"a discard on an idle transport", false, std::nullopt,
         [](OnDemandLightingTransport& transport, std::function<void()> heard) {
             transport.startDiscard([heard] { heard(); });
         }},
        {"a shutdown of an idle transport", false, std::nullopt,
         [](OnDemandLightingTransport& transport, std::function<void()> heard) {
             transport.shutdown([heard] { heard(); });
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The refused opening leaves its error set, which would spoil the preparation of a later
        // case.
        openingError.reset();
        transport = makeTransport();
        if (test.channelOpen) {
            send();
            executor.runUntilIdle();
            ASSERT_TRUE(transport->hasOpenChannel());
        }
        openingError = test.openingError;
        // Watches without owning, so it shows when the last owner is gone.
        const std::weak_ptr<OnDemandLightingTransport> watched = transport;
        // Stays empty if the callback never runs, so the comparison with `true` also catches a
        // call that is never answered.
        std::optional<bool> goneAtOnce;
        test.start(*transport, [&] {
            // The test drops its only reference inside the answer. `expired()` right after is true
            // only if neither the transport nor its pending tasks still own it at that moment.
            transport.reset();
            goneAtOnce = watched.expired();
        });
        executor.runUntilIdle();
        EXPECT_EQ(goneAtOnce, true);
        // Both counts run on across the cases, so the totals are compared: one channel opened and
        // closed after the first case, two after the second, and none added by the other three.
        EXPECT_EQ(closes, static_cast<int>(channels.size()));
        EXPECT_FALSE(gate->isOccupied());
    }
}

TEST_F(OnDemandLightingTransportTest, ShutdownClosesAtOnceAndTheNextCallReopens) {
    send();
    executor.runUntilIdle();
    bool done = false;
    // No time is advanced, so the close cannot be the idle one. Shutdown is not final either: the
    // send below opens a second channel.
    transport->shutdown([&] { done = true; });
    executor.runUntilIdle();
    EXPECT_TRUE(done);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gate->isOccupied());
    send();
    executor.runUntilIdle();
    EXPECT_EQ(channels.size(), 2u);
}

TEST(OnDemandReceiverOpenerTest, RefusesEveryKeyboardButTheReceiverAndFreesTheGate) {
    ManualExecutor executor;
    auto gate = LightingChannelGate::create(executor);
    const auto cable = [] {
        return std::optional<DeviceIdentity>(DeviceIdentity{0x3554, 0xFA0A, "Vesk R38"});
    };
    // Two refusals: a keyboard that is present but not the receiver, and no keyboard at all. Both
    // rounds share one gate, so a turn kept by the first would show up in the second.
    for (const auto& device : std::vector<std::function<std::optional<DeviceIdentity>()>>{
             cable, [] { return std::optional<DeviceIdentity>(); }}) {
        auto transport = OnDemandLightingTransport::create(executor, executor, gate, 250ms,
                                                           OnDemandLightingTransport::receiverOpener(device));
        std::optional<std::expected<void, LightingFailure>> answer;
        transport->startSend(onlineRequest(), [&](auto result) { answer = std::move(result); });
        executor.runUntilIdle();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->error(), LightingFailure(LightingSessionError{}));
        EXPECT_FALSE(gate->isOccupied());
    }
}

} // namespace
} // namespace kestrune
