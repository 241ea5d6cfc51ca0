// The lighting controller's per-key colour requests: only the newest waits, it rests for the key
// settle time and is written before any pending edit, within the same budget and gate.

#include "VeskLighting/Control/LightingController.hpp"

namespace kestrune {

namespace {

LightingFailure superseded() {
    return LightingControllerError(LightingControllerError::SupersededByNewerKeyRequest{});
}

} // namespace

void LightingController::applyKeyColors(std::map<KeyLED, LEDColor> colors, OtherKeysPolicy others,
                                        std::optional<Brightness> brightness, Reply<KeyPaintResult> reply) {
    PendingKeyRequest::Paint paint{std::move(colors), others, brightness};
    onExecutor([paint = std::move(paint), reply = std::move(reply)](LightingController& self) mutable {
        ++self.requestsReceived_;
        // The waiter may be answered by a later request's write. If a restore replaces this paint
        // before it is written, the outcome holds no paint result and the caller gets the
        // superseded failure; a newer paint answers it with its own result.
        self.request(std::move(paint), [reply = std::move(reply)](Result<KeyOutcome> outcome) mutable {
            if (!outcome) {
                reply(std::unexpected(std::move(outcome.error())));
            } else if (const auto* painted = outcome->painted()) {
                reply(*painted);
            } else {
                reply(std::unexpected(superseded()));
            }
        });
    });
}

void LightingController::restoreEffect(Reply<KeyResetResult> reply) {
    onExecutor([reply = std::move(reply)](LightingController& self) mutable {
        ++self.requestsReceived_;
        self.request(PendingKeyRequest::Restore{},
                     [reply = std::move(reply)](Result<KeyOutcome> outcome) mutable {
                         if (!outcome) {
                             reply(std::unexpected(std::move(outcome.error())));
                         } else if (const auto* restored = outcome->restored()) {
                             reply(*restored);
                         } else {
                             reply(std::unexpected(superseded()));
                         }
                     });
    });
}

// A newer request takes the place of the pending one without telling its callers: they stay and
// learn the outcome of the write that takes the newest.
void LightingController::request(PendingKeyRequest request, KeyWaiter waiter) {
    const Duration now = clock_->now();
    pendingKeys_ = std::move(request);
    // Each request restarts the rest, so the settle time counts from the newest one.
    keyRequestedAt_ = now;
    // With the budget spent, the caller is answered here and its waiter is not stored, so the
    // later write cannot answer it a second time.
    if (const auto wait = ledger_.retryAfter(now)) {
        // Written anyway once the budget allows, with nobody waiting for it.
        ensureDraining();
        waiter(std::unexpected(LightingControllerError(LightingControllerError::WriteLimited{*wait})));
        return;
    }
    keyWaiters_.push_back(std::move(waiter));
    ensureDraining();
    // A wait already armed was timed without this request, so it must not decide when the drain
    // looks next.
    cancelSleep();
}

// Without a pending request this does nothing; one already being written has left `pendingKeys_`
// and still answers its own callers.
void LightingController::discardPendingKeyRequest() {
    if (!pendingKeys_) {
        return;
    }
    // The state is cleared before the observer and the waiters run, so they find no pending
    // request.
    pendingKeys_.reset();
    keyRequestedAt_.reset();
    limitAnnounced_ = false;
    cancelSleep();
    const LightingFailure discarded =
        LightingControllerError(LightingControllerError::KeyColorsDiscardedAtQuit{});
    observe(LightingControllerEvent::Failed{describe_(discarded)});
    finishKeyWaiters(std::unexpected(discarded));
}

// Requires a pending request, since the optional is read unchecked. Request and waiters are moved
// out together before the call, so a request arriving during the write starts a new batch and is
// not answered with this result.
void LightingController::writePendingKeys() {
    PendingKeyRequest request = std::move(*pendingKeys_);
    pendingKeys_.reset();
    keyRequestedAt_.reset();
    limitAnnounced_ = false;
    std::vector<KeyWaiter> taken = std::exchange(keyWaiters_, {});
    // Read before the gate is requested, so the time spent waiting for it lies after this stamp,
    // under which the write is later recorded in the budget.
    const Duration started = clock_->now();
    exclusiveCall<KeyOutcome>(
        [request = std::move(request)](const LightingOperations& client) -> Result<KeyOutcome> {
            if (const auto* paint = request.as<PendingKeyRequest::Paint>()) {
                return client.paintKeys(paint->colors, paint->others, paint->brightness);
            }
            return client.resetKeyColors();
        },
        [taken = std::move(taken), started](LightingController& self, Result<KeyOutcome> written) mutable {
            self.finishKeyWrite(std::move(taken), started, std::move(written));
        });
}

void LightingController::finishKeyWrite(std::vector<KeyWaiter> taken, Duration started,
                                        Result<KeyOutcome> result) {
    // Set after failures too, as a failed attempt also counts as the last write.
    lastWriteEnd_ = clock_->now();
    // A failure can still have used flash, so the budget is charged by what the outcome or error
    // reports, not by success.
    if (result ? result->usedFlash() : LightingWriteLedger::usedFlash(result.error())) {
        ledger_.record(started);
    }
    if (!result) {
        observe(LightingControllerEvent::Failed{describe_(result.error())});
    } else if (const auto* painted = result->painted()) {
        observe(LightingControllerEvent::KeysPainted{*painted});
    } else {
        // An outcome that is not a paint must be a restore, which this unchecked read relies on.
        observe(LightingControllerEvent::KeysRestored{*result->restored()});
    }
    // A failed request is dropped, not tried again.
    for (auto& waiter : taken) {
        waiter(result);
    }
    // Runs last, so the write is recorded and its callers answered before the drain chooses its
    // next step.
    drainPass();
}

void LightingController::finishKeyWaiters(const Result<KeyOutcome>& outcome) {
    // The list is emptied before any answer runs, so a waiter added meanwhile is kept for a later
    // outcome and cannot disturb this loop.
    for (auto& waiter : std::exchange(keyWaiters_, {})) {
        waiter(outcome);
    }
}

} // namespace kestrune
