/*
 * Turns battery reads into one status through a chain of steps on the executor. A polling step, a
 * change of keyboard or a request leads to refresh(), which lets one read through; read() hands it
 * to the reader, finishRead() checks that the answer still belongs to the wanted keyboard, and
 * accept() updates the status and the alert gate. isReading_ stays set along that chain. The
 * monitor must be owned by a shared_ptr, as create() makes it, because weak_from_this() is empty
 * otherwise.
 */
#include "VeskBattery/BatteryMonitor.hpp"

#include "Platform/Time/Clock.hpp"

namespace kestrune {

BatteryMonitor::BatteryMonitor(Executor& executor, const Clock& clock,
                               std::shared_ptr<const BatteryReader> reader, std::chrono::nanoseconds interval,
                               OnStatus onStatus, OnLowBattery onLowBattery)
    : executor_(executor)
    , clock_(clock)
    , reader_(std::move(reader))
    , interval_(interval)
    , onStatus_(std::move(onStatus))
    , onLowBattery_(std::move(onLowBattery)) {}

std::shared_ptr<BatteryMonitor> BatteryMonitor::create(Executor& executor, const Clock& clock,
                                                       std::shared_ptr<const BatteryReader> reader,
                                                       std::chrono::nanoseconds interval, OnStatus onStatus,
                                                       OnLowBattery onLowBattery) {
    // make_shared cannot reach the private constructor, so the object is made with new.
    return std::shared_ptr<BatteryMonitor>(new BatteryMonitor(executor, clock, std::move(reader), interval,
                                                              std::move(onStatus), std::move(onLowBattery)));
}

void BatteryMonitor::deviceDidChange(const std::optional<DeviceIdentity>& device, bool isConnected) {
    // A known keyboard that is not connected counts as none, so losing the connection also resets
    // the status.
    std::optional<DeviceIdentity> target = isConnected ? device : std::nullopt;
    if (target == target_) {
        return;
    }
    target_ = std::move(target);
    // The old keyboard's level must not stand for the new one, nor for a keyboard that is gone.
    if (status_.kind() != KeyboardBatteryStatus::Kind::noReading) {
        setStatus(KeyboardBatteryStatus::noReading());
    }
    if (target_) {
        // Posted, so the read does not start inside the caller's step. The target may have changed
        // again by then; the one of that moment is read.
        executor_.post([weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->refreshIfNotRecent();
            }
        });
    }
}

std::optional<std::chrono::nanoseconds> BatteryMonitor::refreshIfNotRecent() {
    // A clock set back counts as recent, like any gap shorter than the minimum.
    if (lastAttemptAt_ && lastAttemptDevice_ == target_) {
        const auto since = clock_.wallNow() - *lastAttemptAt_;
        if (since < minimumGap) {
            // A try 30 s ago gives 90 s. With the clock set back 300 s, the difference is 420 s,
            // which the minimum cuts to 120 s.
            return std::min<std::chrono::nanoseconds>(minimumGap, minimumGap - since);
        }
    }
    refresh();
    return std::nullopt;
}

void BatteryMonitor::refresh() {
    refresh([] {});
}

void BatteryMonitor::refresh(Finished finished) {
    // finished runs here too, so that polling goes on while no keyboard is connected or another
    // read is under way.
    if (isReading_ || !target_) {
        finished();
        return;
    }
    isReading_ = true;
    read(*target_, std::move(finished));
}

void BatteryMonitor::read(const DeviceIdentity& device, Finished finished) {
    // Stamped at the start, so that a failed try counts toward the gap as well.
    lastAttemptAt_ = clock_.wallNow();
    lastAttemptDevice_ = device;
    // The answer may come on another thread and after the monitor is gone, so the callback holds
    // the executor itself and locks the weak pointer only once back on it.
    reader_->readBattery(device, [weak = weak_from_this(), &executor = executor_, device,
                                  finished = std::move(finished)](BatteryReader::Result result) mutable {
        executor.post([weak = std::move(weak), device, result = std::move(result),
                       finished = std::move(finished)]() mutable {
            if (auto self = weak.lock()) {
                self->finishRead(device, std::move(result), std::move(finished));
            }
        });
    });
}

void BatteryMonitor::finishRead(const DeviceIdentity& device, BatteryReader::Result result,
                                Finished finished) {
    if (target_ == device) {
        accept(result);
    } else if (target_) {
        // The keyboard changed during the read: its answer is dropped and the new one read at once.
        read(*target_, std::move(finished));
        // isReading_ stays true, because the new read continues the same chain and takes finished
        // along.
        return;
    }
    // Cleared first, so that finished could start another read.
    isReading_ = false;
    finished();
}

void BatteryMonitor::accept(const BatteryReader::Result& result) {
    const auto now = clock_.wallNow();
    if (!result) {
        // The alert gate is left as it was: only a real reading may move it.
        const KeyboardBatteryStatus next = BatteryRules::statusAfterFailedRead(status_, now);
        if (next != status_) {
            setStatus(next);
        }
        return;
    }
    const BatteryReading reading{result->percent, result->isCharging, now};
    // Readings carry their time, so every good read is a change.
    const KeyboardBatteryStatus next = KeyboardBatteryStatus::reading(reading);
    if (next != status_) {
        setStatus(next);
    }
    const LowBatteryAlertGate::Evaluation evaluation = alertGate_.evaluating(reading);
    alertGate_ = evaluation.gate;
    if (evaluation.shouldAlert && onLowBattery_) {
        onLowBattery_(reading);
    }
}

void BatteryMonitor::setStatus(const KeyboardBatteryStatus& status) {
    status_ = status;
    if (onStatus_) {
        onStatus_(status_);
    }
}

void BatteryMonitor::start() {
    if (loop_) {
        return;
    }
    // Each start takes a fresh number: after a stop and a second start, late steps of loop 1 find
    // 2 here and end.
    loop_ = ++lastLoop_;
    executor_.post([weak = weak_from_this(), loop = *loop_] {
        if (auto self = weak.lock()) {
            self->poll(loop);
        }
    });
}

void BatteryMonitor::stop() {
    // Clearing the number stops steps already posted or waiting for a read; cancelling the timer
    // stops a poll still to come.
    loop_.reset();
    nextPoll_.cancel();
}

void BatteryMonitor::poll(std::uint64_t loop) {
    if (loop_ != loop) {
        return;
    }
    // The next poll is one interval after this read ended.
    refresh([weak = weak_from_this(), loop] {
        auto self = weak.lock();
        if (!self || self->loop_ != loop) {
            return;
        }
        self->nextPoll_ = self->executor_.postAfter(self->interval_, [weak, loop] {
            if (auto self = weak.lock()) {
                self->poll(loop);
            }
        });
    });
}

} // namespace kestrune
