#pragma once

// The write budget together with the start times of the recent writes that counted against it,
// oldest first. Only writes that may have changed the keyboard's flash count.

#include "VeskLighting/Control/LightingWriteBudget.hpp"

#include <optional>
#include <vector>

namespace kestrune {

class LightingFailure;
struct LightingWriteResult;

class LightingWriteLedger {
public:
    using Duration = LightingWriteBudget::Duration;

    explicit LightingWriteLedger(LightingWriteBudget budget)
        : budget_(budget) {}

    const LightingWriteBudget& budget() const { return budget_; }
    const std::vector<Duration>& times() const { return times_; }

    // How long to wait at `now` before another write may start; none when one may start now. The
    // minimum pause between writes is the controller's to keep, not this test's.
    std::optional<Duration> retryAfter(Duration now) const;

    // A counted write that started at `started`, the latest so far; entries that had left the
    // window by then are dropped.
    void record(Duration started);

    // Whether a block write that succeeded may have changed the flash: it sent a block.
    static bool usedFlash(const LightingWriteResult& result);
    // Whether a failed write may have changed the flash: the client's failures of a write that had
    // begun sending.
    static bool usedFlash(const LightingFailure& failure);

    bool operator==(const LightingWriteLedger&) const = default;

private:
    // The entries that still count at `now`: those started less than one window before it.
    std::vector<Duration> inWindow(Duration now) const;

    LightingWriteBudget budget_;
    std::vector<Duration> times_;
};

} // namespace kestrune
