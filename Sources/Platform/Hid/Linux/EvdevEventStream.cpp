/*
 * Turns raw batches into records a reader can follow across lost events. `read` hands each event
 * to `take`, which tracks the keys down and skips the rest of a broken frame; once the queue is
 * drained, `resynchronise` appends what changed meanwhile. The flags and `down_` outlive a call,
 * so a frame or a recovery may span several reads.
 */
#include "Platform/Hid/Linux/EvdevEventStream.hpp"

#include <cerrno>
#include <chrono>
#include <utility>

namespace kestrune {

EvdevEventStream::EvdevEventStream(Source source, KeyState down, std::size_t batchCapacity)
    : source_(std::move(source))
    , batch_(batchCapacity)
    , down_(down) {}

InputNode::ReadResult EvdevEventStream::read(std::vector<InputEventRecord>& events) {
    while (true) {
        const auto count = source_.read(batch_);
        if (!count && count.error() == EINTR) {
            continue;
        }
        if (!count && count.error() != EAGAIN) {
            // ENODEV after an unplug, or a node that fails otherwise: either way it is done.
            return InputNode::ReadResult::gone;
        }
        // Only `EAGAIN` still arrives here as an error, and it counts as an empty batch.
        const std::size_t taken = count.value_or(0);
        for (std::size_t index = 0; index < taken; ++index) {
            take(batch_[index], events);
        }
        if (taken == batch_.size()) {
            // More may wait, the rest of a frame among them.
            continue;
        }
        // While the broken frame is still open, the key state waits for a later read that brings
        // its `SYN_REPORT`.
        if (needsKeyState_ && !isDroppingFrame_) {
            resynchronise(events);
        }
        return InputNode::ReadResult::drained;
    }
}

void EvdevEventStream::take(const input_event& event, std::vector<InputEventRecord>& events) {
    if (event.type == EV_SYN && event.code == SYN_DROPPED) {
        // The loss itself is passed on, so that a frame decoder drops the scan it was holding.
        events.push_back(source_.record(event));
        isDroppingFrame_ = true;
        needsKeyState_ = true;
        return;
    }
    if (isDroppingFrame_) {
        // The closing `SYN_REPORT` is swallowed too, and skipped key events leave `down_` alone,
        // so the later comparison still finds them.
        isDroppingFrame_ = !(event.type == EV_SYN && event.code == SYN_REPORT);
        return;
    }
    // Autorepeat (2) changes no state, and the bound keeps the index inside the bitset.
    if (event.type == EV_KEY && event.code <= KEY_MAX && event.value != 2) {
        down_[event.code] = event.value != 0;
    }
    events.push_back(source_.record(event));
}

void EvdevEventStream::resynchronise(std::vector<InputEventRecord>& events) {
    needsKeyState_ = false;
    const std::optional<KeyState> now = source_.keysDown();
    if (now) {
        for (unsigned code = 0; code <= KEY_MAX; ++code) {
            // With 30 down in `down_` but only 48 down now, this appends 30 up, then 48 down.
            if ((*now)[code] != down_[code]) {
                events.push_back({.type = EV_KEY,
                                  .code = static_cast<std::uint16_t>(code),
                                  .value = (*now)[code] ? 1 : 0,
                                  .time = ContinuousClock::now()});
            }
        }
        down_ = *now;
    }
    events.push_back({.type = EV_SYN, .code = SYN_REPORT, .value = 0, .time = ContinuousClock::now()});
}

InputEventRecord EvdevEventStream::stampedByTheKernel(const input_event& event) {
    return {.type = event.type,
            .code = event.code,
            .value = event.value,
            .time = ContinuousClock::time_point(std::chrono::seconds(event.input_event_sec) +
                                                std::chrono::microseconds(event.input_event_usec))};
}

} // namespace kestrune
