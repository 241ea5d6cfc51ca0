#pragma once

// The key values the input thread handed one manager and the manager's executor has not taken yet,
// in the order they came. The input thread appends each batch and posts a drain only when none is
// pending, so that a flood wakes the manager's loop once for all that came meanwhile rather than
// once a report, and the drain takes all of it. Two buffers change places at each drain, so that
// their capacity stays and a steady stream allocates nothing.
//
// `append` belongs to the input thread, `drain` to the manager's executor; `reset` to whoever
// changes where the manager's values go. All are thread-safe.

#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace kestrune {

class LinuxHidDevice;

class ManagerValueQueue {
public:
    struct Entry {
        std::shared_ptr<LinuxHidDevice> device;
        DecodedKeyValue value;
        // How often the guard had given the device's keys back when the value was read: once it
        // gave them back again, the value reached the desktop too and must not be acted on.
        std::uint64_t releasesSoFar = 0;
        // Keeps the device behind the main loop until the value was handed on or dropped; null for
        // a value that does not hold it.
        std::shared_ptr<void> behind;
    };

    // Queues the values of one batch; the drain's ticket when the caller is to post a drain (with
    // the queue's lock released), none when one is pending already.
    std::optional<std::uint64_t> append(const std::shared_ptr<LinuxHidDevice>& device,
                                        std::span<const DecodedKeyValue> values, std::uint64_t releasesSoFar,
                                        const std::shared_ptr<void>& behind);

    // Hands `handOn` everything queued, in order, and lets go of it afterwards; nothing when the
    // ticket is of a drain posted before the last `reset`.
    template <class HandOn> void drain(std::uint64_t ticket, HandOn handOn) {
        std::vector<Entry> taken;
        {
            const std::scoped_lock lock(mutex_);
            if (ticket != ticket_) {
                return;
            }
            isDrainPosted_ = false;
            taken.swap(queued_);
            queued_.swap(spare_);
        }
        for (const Entry& entry : taken) {
            handOn(entry);
        }
        taken.clear();
        const std::scoped_lock lock(mutex_);
        // A drain run from inside a value's callback found no spare: the larger buffer stays.
        if (spare_.capacity() < taken.capacity()) {
            spare_.swap(taken);
        }
    }

    // Drops what is queued and makes any drain posted so far find nothing: what it returns, for
    // the caller to let go of once its own locks are released (the last hold of a device may be
    // among them).
    [[nodiscard]] std::vector<Entry> reset();

private:
    std::mutex mutex_;
    std::vector<Entry> queued_;
    std::vector<Entry> spare_;
    bool isDrainPosted_ = false;
    std::uint64_t ticket_ = 0;
};

} // namespace kestrune
