#pragma once

// The writer through which the running application's own key-colour writes reach the keyboard:
// painted colours, switching to per-key mode, a scheme forced by hand and the explicit apply
// command. One write runs at a time, and a request while one runs is dropped, not queued: callers
// that must not lose a change look at `isApplying()` and try again later. The writer remembers the
// last plan that reached the keyboard (the follower's writes are recorded here too), the failure of
// the last write and whether the services cannot write key colours at all, and answers from that
// the state of any plan a screen shows.
//
// Main loop only.

#include "Platform/Executors/Executor.hpp"
#include "Platform/Values/Observable.hpp"
#include "VeskLighting/Keys/KeyLightApplyResult.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowClock.hpp"
#include "VeskRuntime/KeyLights/KeyColorWriting.hpp"
#include "VeskRuntime/KeyLights/KeyLightsState.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class KeyLightWriter {
public:
    // How long a running write shows as settling before it shows as applying.
    static constexpr std::chrono::seconds settleDisplayTime{1};
    // The failure of a write the keyboard did not answer, in the language of the moment it ended.
    static constexpr std::string_view keyboardOutOfReach =
        "O teclado não está ao alcance. Aperte uma tecla do R38 e tente de novo.";

    struct Failure {
        KeyLightPlan plan;
        std::string message;
        // The keyboard did not answer.
        bool isUnavailable = false;

        bool operator==(const Failure&) const = default;
    };

    using Done = std::move_only_function<void()>;

    // The settle time runs on `clock`'s timers; both outlive the writer.
    KeyLightWriter(KeyColorWriting& services, KeyColorFollowClock& clock);
    ~KeyLightWriter();
    KeyLightWriter(const KeyLightWriter&) = delete;
    KeyLightWriter& operator=(const KeyLightWriter&) = delete;

    // Writes the key colours that the current configuration selects, recorded against `plan` (the
    // running application's explicit plan). False when a write was running: nothing is written then and
    // `done` never runs; otherwise `done` runs once the write has ended and been recorded.
    bool apply(const KeyLightPlan& plan, Done done = {});
    // Writes exactly `plan`, as `apply` otherwise.
    bool applyExactly(const KeyLightPlan& plan, Done done = {});

    KeyLightsState state(const KeyLightPlan& plan) const;
    // A failure is recorded for this very plan and the keyboard did not answer.
    bool isUnavailable(const KeyLightPlan& plan) const;

    const Observable<std::optional<KeyLightPlan>>& lastApplied() const { return lastApplied_; }
    // For the per-app follower's host, which records the follower's writes here, and for design
    // fixtures.
    void setLastApplied(std::optional<KeyLightPlan> plan) { lastApplied_.set(std::move(plan)); }
    const Observable<bool>& isApplying() const { return isApplying_; }
    // Views that show `state()` hear from it when a running write stops settling.
    const Observable<bool>& isSettling() const { return isSettling_; }
    const Observable<std::optional<Failure>>& failure() const { return failure_; }
    void clearFailure() { failure_.set(std::nullopt); }

private:
    enum class Write { selected, exact };

    bool start(Write write, const KeyLightPlan& plan, Done done);
    void finish(const KeyLightPlan& plan, const KeyLightApplyResult& result);

    Observable<std::optional<KeyLightPlan>> lastApplied_;
    Observable<bool> isApplying_{false};
    Observable<bool> isSettling_{false};
    Observable<std::optional<Failure>> failure_;
    // Once set, for the life of the writer: only services without key colours answer so.
    bool isUnsupported_ = false;
    KeyColorWriting& services_;
    KeyColorFollowClock& clock_;
    TimerHandle settle_;
    std::shared_ptr<KeyLightWriter*> lifetime_;
};

} // namespace kestrune
