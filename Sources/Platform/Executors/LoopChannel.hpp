#pragma once

#include "Platform/Executors/Executor.hpp"

#include <memory>
#include <mutex>

namespace kestrune {

// Where work done away from the main loop hands its outcome back: the loop while its owner lives,
// nowhere once the owner has closed the channel. A call may still be running when its owner goes,
// and the loop may go right after the owner, so an outcome is never handed to the loop unguarded.
// Owners hold it through a shared_ptr that the running work shares.
class LoopChannel : public std::enable_shared_from_this<LoopChannel> {
public:
    explicit LoopChannel(Executor& loop);

    // Thread-safe. Work posted before the channel closed but not yet run is dropped too.
    void post(Executor::Work work);
    // Once this returns, nothing more runs on the loop through the channel.
    void close();

private:
    bool isOpen() const;

    mutable std::mutex mutex_;
    Executor* loop_;
};

} // namespace kestrune
