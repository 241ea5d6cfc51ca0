/*
 * Collects values under the queue's lock and gives out a ticket only for the first append after a
 * drain or reset; a reset moves the ticket on, so a drain posted earlier no longer matches.
 */
#include "Platform/Hid/Linux/ManagerValueQueue.hpp"

namespace kestrune {

std::optional<std::uint64_t> ManagerValueQueue::append(const std::shared_ptr<LinuxHidDevice>& device,
                                                       std::span<const DecodedKeyValue> values,
                                                       std::uint64_t releasesSoFar,
                                                       const std::shared_ptr<void>& behind) {
    const std::scoped_lock lock(mutex_);
    for (const DecodedKeyValue& value : values) {
        queued_.push_back(
            {.device = device, .value = value, .releasesSoFar = releasesSoFar, .behind = behind});
    }
    if (isDrainPosted_) {
        return std::nullopt;
    }
    isDrainPosted_ = true;
    return ticket_;
}

std::vector<ManagerValueQueue::Entry> ManagerValueQueue::reset() {
    std::vector<Entry> dropped;
    const std::scoped_lock lock(mutex_);
    ++ticket_;
    // The drain still posted will now take nothing, so the next append must ask for another.
    isDrainPosted_ = false;
    dropped.swap(queued_);
    return dropped;
}

} // namespace kestrune
