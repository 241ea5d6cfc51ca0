#pragma once

// Signals taken off their default action and read from a descriptor instead (a signalfd), so that
// the main loop handles them as ordinary events. Construction blocks them in the calling thread, so
// it must happen on the main thread before any other thread starts (threads inherit the mask);
// destruction restores the mask.

#include <initializer_list>
#include <vector>

namespace kestrune {

class BlockedSignals {
public:
    explicit BlockedSignals(std::initializer_list<int> numbers);
    ~BlockedSignals();
    BlockedSignals(const BlockedSignals&) = delete;
    BlockedSignals& operator=(const BlockedSignals&) = delete;

    // -1 when the descriptor could not be made (logged); the signals then act as they would
    // without us.
    int descriptor() const { return descriptor_; }
    // The numbers of the signals waiting now, in the order they are read; none without waiting.
    std::vector<int> takePending();

private:
    int descriptor_ = -1;
    // The thread's mask before, restored on destruction; a `sigset_t` kept opaque to spare
    // includers <signal.h>.
    alignas(8) unsigned char previousMask_[128] = {};
};

} // namespace kestrune
