/*
 * Gathers lighting edits into one pending set, writes them through a client within a write budget,
 * and serves reads over the same channel. Public calls become steps on the executor. A single
 * drain waits for settling, the minimum interval and the ledger, then takes the pending edits
 * together with their waiters. Reads and writes run on the worker while holding a gate, so they do
 * not overlap, and a failed channel is reopened before the next one uses it. Results return to the
 * executor, and a finished block write starts the next drain pass.
 */
#include "VeskLighting/Control/LightingController.hpp"

#include <algorithm>

namespace kestrune {

namespace {

LightingFailure writeLimited(LightingController::Duration retryAfter) {
    return LightingControllerError(LightingControllerError::WriteLimited{retryAfter});
}

} // namespace

LightingController::LightingController(Executor& executor, Executor& worker, Setup setup)
    : executor_(executor)
    , worker_(worker)
    , client_(std::move(setup.client))
    , makeClient_(std::move(setup.makeClient))
    , clock_(std::move(setup.clock))
    , describe_(std::move(setup.describe))
    , observer_(std::move(setup.observer))
    , ledger_(setup.budget)
    , keySettleTime_(setup.keySettleTime) {}

// The callbacks reach the controller through weak_from_this(), which works only for an object
// owned by a shared_ptr.
std::shared_ptr<LightingController> LightingController::create(Executor& executor, Executor& worker,
                                                               Setup setup) {
    return std::shared_ptr<LightingController>(new LightingController(executor, worker, std::move(setup)));
}

// Callbacks already handed out hold weak references, so they find the controller gone and do
// nothing.
LightingController::~LightingController() {
    sleeper_.cancel();
}

void LightingController::onExecutor(Step step) {
    // A queued step does not keep the controller alive, but once the reference is locked the
    // controller lasts until the step ends.
    executor_.post([weak = weak_from_this(), step = std::move(step)]() mutable {
        if (auto self = weak.lock()) {
            step(*self);
        }
    });
}

void LightingController::observe(LightingControllerEvent event) const {
    if (observer_) {
        observer_(event);
    }
}

// MARK: the operations

void LightingController::adjustBrightness(int steps) {
    onExecutor([steps](LightingController& self) {
        // Zero steps must not reach settleKnob(), which would push back the deadline of edits
        // already waiting.
        if (steps == 0) {
            return;
        }
        self.pending_ = self.pending_.adjustingBrightness(steps);
        self.settleKnob();
    });
}

void LightingController::nextEffect() {
    onExecutor([](LightingController& self) {
        self.pending_ = self.pending_.addingEffectStep();
        self.settleKnob();
    });
}

// Every step moves the deadline, so a turning knob is written once it has rested.
void LightingController::settleKnob() {
    // Steps at 0 ms and 100 ms give a deadline of 100 ms plus knobSettleTime. A drain already
    // asleep is not woken: it wakes at the old deadline, finds the new one and sleeps for the
    // rest.
    settleDeadline_ = clock_->now() + knobSettleTime;
    ensureDraining();
}

void LightingController::apply(LightingChange change, Reply<LightingWriteResult> reply) {
    apply(std::vector{change}, std::move(reply));
}

void LightingController::apply(std::vector<LightingChange> changes, Reply<LightingWriteResult> reply) {
    onExecutor([changes = std::move(changes), reply = std::move(reply)](LightingController& self) mutable {
        self.applyNow(changes, std::move(reply));
    });
}

void LightingController::applyNow(const std::vector<LightingChange>& changes,
                                  Reply<LightingWriteResult> reply) {
    ++requestsReceived_;
    for (const LightingChange& change : changes) {
        pending_ = pending_.merging(change);
    }
    // Somebody waits now, so the knob's settling no longer holds the write back.
    writeWithoutSettling_ = true;
    // The merged edits stay pending and the drain writes them once the budget allows, but this
    // caller is told of the limit at once instead of being kept waiting.
    if (const auto wait = ledger_.retryAfter(clock_->now())) {
        ensureDraining();
        reply(std::unexpected(writeLimited(*wait)));
        return;
    }
    enqueueWaiter([reply = std::move(reply)](Result<std::optional<LightingWriteResult>> written) mutable {
        if (!written) {
            reply(std::unexpected(std::move(written.error())));
        } else if (!written->has_value()) {
            // No value means that the drain ended with nothing left to write.
            reply(std::unexpected(LightingControllerError(LightingControllerError::NothingToWrite{})));
        } else {
            reply(std::move(**written));
        }
    });
}

void LightingController::flush(Reply<std::optional<LightingWriteResult>> reply) {
    onExecutor(
        [reply = std::move(reply)](LightingController& self) mutable { self.flushNow(std::move(reply)); });
}

void LightingController::flushNow(BlockWaiter reply) {
    ++requestsReceived_;
    discardPendingKeyRequest();
    if (pending_.isEmpty()) {
        // Taking the gate waits for a write or read in progress to end.
        acquire([reply = std::move(reply)](LightingController& self) mutable {
            // The gate is released before the answer, so the callback cannot hold up the next in
            // line.
            self.release();
            reply(std::nullopt);
        });
        return;
    }
    writeWithoutSettling_ = true;
    if (const auto wait = ledger_.retryAfter(clock_->now())) {
        ensureDraining();
        reply(std::unexpected(writeLimited(*wait)));
        return;
    }
    enqueueWaiter(std::move(reply));
}

// The waiter is queued before the drain is started or woken, so the next pass already finds it.
// During a write there is no sleep to cancel, and the waiter is served by the pass that follows.
void LightingController::enqueueWaiter(BlockWaiter waiter) {
    waiters_.push_back(std::move(waiter));
    ensureDraining();
    cancelSleep();
}

// MARK: the drain

void LightingController::ensureDraining() {
    // The flag stays set through sleeps and writes until endDrain(), so there is one chain of
    // passes at a time.
    if (isDraining_) {
        return;
    }
    isDraining_ = true;
    onExecutor([](LightingController& self) { self.drainPass(); });
}

void LightingController::drainPass() {
    if (pending_.isEmpty() && !pendingKeys_) {
        endDrain();
        return;
    }
    const Duration now = clock_->now();
    if (const auto wait = ledger_.retryAfter(now)) {
        // Only the callers are answered here. The pending edits and the key request are kept for
        // the pass after the sleep.
        finishWaiters(std::unexpected(writeLimited(*wait)));
        finishKeyWaiters(std::unexpected(writeLimited(*wait)));
        // Passes can repeat while the limit lasts; the flag keeps them to one Limited event until
        // a block write starts or the drain ends.
        if (!limitAnnounced_) {
            limitAnnounced_ = true;
            observe(LightingControllerEvent::Limited{*wait});
        }
        sleepUntilDue(*wait);
        return;
    }
    const Duration earliest =
        lastWriteEnd_ ? *lastWriteEnd_ + ledger_.budget().minimumInterval() : Duration::zero();
    Duration settled = Duration::zero();
    if (pendingKeys_) {
        // A key request is written first, and only its own settle time counts meanwhile.
        settled = keyRequestedAt_.value_or(Duration::zero()) + keySettleTime_;
    } else if (!writeWithoutSettling_ && settleDeadline_) {
        settled = *settleDeadline_;
    }
    // Both bounds must have passed. If the last write ended at 10 s, the interval is 2 s and the
    // knob settles at 11 s, the write is due at 12 s, and a pass at 10.5 s sleeps for 1.5 s.
    const Duration due = std::max(earliest, settled);
    if (now >= due) {
        writePending();
    } else {
        sleepUntilDue(due - now);
    }
}

void LightingController::sleepUntilDue(Duration wait) {
    sleeper_ = clock_->sleep(wait, [weak = weak_from_this()](std::expected<void, LightingFailure> woke) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Cleared before the next pass, because that pass may store a new sleep here, which a
        // later reset would wipe out.
        self->sleeper_ = {};
        if (woke) {
            self->drainPass();
        } else {
            self->sleepFailed(woke.error());
        }
    });
}

void LightingController::sleepFailed(const LightingFailure& error) {
    // Without a working sleep the drain cannot wait for the due time, so all pending work is
    // dropped and the callers get the error. The waiter lists are empty by the time endDrain()
    // runs, so nobody is answered twice.
    pending_ = {};
    settleDeadline_.reset();
    writeWithoutSettling_ = false;
    pendingKeys_.reset();
    keyRequestedAt_.reset();
    observe(LightingControllerEvent::Failed{describe_(error)});
    finishWaiters(std::unexpected(error));
    finishKeyWaiters(std::unexpected(error));
    endDrain();
}

// A new waiter or a dropped key request changes when the next write is due: the drain looks again
// at once instead of sleeping out a stale wait.
void LightingController::cancelSleep() {
    // With no sleep active, a pass is already posted or a write is running that ends in one; a
    // further pass would start a second chain.
    if (!sleeper_.isActive()) {
        return;
    }
    sleeper_.cancel();
    sleeper_ = {};
    onExecutor([](LightingController& self) { self.drainPass(); });
}

void LightingController::endDrain() {
    // Waiters still here had no write left to carry their edits, so they get an empty result
    // rather than an error.
    finishWaiters(std::nullopt);
    finishKeyWaiters(std::unexpected(LightingControllerError(LightingControllerError::NothingToWrite{})));
    limitAnnounced_ = false;
    isDraining_ = false;
}

// MARK: block writes

void LightingController::writePending() {
    // Block edits are left in pending_ while a key request goes first.
    if (pendingKeys_) {
        writePendingKeys();
        return;
    }
    // Emptying the pending set before the write lets edits that arrive during it gather for the
    // next one.
    PendingLightingChanges changes = std::exchange(pending_, {});
    settleDeadline_.reset();
    writeWithoutSettling_ = false;
    limitAnnounced_ = false;
    // Callers from now on wait for the next write.
    std::vector<BlockWaiter> taken = std::exchange(waiters_, {});
    // This time is what the ledger records, and it is taken before any wait for the gate or for a
    // reopened channel.
    const Duration started = clock_->now();
    exclusiveCall<LightingWriteResult>(
        [changes](const LightingOperations& client) { return client.apply(changes); },
        [taken = std::move(taken), started](LightingController& self,
                                            Result<LightingWriteResult> written) mutable {
            self.finishBlockWrite(std::move(taken), started, std::move(written));
        });
}

void LightingController::finishBlockWrite(std::vector<BlockWaiter> taken, Duration started,
                                          Result<LightingWriteResult> result) {
    // Set after failures too, so the minimum interval also spaces out writes that went wrong.
    lastWriteEnd_ = clock_->now();
    // The budget is charged only when flash may have been used, which a failed write can also have
    // done.
    if (result ? LightingWriteLedger::usedFlash(*result) : LightingWriteLedger::usedFlash(result.error())) {
        ledger_.record(started);
    }
    if (result) {
        observe(LightingControllerEvent::Wrote{*result});
    } else {
        observe(LightingControllerEvent::Failed{describe_(result.error())});
    }
    // The edits of a failed write are dropped, not tried again.
    for (auto& waiter : taken) {
        if (result) {
            waiter(std::optional(*result));
        } else {
            waiter(std::unexpected(result.error()));
        }
    }
    // Picks up what arrived during the write, or ends the drain when nothing did.
    drainPass();
}

void LightingController::finishWaiters(const Result<std::optional<LightingWriteResult>>& outcome) {
    // The list is taken out first, so a callback that leads to a new waiter cannot alter the list
    // being walked.
    for (auto& waiter : std::exchange(waiters_, {})) {
        waiter(outcome);
    }
}

// MARK: reads

void LightingController::readState(Reply<LightingReadout> reply) {
    onExecutor([reply = std::move(reply)](LightingController& self) mutable {
        // A read queues for the same gate as the writes but neither waits for the write budget nor
        // counts against it.
        self.exclusiveCall<LightingReadout>(
            [](const LightingOperations& client) { return client.readLighting(); },
            [reply = std::move(reply)](LightingController&, Result<LightingReadout> read) mutable {
                reply(std::move(read));
            });
    });
}

void LightingController::readKeyColors(Reply<KeyColorTable> reply) {
    onExecutor([reply = std::move(reply)](LightingController& self) mutable {
        self.exclusiveCall<KeyColorTable>(
            [](const LightingOperations& client) { return client.readKeyColors(); },
            [reply = std::move(reply)](LightingController&, Result<KeyColorTable> read) mutable {
                reply(std::move(read));
            });
    });
}

void LightingController::readBattery(Reply<BatteryStatus> reply) {
    onExecutor([reply = std::move(reply)](LightingController& self) mutable {
        self.readBatteryNow(std::move(reply));
    });
}

// Cached answers still wait for the gate, so they never overtake a write in progress.
void LightingController::readBatteryNow(Reply<BatteryStatus> reply) {
    // Takes the gate and the call separately instead of using exclusiveCall, because the cache
    // must be checked after the gate is granted and filled before it is released.
    exclusively([reply = std::move(reply)](LightingController& self, Result<void> opened) mutable {
        if (!opened) {
            self.release();
            reply(std::unexpected(std::move(opened.error())));
            return;
        }
        const Duration now = self.clock_->now();
        if (self.lastBattery_ && now - self.lastBattery_->second < batteryCacheTime) {
            self.release();
            reply(self.lastBattery_->first);
            return;
        }
        // Failures are cached as well, so repeated requests do not keep asking a keyboard that has
        // just refused.
        if (self.lastBatteryFailure_ && now - self.lastBatteryFailure_->second < batteryCacheTime) {
            self.release();
            reply(std::unexpected(self.lastBatteryFailure_->first));
            return;
        }
        self.call<BatteryStatus>(
            [](const LightingOperations& client) { return client.readBattery(); },
            [reply = std::move(reply)](LightingController& self, Result<BatteryStatus> read) mutable {
                self.answerBatteryRead(std::move(read), std::move(reply));
            });
    });
}

void LightingController::answerBatteryRead(Result<BatteryStatus> result, Reply<BatteryStatus> reply) {
    if (result) {
        lastBattery_.emplace(*result, clock_->now());
        lastBatteryFailure_.reset();
    } else if (!LightingClientError::leavesChannelUnusable(result.error())) {
        // A channel that failed is not asked again for a minute: it is reopened instead.
        lastBatteryFailure_.emplace(result.error(), clock_->now());
    }
    // The cache is filled by now, so a battery request next in line can be answered from it
    // without another read.
    release();
    reply(std::move(result));
}

// MARK: the gate and the channel

void LightingController::exclusively(Opened opened) {
    // Whoever passes a callback here owns the gate when it runs, with or without an error, and
    // must call release() exactly once.
    acquire([opened = std::move(opened)](LightingController& self) mutable {
        self.reopenIfNeeded(std::move(opened));
    });
}

void LightingController::acquire(Step granted) {
    // A free gate is granted within this call; otherwise the step joins the queue and runs in
    // order of arrival.
    if (!isBusy_) {
        isBusy_ = true;
        granted(*this);
        return;
    }
    gateWaiters_.push_back(std::move(granted));
}

void LightingController::release() {
    if (gateWaiters_.empty()) {
        isBusy_ = false;
        return;
    }
    // The gate passes straight to the first waiter, which runs as its own step.
    Step next = std::move(gateWaiters_.front());
    gateWaiters_.pop_front();
    // isBusy_ stays true during the handover, so a request that arrives before this step runs
    // cannot overtake it.
    onExecutor(std::move(next));
}

void LightingController::reopenIfNeeded(Opened opened) {
    // Without a factory there is no way to reopen, so the present client goes on being used even
    // after a failure.
    if (!channelFailedAt_ || !makeClient_) {
        opened(*this, {});
        return;
    }
    // If the channel failed at 10 s, the delay is 3 s and it is now 11 s, 2 s remain. The gate
    // stays held meanwhile, so other reads and writes queue behind this one.
    const Duration wait = *channelFailedAt_ + reopenDelay - clock_->now();
    if (wait <= Duration::zero()) {
        reopen(std::move(opened));
        return;
    }
    clock_->sleep(wait, [weak = weak_from_this(),
                         opened = std::move(opened)](std::expected<void, LightingFailure> woke) mutable {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (woke) {
            self->reopen(std::move(opened));
        } else {
            opened(*self, std::unexpected(std::move(woke.error())));
        }
    });
}

void LightingController::reopen(Opened opened) {
    // The old channel is closed on the worker; the controller does not wait for it.
    worker_.post([retired = client_] { retired->retire(); });
    // The factory runs on the worker so that opening a channel does not block the executor. The
    // weak reference is locked only back on the executor, where the controller's state is changed.
    worker_.post([weak = weak_from_this(), &executor = executor_, makeClient = makeClient_,
                  opened = std::move(opened)]() mutable {
        auto made = makeClient();
        executor.post([weak, made = std::move(made), opened = std::move(opened)]() mutable {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!made) {
                // The next try waits the full delay again.
                self->channelFailedAt_ = self->clock_->now();
                opened(*self, std::unexpected(std::move(made.error())));
                return;
            }
            self->client_ = std::move(*made);
            self->channelFailedAt_.reset();
            opened(*self, {});
        });
    });
}

template <class T> void LightingController::exclusiveCall(Operation<T> operation, Answered<T> answered) {
    exclusively([operation = std::move(operation),
                 answered = std::move(answered)](LightingController& self, Result<void> opened) mutable {
        if (!opened) {
            // Even a failed opening holds the gate, so it has to be released on this path too.
            self.release();
            answered(self, std::unexpected(std::move(opened.error())));
            return;
        }
        self.call<T>(std::move(operation),
                     [answered = std::move(answered)](LightingController& self, Result<T> result) mutable {
                         // Released first because the answer may start the next write, which asks
                         // for the gate itself.
                         self.release();
                         answered(self, std::move(result));
                     });
    });
}

template <class T> void LightingController::call(Operation<T> operation, Answered<T> answered) {
    // Expects the gate to be held. The job keeps its own reference to the client, so the client
    // outlives the operation even if the controller goes away, and the executor must outlive the
    // job.
    worker_.post([weak = weak_from_this(), &executor = executor_, client = client_,
                  operation = std::move(operation), answered = std::move(answered)]() mutable {
        Result<T> result = operation(*client);
        executor.post([weak, result = std::move(result), answered = std::move(answered)]() mutable {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!result && LightingClientError::leavesChannelUnusable(result.error())) {
                // Noted before the answer is given, so whatever the answer starts next already
                // goes through the reopening.
                self->channelFailedAt_ = self->clock_->now();
            }
            answered(*self, std::move(result));
        });
    });
}

// The template bodies are in this source file, so another translation unit can link to the
// KeyOutcome form only through this explicit instantiation.
template void LightingController::exclusiveCall<KeyOutcome>(Operation<KeyOutcome>, Answered<KeyOutcome>);

} // namespace kestrune
