#pragma once

// The one way from the application to the keyboard's lighting. Lighting edits fold into one set of
// pending intents, knob steps and key colours settle before they are written, and one drain writes
// them one at a time within the write budget; every caller that waits learns the outcome of the
// write that carried its edit, and an observer hears of every write, failure and spent budget. All
// use of the client, writes and reads alike, passes one at a time through the controller's own
// first-come gate. After a failure that leaves the channel unusable, a client factory (when given)
// replaces the client.
//
// An actor: its state lives on its executor. The operations may be called from any thread (they
// post there); answers, observer events and descriptions run on the controller's executor and
// must return quickly without waiting for the controller. The blocking client calls run on the
// worker, which must be neither the controller's executor nor an executor of the client's
// transport (unless, as in tests, the client never blocks). The drain is a flag with, at any time,
// at most one write in flight, one armed wait or one pass posted.

#include "Platform/Executors/Executor.hpp"
#include "VeskLighting/Block/LightingChange.hpp"
#include "VeskLighting/Block/PendingLightingChanges.hpp"
#include "VeskLighting/Control/KeyColorRequests.hpp"
#include "VeskLighting/Control/LightingControllerClock.hpp"
#include "VeskLighting/Control/LightingControllerEvent.hpp"
#include "VeskLighting/Control/LightingOperations.hpp"
#include "VeskLighting/Control/LightingWriteLedger.hpp"
#include "VeskLighting/Protocol/LightingTiming.hpp"

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrune {

class LightingController : public std::enable_shared_from_this<LightingController> {
public:
    using Duration = LightingControllerClock::Duration;
    template <class T> using Result = std::expected<T, LightingFailure>;
    template <class T> using Reply = std::move_only_function<void(Result<T>)>;
    using Observer = std::function<void(const LightingControllerEvent&)>;
    using Describe = std::function<std::string(const LightingFailure&)>;
    // Makes a new client on the worker; it may wait and fail.
    using ClientFactory = std::function<Result<std::shared_ptr<const LightingOperations>>()>;

    // The knob's settle time, the wait before a reopen and the battery cache's lifetime.
    static constexpr Duration knobSettleTime = LightingTiming{}.knobSettleTime;
    static constexpr Duration reopenDelay = LightingTiming{}.reopenDelay;
    static constexpr Duration batteryCacheTime = LightingTiming{}.minimumBatteryInterval;

    struct Setup {
        std::shared_ptr<const LightingOperations> client;
        // None: a failed channel is only marked, and the same client goes on.
        ClientFactory makeClient;
        std::shared_ptr<LightingControllerClock> clock;
        LightingWriteBudget budget = LightingWriteBudget::standard();
        Duration keySettleTime = LightingTiming{}.keyColorsSettleTime;
        Describe describe;
        Observer observer;
    };

    // Both executors must outlive the controller's work; the clock's waits must end on `executor`.
    // Starts nothing.
    static std::shared_ptr<LightingController> create(Executor& executor, Executor& worker, Setup setup);
    ~LightingController();

    LightingController(const LightingController&) = delete;
    LightingController& operator=(const LightingController&) = delete;

    // Knob steps: folded into the pending edits and written once the knob has rested; nobody waits.
    void adjustBrightness(int steps);
    void nextEffect();

    // Answers with the result of the write that carries the change; at once with `writeLimited`
    // when the budget is spent (the change is still written later).
    void apply(LightingChange change, Reply<LightingWriteResult> reply);
    // Several changes folded into one edit: one write, whose result answers for all of them.
    void apply(std::vector<LightingChange> changes, Reply<LightingWriteResult> reply);
    // Drops a pending key request, then answers with the write of the pending edits, or with none
    // once the client is free when nothing is pending. Used at quit.
    void flush(Reply<std::optional<LightingWriteResult>> reply);

    // Per-key colours: the newest request is written after it has rested for the key settle time,
    // before any pending edit; a request of the other kind that takes its place fails it with
    // `supersededByNewerKeyRequest`.
    void applyKeyColors(std::map<KeyLED, LEDColor> colors, OtherKeysPolicy others,
                        std::optional<Brightness> brightness, Reply<KeyPaintResult> reply);
    void restoreEffect(Reply<KeyResetResult> reply);

    // Reads through the gate; they never count against the budget.
    void readKeyColors(Reply<KeyColorTable> reply);
    void readState(Reply<LightingReadout> reply);
    // Answered from the last reading, or the last failure, for a minute.
    void readBattery(Reply<BatteryStatus> reply);

    // On the controller's executor.
    bool isDraining() const { return isDraining_; }
    std::int64_t requestsReceived() const { return requestsReceived_; }

private:
    using BlockWaiter = Reply<std::optional<LightingWriteResult>>;
    using KeyWaiter = Reply<KeyOutcome>;
    using Step = std::move_only_function<void(LightingController&)>;
    using Opened = std::move_only_function<void(LightingController&, Result<void>)>;
    template <class T> using Answered = std::move_only_function<void(LightingController&, Result<T>)>;
    template <class T> using Operation = std::move_only_function<Result<T>(const LightingOperations&)>;

    LightingController(Executor& executor, Executor& worker, Setup setup);

    void onExecutor(Step step);
    void observe(LightingControllerEvent event) const;

    void applyNow(const std::vector<LightingChange>& changes, Reply<LightingWriteResult> reply);
    void flushNow(BlockWaiter reply);
    void enqueueWaiter(BlockWaiter waiter);
    void request(PendingKeyRequest request, KeyWaiter waiter);
    void discardPendingKeyRequest();
    void settleKnob();

    void ensureDraining();
    void drainPass();
    void sleepUntilDue(Duration wait);
    void sleepFailed(const LightingFailure& error);
    void cancelSleep();
    void endDrain();

    void writePending();
    void finishBlockWrite(std::vector<BlockWaiter> taken, Duration started,
                          Result<LightingWriteResult> result);
    void writePendingKeys();
    void finishKeyWrite(std::vector<KeyWaiter> taken, Duration started, Result<KeyOutcome> result);
    void finishWaiters(const Result<std::optional<LightingWriteResult>>& outcome);
    void finishKeyWaiters(const Result<KeyOutcome>& outcome);

    void readBatteryNow(Reply<BatteryStatus> reply);
    void answerBatteryRead(Result<BatteryStatus> result, Reply<BatteryStatus> reply);

    // Takes the gate, reopens the channel when it failed, then runs `opened`; whoever `opened`
    // hands on to must release the gate.
    void exclusively(Opened opened);
    void reopenIfNeeded(Opened opened);
    void reopen(Opened opened);
    void acquire(Step granted);
    void release();
    // Runs one client operation on the worker and answers on the executor; a failure that leaves
    // the channel unusable marks it.
    template <class T> void call(Operation<T> operation, Answered<T> answered);
    // The same under the gate, after a reopen when one is due; the gate is free again when
    // `answered` runs.
    template <class T> void exclusiveCall(Operation<T> operation, Answered<T> answered);

    Executor& executor_;
    Executor& worker_;
    std::shared_ptr<const LightingOperations> client_;
    ClientFactory makeClient_;
    std::shared_ptr<LightingControllerClock> clock_;
    Describe describe_;
    Observer observer_;
    LightingWriteLedger ledger_;
    bool limitAnnounced_ = false;
    std::optional<Duration> channelFailedAt_;
    PendingLightingChanges pending_;
    std::vector<BlockWaiter> waiters_;
    std::optional<PendingKeyRequest> pendingKeys_;
    std::optional<Duration> keyRequestedAt_;
    Duration keySettleTime_;
    std::vector<KeyWaiter> keyWaiters_;
    std::optional<Duration> settleDeadline_;
    bool writeWithoutSettling_ = false;
    bool isDraining_ = false;
    std::int64_t requestsReceived_ = 0;
    TimerHandle sleeper_;
    std::optional<Duration> lastWriteEnd_;
    std::optional<std::pair<BatteryStatus, Duration>> lastBattery_;
    std::optional<std::pair<LightingFailure, Duration>> lastBatteryFailure_;
    bool isBusy_ = false;
    std::deque<Step> gateWaiters_;
};

} // namespace kestrune
