#pragma once

// When key colours go to the keyboard: the one timing of the writes of painted colours and of the
// key-colour follower's writes. Painting waits for a pause after the last paint and then writes
// once; the follower writes within its own share of the keyboard's write budget; neither starts a
// write while another one runs. What a write that reaches the lighting controller does is still the
// controller's to decide (its ledger, where the newest request wins).
//
// Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestrune {

// Where painted colours come from and go to.
class PaintedColorWriteHost {
public:
    virtual ~PaintedColorWriteHost() = default;

    // A write of painted or explicit key colours runs.
    virtual bool isWritingKeyColors() const = 0;
    // Writes the painted colours unless the keyboard shows them already; `done` runs once the write
    // answered, and never when nothing was written.
    virtual void writePaintedColors(std::move_only_function<void()> done) = 0;
    // The painted colours differ from those on the keyboard, and no write of them runs.
    virtual bool paintedColorsArePending() const = 0;
};

class KeyColorWriteScheduler {
public:
    using Time = KeyColorFollowClock::Time;

    // How long painting must pause before the painted colours are written.
    static constexpr std::chrono::milliseconds pauseAfterPaint{600};
    // The follower's own share of writes in the budget window: less than the lighting controller's 60.
    static constexpr std::int64_t followerWritesPerHour = 50;
    static constexpr std::chrono::seconds budgetWindow{3600};

    explicit KeyColorWriteScheduler(KeyColorFollowClock& clock,
                                    std::int64_t followerShare = followerWritesPerHour);
    ~KeyColorWriteScheduler();
    KeyColorWriteScheduler(const KeyColorWriteScheduler&) = delete;
    KeyColorWriteScheduler& operator=(const KeyColorWriteScheduler&) = delete;

    // The host must outlive the scheduler or take itself away first (none: the host is gone).
    void setHost(PaintedColorWriteHost* host) { host_ = host; }

    // A paint changed the colours: the write waits for a pause of `pauseAfterPaint` after the last
    // one, and for any running write to answer.
    void paintDidChange();
    // Drops the painted-colour write that waits: nothing is written for it.
    void cancel();
    // A painted-colour write waits for its pause.
    const Observable<bool>& isScheduled() const { return isScheduled_; }

    // A key-colour write runs, the host's or the follower's.
    bool isWriting() const;
    // The follower's writes that reached the flash in the last `budgetWindow` fill its share.
    bool isFollowerShareUsedUp();
    void followerWriteDidStart();
    // `reachedFlash`: the write counts towards the follower's share.
    void followerWriteDidEnd(bool reachedFlash);

private:
    void arm();
    void pauseDidEnd();
    void paintedWriteDidEnd();

    Observable<bool> isScheduled_{false};
    KeyColorFollowClock& clock_;
    PaintedColorWriteHost* host_ = nullptr;
    std::int64_t followerShare_;
    TimerHandle pause_;
    bool isFollowerWriting_ = false;
    std::vector<Time> followerWrites_;
    // Work that runs after the scheduler is gone does nothing.
    std::shared_ptr<KeyColorWriteScheduler*> lifetime_;
};

} // namespace kestrune
