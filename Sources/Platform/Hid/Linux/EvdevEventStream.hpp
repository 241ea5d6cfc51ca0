#pragma once

// The events of one node as its reader promises them, out of the raw batches `read(2)` gives.
// The kernel hands out whole frames, but a batch that fills up may end inside one; a frame is only
// ever continued by the next batch, never closed or dropped by the end of a read. When the node's
// queue overflowed, the kernel keeps `SYN_DROPPED` and what came after it: the frame it broke is
// dropped up to its `SYN_REPORT`, every whole frame after it is passed on, and once the queue is
// drained the key state is asked of the kernel and the difference appended, closed by a
// `SYN_REPORT`. Asking when the queue is empty loses no edge that was still waiting: the kernel
// drops the queued key events with its answer, and the answer holds them.

#include "Platform/Hid/Linux/InputNode.hpp"

#include <bitset>
#include <cstddef>
#include <expected>
#include <functional>
#include <linux/input.h>
#include <optional>
#include <span>
#include <vector>

namespace kestrune {

class EvdevEventStream {
public:
    using KeyState = std::bitset<KEY_MAX + 1>;
    struct Source {
        // One `read(2)` into `batch`: the events read, or the errno (`EAGAIN` when none waits).
        std::function<std::expected<std::size_t, int>(std::span<input_event> batch)> read;
        // The keys down now (`EVIOCGKEY` on the node's own descriptor); none when it cannot tell.
        std::function<std::optional<KeyState>()> keysDown;
        // The event as the program stamps it.
        std::function<InputEventRecord(const input_event&)> record;
    };

    // `down` is the key state when the node was opened.
    EvdevEventStream(Source source, KeyState down, std::size_t batchCapacity = 256);

    InputNode::ReadResult read(std::vector<InputEventRecord>& events);

    // The event with the time the kernel stamped it with, for a node that stamps on the continuous
    // clock (`EVIOCSCLOCKID` with `CLOCK_MONOTONIC`).
    static InputEventRecord stampedByTheKernel(const input_event& event);

private:
    void take(const input_event& event, std::vector<InputEventRecord>& events);
    void resynchronise(std::vector<InputEventRecord>& events);

    Source source_;
    std::vector<input_event> batch_;
    // The keys down as the events passed on so far say.
    KeyState down_;
    // Inside the frame the loss broke.
    bool isDroppingFrame_ = false;
    // Events were lost and the key state is not asked yet.
    bool needsKeyState_ = false;
};

} // namespace kestrune
