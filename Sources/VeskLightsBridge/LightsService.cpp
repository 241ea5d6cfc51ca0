/*
 * Turns panel requests into chains of steps that hop between the controller's callbacks and the
 * service's executor. A snapshot is one read and an answer; an apply is a read, a comparison with
 * the wanted settings, at most one write, and an answer built from the block that was written.
 * Controller callbacks post back to the executor before `lastKnown_` is touched, so that field
 * needs no lock. Failures end in answerSnapshot or applyFailed, which choose between the last
 * known values, an unavailable answer and a failed status.
 */
#include "VeskLightsBridge/LightsService.hpp"

#include "VeskLighting/Control/LightingController.hpp"
#include "VeskLightsBridge/LightingDeviceTarget.hpp"
#include "VeskLightsBridge/LightsBridgeText.hpp"
#include "VeskLightsBridge/LightsConversion.hpp"
#include "VeskLightsBridge/LightsErrorText.hpp"
#include "VeskLightsBridge/LightsFailureRelay.hpp"
#include "VeskRules/L10n.hpp"

namespace kestrune {

namespace {

// A write without a verification passes; only a verification that is present and does not match
// fails it.
bool passes(const LightingWriteResult& result) {
    return !result.verification || result.verification->matches();
}

bool isNothingToWrite(const LightingFailure& failure) {
    const auto* controller = failure.as<LightingControllerError>();
    return controller != nullptr && controller->kind() == LightingControllerErrorKind::nothingToWrite;
}

} // namespace

std::shared_ptr<LightsService> LightsService::create(Executor& executor,
                                                     std::shared_ptr<LightingController> controller,
                                                     std::shared_ptr<const LightingDeviceTarget> target,
                                                     std::shared_ptr<LightsFailureRelay> relay) {
    // The constructor is private, so make_shared cannot reach it. The shared ownership set up here
    // is what weak_from_this depends on.
    return std::shared_ptr<LightsService>(
        new LightsService(executor, std::move(controller), std::move(target), std::move(relay)));
}

LightsService::LightsService(Executor& executor, std::shared_ptr<LightingController> controller,
                             std::shared_ptr<const LightingDeviceTarget> target,
                             std::shared_ptr<LightsFailureRelay> relay)
    : executor_(executor)
    , controller_(std::move(controller))
    , target_(std::move(target))
    , relay_(std::move(relay)) {}

// The queued step holds only a weak pointer, so waiting work does not keep the service alive. If
// the service is gone when the step's turn comes, the step is dropped and a reply inside it is
// destroyed without being called.
void LightsService::onExecutor(Step step) {
    executor_.post([weak = weak_from_this(), step = std::move(step)]() mutable {
        if (const auto self = weak.lock()) {
            step(*self);
        }
    });
}

void LightsService::readState(std::move_only_function<void(LightsService&, Result<LightingReadout>)> read) {
    controller_->readState(
        [weak = weak_from_this(), read = std::move(read)](Result<LightingReadout> result) mutable {
            if (const auto self = weak.lock()) {
                self->onExecutor([read = std::move(read), result = std::move(result)](
                                     LightsService& service) mutable { read(service, std::move(result)); });
            }
        });
}

void LightsService::snapshot(Reply reply) {
    onExecutor(
        [reply = std::move(reply)](LightsService& self) mutable { self.snapshotNow(std::move(reply)); });
}

void LightsService::snapshotNow(Reply reply) {
    if (!target_->isReceiver()) {
        reply(unavailableAnswer());
        return;
    }
    readState([reply = std::move(reply)](LightsService& self, Result<LightingReadout> read) mutable {
        self.answerSnapshot(read, std::move(reply));
    });
}

// The read and the conversion can both fail, so their errors are folded into one result and sorted
// by the same branches.
void LightsService::answerSnapshot(const Result<LightingReadout>& read, Reply reply) {
    Result<KeyboardLightsState> converted =
        read ? remember(read->block) : Result<KeyboardLightsState>(std::unexpected(read.error()));
    if (converted) {
        reply(std::move(*converted));
        return;
    }
    const LightingFailure& failure = converted.error();
    // A cancelled read is not shown as a failure: the last values go out with the status they
    // already had.
    if (failure.is<LightingCancelled>()) {
        reply(lastKnown_);
    } else if (LightsErrorMapping::isAbsence(failure)) {
        reply(unavailableAnswer());
    } else {
        LightsBridgeText::registered();
        reply(
            lastKnown_.withStatus(LightsStatus::failed(LightsErrorText::message(failure, L10n::language()))));
    }
}

void LightsService::apply(LightsSettings settings, Reply reply) {
    onExecutor([settings, reply = std::move(reply)](LightsService& self) mutable {
        // Checked before the ScreenWrite is made, so this way out never raises the count.
        if (!self.target_->isReceiver()) {
            reply(self.unavailableAnswer());
            return;
        }
        // Counted from here until the answer is ready, on every way out.
        Reply counted = [write = LightsFailureRelay::ScreenWrite(self.relay_),
                         reply = std::move(reply)](KeyboardLightsState answer) mutable {
            {
                // Moving the guard into this inner scope destroys it at the closing brace, so the
                // count is already lowered when the reply runs. If the reply is dropped uncalled,
                // the guard goes with the lambda.
                const auto ended = std::move(write);
            }
            reply(std::move(answer));
        };
        self.readState([settings, reply = std::move(counted)](LightsService& service,
                                                              Result<LightingReadout> read) mutable {
            service.applyRead(settings, read, std::move(reply));
        });
    });
}

void LightsService::applyRead(const LightsSettings& settings, const Result<LightingReadout>& read,
                              Reply reply) {
    if (!read) {
        applyFailed(read.error(), std::move(reply));
        return;
    }
    // Compared with the block just read and not with `lastKnown_`, which may be older.
    auto changes = LightsConversion::changes(read->block, settings);
    if (!changes) {
        applyFailed(changes.error(), std::move(reply));
        return;
    }
    // With no difference the controller gets no write, and the block just read becomes the answer.
    if (changes->empty()) {
        auto converted = remember(read->block);
        if (!converted) {
            applyFailed(converted.error(), std::move(reply));
            return;
        }
        reply(std::move(*converted));
        return;
    }
    // The whole request is one change to the controller: one write of the budget, and one answer
    // that tells whether all of it was kept.
    controller_->apply(std::move(*changes), [weak = weak_from_this(), reply = std::move(reply)](
                                                Result<LightingWriteResult> written) mutable {
        if (const auto self = weak.lock()) {
            self->onExecutor(
                [written = std::move(written), reply = std::move(reply)](LightsService& service) mutable {
                    service.applyWritten(written, std::move(reply));
                });
        }
    });
}

void LightsService::applyWritten(const Result<LightingWriteResult>& written, Reply reply) {
    if (!written) {
        applyFailed(written.error(), std::move(reply));
        return;
    }
    if (!passes(*written)) {
        LightsBridgeText::registered();
        currentValues(LightsStatus::failed(L10n::tr(LightsBridgeText::readBackDiffers)), std::move(reply));
        return;
    }
    // When no block was sent, the one from before the write is remembered instead.
    auto converted = remember(written->sent ? *written->sent : written->before);
    if (!converted) {
        applyFailed(converted.error(), std::move(reply));
        return;
    }
    reply(std::move(*converted));
}

// The controller finding nothing to write is no failure for the panel, so it ends in a plain
// snapshot. Failures other than absence take one more read, so that the failed status comes with
// current values.
void LightsService::applyFailed(const LightingFailure& failure, Reply reply) {
    if (isNothingToWrite(failure)) {
        snapshotNow(std::move(reply));
    } else if (LightsErrorMapping::isAbsence(failure)) {
        reply(unavailableAnswer());
    } else {
        LightsBridgeText::registered();
        currentValues(LightsStatus::failed(LightsErrorText::message(failure, L10n::language())),
                      std::move(reply));
    }
}

// The status passed in wins over the outcome of this read: if the read fails too, its own error is
// dropped and the caller still learns of the first failure.
void LightsService::currentValues(LightsStatus status, Reply reply) {
    readState([status = std::move(status), reply = std::move(reply)](LightsService& self,
                                                                     Result<LightingReadout> read) mutable {
        const auto fresh =
            read ? self.remember(read->block) : Result<KeyboardLightsState>(std::unexpected(read.error()));
        reply((fresh ? *fresh : self.lastKnown_).withStatus(std::move(status)));
    });
}

// `lastKnown_` changes only after a successful conversion, so a block that cannot be converted
// leaves the earlier values in place.
LightsService::Result<KeyboardLightsState> LightsService::remember(const LEDSettingsBlock& block) {
    auto converted = LightsConversion::snapshot(block);
    if (!converted) {
        return std::unexpected(LightingFailure(converted.error()));
    }
    lastKnown_ = *converted;
    return std::move(*converted);
}

// Only the answer is marked unavailable; `lastKnown_` keeps its values and status for later
// answers.
KeyboardLightsState LightsService::unavailableAnswer() const {
    return lastKnown_.withStatus(LightsStatus::unavailable());
}

} // namespace kestrune
