#pragma once

// Writes the key colours that the rules put in force to the keyboard by itself: when the frontmost
// app changes while per-app colours are on, when a time band or a forced scheme decides something
// new, and when following is switched on. Each write wears the keyboard's flash memory, so the
// follower waits for app switching to settle, never writes while the keyboard is being typed on or
// while another key-colour write runs, keeps to its own share of the keyboard's write budget (both
// kept by the key-colour write scheduler), and gives up after a while, leaving the colours for the
// next occasion.
//
// Main loop only. At most one attempt is pending; each trigger drops the previous one. A dropped
// attempt never changes `state`, but a write it had already started still does its bookkeeping.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowHost.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowState.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriteScheduler.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

struct KeyColorFollowTiming {
    // Wait after a frontmost-app change before the first attempt.
    static constexpr std::chrono::milliseconds settleInterval{2000};
    // The keyboard counts as being typed on when its last input is less than this long ago.
    static constexpr std::chrono::milliseconds quietInterval{1500};
    // Pause between two passes of an attempt.
    static constexpr std::chrono::milliseconds retryInterval{500};
    // An attempt ends this long after it began.
    static constexpr std::chrono::seconds giveUpAfter{10};
};

class KeyColorFollower {
public:
    using Time = KeyColorFollowClock::Time;

    // `writes` outlives the follower.
    KeyColorFollower(KeyColorFollowClock& clock, KeyColorWriteScheduler& writes);
    ~KeyColorFollower();
    KeyColorFollower(const KeyColorFollower&) = delete;
    KeyColorFollower& operator=(const KeyColorFollower&) = delete;

    // The host must outlive the follower or take itself away first (none: the host is gone).
    void setHost(KeyColorFollowHost* host) { host_ = host; }
    // Whether following was on when the host last looked; the host sets it once it is attached.
    void setWasOn(bool wasOn) { wasOn_ = wasOn; }

    // The first frontmost app, once at start. Nothing is written.
    void establishBaseline(const std::optional<AppReference>& app);
    void frontmostAppDidChange(const std::optional<AppReference>& app);
    // Something that the time bands or the forced scheme decide has changed.
    void scheduleDidChange();
    // After every configuration change that the host applied.
    void configurationDidChange();
    // While the screen is locked or another user's session is in front nothing new is lit: the
    // pending attempt is dropped and triggers only note that the colours are behind. Resuming
    // catches up with one attempt at once when anything was dropped or triggered meanwhile.
    void pause();
    void resume();
    // From now on no trigger has any effect.
    void stop();

    const Observable<KeyColorFollowState>& state() const { return state_; }
    // Sets the state directly, for design fixtures and for the host's first word.
    void seed(KeyColorFollowState state) { state_.set(std::move(state)); }

private:
    void dropPending();
    void schedule(std::chrono::nanoseconds delay);
    void attempt(std::int64_t generation);
    void pass(std::int64_t generation, Time deadline);
    std::optional<KeyColorFollowState> settledState(const KeyColorFollowContext& context);
    void write(const KeyLightPlan& plan, const std::optional<std::string>& appName, std::int64_t generation);
    void finishWrite(const KeyLightPlan& plan, const std::optional<std::string>& appName,
                     std::int64_t generation, const KeyLightApplyResult& result);

    Observable<KeyColorFollowState> state_{KeyColorFollowState::off()};
    KeyColorFollowHost* host_ = nullptr;
    KeyColorFollowClock& clock_;
    KeyColorWriteScheduler& writes_;
    TimerHandle task_;
    std::int64_t generation_ = 0;
    bool hasBaseline_ = false;
    std::optional<std::string> knownBundleID_;
    bool wasOn_ = false;
    bool isStopped_ = false;
    bool isPaused_ = false;
    // Paused with an attempt dropped or wanted.
    bool isBehind_ = false;
    // Set after a write answered limited or failed: the host's last applied plan proves nothing then.
    bool distrustsLastApplied_ = false;
    // Work that runs after the follower is gone does nothing.
    std::shared_ptr<KeyColorFollower*> lifetime_;
};

} // namespace kestrune
