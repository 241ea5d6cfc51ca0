/*
 * Runs one key-colour write at a time and answers from its outcome what a screen shows for any
 * plan. `start` raises the marks, arms the settle timer and gives the services a callback; that
 * callback goes through `finish`, which lowers the marks and records the plan or the failure.
 * `state` compares the plan it is given with these records.
 */
#include "VeskRuntime/KeyLights/KeyLightWriter.hpp"

#include "VeskRules/L10n.hpp"

namespace kestrune {

KeyLightWriter::KeyLightWriter(KeyColorWriting& services, KeyColorFollowClock& clock)
    : services_(services)
    , clock_(clock)
    , lifetime_(std::make_shared<KeyLightWriter*>(this)) {}

KeyLightWriter::~KeyLightWriter() {
    settle_.cancel();
}

bool KeyLightWriter::apply(const KeyLightPlan& plan, Done done) {
    return start(Write::selected, plan, std::move(done));
}

bool KeyLightWriter::applyExactly(const KeyLightPlan& plan, Done done) {
    return start(Write::exact, plan, std::move(done));
}

bool KeyLightWriter::start(Write write, const KeyLightPlan& plan, Done done) {
    if (isApplying_.value()) {
        return false;
    }
    // Marks and timer are set before the services are called, so that a result delivered during
    // that very call still finds them and `finish` clears them. Set afterwards, they would stay
    // raised.
    isApplying_.set(true);
    isSettling_.set(true);
    failure_.set(std::nullopt);
    settle_ = clock_.sleep(settleDisplayTime, [alive = std::weak_ptr(lifetime_)] {
        if (const auto self = alive.lock()) {
            (*self)->isSettling_.set(false);
        }
    });
    // Holds the writer weakly: a result that arrives after its destruction records nothing and
    // `done` does not run.
    auto finished = [alive = std::weak_ptr(lifetime_), plan,
                     done = std::move(done)](KeyLightApplyResult result) mutable {
        if (const auto self = alive.lock()) {
            (*self)->finish(plan, result);
            // `isApplying_` is already false here, so `done` may start the next write.
            if (done) {
                done();
            }
        }
    };
    if (write == Write::exact) {
        services_.applyKeyColors(plan, std::move(finished));
    } else {
        // No plan is passed: the services choose the colours, and `plan` is only what the outcome
        // is recorded against.
        services_.applyKeyColorsToKeyboard(std::move(finished));
    }
    return true;
}

void KeyLightWriter::finish(const KeyLightPlan& plan, const KeyLightApplyResult& result) {
    // Cancelled, so that it never clears the settling mark of a later write.
    settle_.cancel();
    isSettling_.set(false);
    isApplying_.set(false);
    switch (result.kind()) {
    case KeyLightApplyResultKind::applied:
        lastApplied_.set(plan);
        break;
    case KeyLightApplyResultKind::limited:
        // `lastApplied_` keeps the older plan. If A was written and B then fails, `state` gives
        // applied for A, failed for B and pending for a third plan.
        failure_.set(Failure{plan, result.as<KeyLightApplyResult::Limited>()->message, false});
        break;
    case KeyLightApplyResultKind::failed:
        failure_.set(Failure{plan, result.as<KeyLightApplyResult::Failed>()->message, false});
        break;
    case KeyLightApplyResultKind::unavailable:
        failure_.set(Failure{plan, L10n::tr(keyboardOutOfReach), true});
        break;
    case KeyLightApplyResultKind::unsupported:
        isUnsupported_ = true;
        break;
    }
}

KeyLightsState KeyLightWriter::state(const KeyLightPlan& plan) const {
    if (isApplying_.value()) {
        return isSettling_.value() ? KeyLightsState::settling(settleDisplayTime.count())
                                   : KeyLightsState::applying();
    }
    if (isUnsupported_) {
        return KeyLightsState::unsupported();
    }
    // Looked at before `lastApplied_`, so that a plan written once and then failing on a second
    // write shows the failure.
    if (const auto& failure = failure_.value(); failure && failure->plan == plan) {
        return KeyLightsState::failed(failure->message);
    }
    const auto& lastApplied = lastApplied_.value();
    const auto keys = static_cast<std::int64_t>(plan.litKeyCount());
    if (lastApplied == plan) {
        return KeyLightsState::applied(keys);
    }
    if (!lastApplied && plan.isEmpty()) {
        return KeyLightsState::nothingToApply();
    }
    return KeyLightsState::pending(keys);
}

bool KeyLightWriter::isUnavailable(const KeyLightPlan& plan) const {
    const auto& failure = failure_.value();
    return failure && failure->plan == plan && failure->isUnavailable;
}

} // namespace kestrune
