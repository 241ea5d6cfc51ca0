#include "Platform/Executors/Executor.hpp"

#include <atomic>

namespace kestrune {

namespace executor_detail {

// One atomic word decides the race between cancel() and the executor's claim: whichever moves it
// out of `pending` first wins, so cancelled work never starts and a fired timer stays fired.
struct TimerState {
    enum Phase : int { pending, fired, cancelled };
    std::atomic<int> phase{pending};

    bool leavePending(Phase to) {
        int expected = pending;
        return phase.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
    }
};

} // namespace executor_detail

TimerHandle::TimerHandle(std::shared_ptr<executor_detail::TimerState> state)
    : state_(std::move(state)) {}

void TimerHandle::cancel() const {
    if (state_) {
        state_->leavePending(executor_detail::TimerState::cancelled);
    }
}

bool TimerHandle::isActive() const {
    return state_ && state_->phase.load(std::memory_order_acquire) == executor_detail::TimerState::pending;
}

TimerHandle Executor::makeTimer() {
    return TimerHandle{std::make_shared<executor_detail::TimerState>()};
}

bool Executor::claimTimer(const TimerHandle& timer) {
    return timer.state_ && timer.state_->leavePending(executor_detail::TimerState::fired);
}

} // namespace kestrune
