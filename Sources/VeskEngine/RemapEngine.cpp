/*
 * Turns input events into actions, knob steps and while-held effects according to the current
 * bindings. Each down edge is remembered in a held-action slot, the hold tracker or a pending knob
 * press, and the up edge is matched against those before the bindings are consulted. That keeps
 * presses and releases paired when bindings, managed inputs or the enabled state change in
 * between. Executor calls and callbacks may re-enter the engine, so state is generally updated
 * before they are made.
 */
#include "VeskEngine/RemapEngine.hpp"

#include "Platform/Logging/Log.hpp"
#include "VeskEngine/ActionExecuting.hpp"
#include "VeskRules/Knob/KnobAccelerator.hpp"

#include <spdlog/logger.h>

namespace kestrune {

// Without a step sizer the engine creates a KnobAccelerator, so stepSizer_ is never null.
RemapEngine::RemapEngine(ActionExecuting& executor, KnobModeState modeState, Executor& mainLoop,
                         std::unique_ptr<KnobStepSizing> stepSizer)
    : executor_(executor)
    , mainLoop_(mainLoop)
    , stepSizer_(stepSizer ? std::move(stepSizer) : std::make_unique<KnobAccelerator>())
    , modeState_(std::move(modeState)) {}

RemapEngine::~RemapEngine() {
    // A hold timer that would fire after the engine is gone must do nothing.
    if (pendingKnobPress_) {
        pendingKnobPress_->timer.cancel();
    }
}

// Made once per process and then constant, so successive turns under a hold compare as the same
// movement and acceleration can build up.
const Uuid& RemapEngine::holdModeID() {
    static const Uuid id = Uuid::random();
    return id;
}

void RemapEngine::setEnabled(bool enabled) {
    // Only the change from enabled to disabled releases; repeating the same value does nothing.
    const bool wasEnabled = std::exchange(isEnabled_, enabled);
    if (wasEnabled && !enabled) {
        releaseAll();
    }
}

void RemapEngine::setManagedInputs(const std::set<PhysicalInput>& inputs) {
    // Starts from an empty table, so inputs left out of the set become unmanaged. An input already
    // held still gets its release, as handle looks for that first.
    managed_ = {};
    for (PhysicalInput input : inputs) {
        managed_[static_cast<std::size_t>(input)] = true;
    }
}

void RemapEngine::handle(const InputEvent& event) {
    if (event.postedByInputThread) {
        // Posted already: a key goes down once, so what an earlier down edge of the input holds
        // comes up, and nothing is held for this one.
        releaseHeldInput(event.input);
        return;
    }
    // Comes before the enabled, bindings and managed checks, because what went down must come up
    // whatever has changed since.
    if (!event.isDown && releaseHeldInput(event.input)) {
        return;
    }
    if (!event.isDown && event.input == PhysicalInput::knobPress && finishKnobPress()) {
        return;
    }
    if (!isEnabled_ || !bindings_ || !managed_[static_cast<std::size_t>(event.input)]) {
        return;
    }
    const ResolvedBindings& bindings = *bindings_;
    if (const std::optional<KeyControl> control = keyControl(event.input)) {
        handleKey(*control, event, bindings);
    } else {
        handleRotation(event, bindings);
    }
}

// The up edge goes to what the down edge started: a held action, or a hold.
bool RemapEngine::releaseHeldInput(PhysicalInput input) {
    // The slot is emptied before performing, so a call back into the engine can't release the same
    // action twice.
    if (std::optional<Action> held = std::exchange(heldAction(input), std::nullopt)) {
        perform(std::move(*held), input, false);
        return true;
    }
    if (holdTracker_.isHolding(input)) {
        apply(holdTracker_.ending(input));
        return true;
    }
    return false;
}

void RemapEngine::handleKey(KeyControl control, const InputEvent& event, const ResolvedBindings& bindings) {
    const Action& action = bindings.action(control);
    // A knob press with a hold delay can't act yet: it may turn out to be a click or a hold. A
    // whileHeld action starts at once, as it is a hold already.
    if (control == KeyControl::knobPress && event.isDown && action.kind() != ActionKind::whileHeld &&
        knobHoldDelay_) {
        beginKnobPress(action, *knobHoldDelay_);
        return;
    }
    run(action, event.input, event.isDown);
}

void RemapEngine::run(const Action& action, PhysicalInput input, bool isDown) {
    switch (action.kind()) {
    case ActionKind::whileHeld:
        // Repeated down edges are ignored, so an input has one entry in the tracker at most.
        if (isDown && !holdTracker_.isHolding(input)) {
            apply(holdTracker_.beginning(*action.holdEffect(), input));
        } else if (!isDown && holdTracker_.isHolding(input)) {
            apply(holdTracker_.ending(input));
        }
        return;
    case ActionKind::disabled:
        return;
    case ActionKind::knobNextMode:
        if (isDown) {
            advanceMode();
        }
        return;
    default:
        break;
    }
    if (!isDown) {
        if (std::optional<Action> held = std::exchange(heldAction(input), std::nullopt)) {
            perform(std::move(*held), input, false);
        }
        return;
    }
    // Copied first: performing the earlier action may call back in and replace the bindings.
    Action pressed = action;
    // A second down edge without an up edge in between: the earlier action gets its up edge first,
    // so that nothing it pressed stays down.
    if (std::optional<Action> earlier = std::exchange(heldAction(input), std::nullopt)) {
        perform(std::move(*earlier), input, false);
    }
    // Stored before performing, so that a releaseAll triggered from within the action finds it.
    heldAction(input) = pressed;
    perform(std::move(pressed), input, true);
}

void RemapEngine::beginKnobPress(const Action& action, std::chrono::nanoseconds delay) {
    if (pendingKnobPress_) {
        pendingKnobPress_->timer.cancel();
    }
    Action pressed = action;
    // The callback captures this, which is why the timer is cancelled wherever the pending press
    // is dropped early.
    TimerHandle timer = mainLoop_.postAfter(delay, [this] { knobPressBecameHold(); });
    pendingKnobPress_ = PendingKnobPress{std::move(pressed), std::move(timer)};
}

// The knob came up before the delay ran out, so the press is replayed as a down edge and an up
// edge together. The pending press is moved out first, because the action may call back in.
// Returns false if none was waiting, and handle goes on with the event.
bool RemapEngine::finishKnobPress() {
    if (!pendingKnobPress_) {
        return false;
    }
    PendingKnobPress press = std::move(*pendingKnobPress_);
    pendingKnobPress_.reset();
    press.timer.cancel();
    if (isEnabled_) {
        run(press.action, PhysicalInput::knobPress, true);
        run(press.action, PhysicalInput::knobPress, false);
    }
    return true;
}

void RemapEngine::knobPressBecameHold() {
    if (!pendingKnobPress_) {
        return;
    }
    pendingKnobPress_.reset();
    if (!isEnabled_) {
        return;
    }
    if (!holdTracker_.isHolding(PhysicalInput::knobPress)) {
        // Entered as an ordinary hold on the knob press, so the later up edge ends it through
        // releaseHeldInput and the knob's own action is not run.
        apply(holdTracker_.beginning(HoldEffect::keyGuide(), PhysicalInput::knobPress));
    }
}

void RemapEngine::handleRotation(const InputEvent& event, const ResolvedBindings& bindings) {
    if (!event.isDown) {
        return;
    }
    const std::optional<KnobMode> mode = activeMode(bindings);
    // With no mode to apply, the turn is passed on as the original input, with a down edge only,
    // since up edges of rotations are ignored.
    if (!mode) {
        perform(Action::original(), event.input, true);
        return;
    }
    const bool clockwise = event.input == PhysicalInput::knobClockwise;
    KnobMovement movement{mode->id, mode->function, clockwise};
    // A change of mode, function or direction resets the step sizer before it is asked, so speed
    // gathered in one movement doesn't carry into the next.
    if (lastKnobMovement_ != movement) {
        stepSizer_->reset();
        lastKnobMovement_ = std::move(movement);
    }
    const double steps = stepSizer_->stepSize(event.timestamp, *mode);
    report(executor_.rotate(mode->function, clockwise, steps));
}

// A held knob function wins over the bound mode but borrows its sensitivity and acceleration. If
// no mode is bound, the KnobMode defaults stay.
std::optional<KnobMode> RemapEngine::activeMode(const ResolvedBindings& bindings) const {
    std::optional<KnobMode> mode = rotationMode(bindings);
    std::optional<KnobFunction> held = holdTracker_.heldKnobFunction();
    if (!held) {
        return mode;
    }
    KnobMode lent{holdModeID(), std::move(*held)};
    if (mode) {
        lent.sensitivity = mode->sensitivity;
        lent.accelerates = mode->accelerates;
    }
    return lent;
}

std::optional<KnobMode> RemapEngine::rotationMode(const ResolvedBindings& bindings) const {
    if (!bindings.rotation) {
        return std::nullopt;
    }
    const KnobRotation& rotation = bindings.rotation->value;
    // With an owner, the remembered mode applies; without one, there is nothing to remember it
    // under and the first mode is used.
    if (const std::optional<Uuid> owner = bindings.rotationOwner()) {
        return modeState_.currentMode(rotation, *owner);
    }
    if (rotation.modes().empty()) {
        return std::nullopt;
    }
    return rotation.modes().front();
}

// Reports the remembered mode only; a function lent by a hold is not considered.
std::optional<KnobMode> RemapEngine::currentMode() const {
    if (!bindings_ || !bindings_->rotation) {
        return std::nullopt;
    }
    const std::optional<Uuid> owner = bindings_->rotationOwner();
    if (!owner) {
        return std::nullopt;
    }
    return modeState_.currentMode(bindings_->rotation->value, *owner);
}

void RemapEngine::advanceMode() {
    if (!bindings_ || !bindings_->rotation) {
        return;
    }
    const std::optional<Uuid> owner = bindings_->rotationOwner();
    if (!owner) {
        return;
    }
    const KnobRotation& rotation = bindings_->rotation->value;
    const std::optional<KnobMode> previous = modeState_.currentMode(rotation, *owner);
    KnobModeState advanced = modeState_.advancing(rotation, *owner);
    const std::optional<KnobMode> next = advanced.currentMode(rotation, *owner);
    // If advancing lands on the same mode, as when there is only one, neither the state nor the
    // listener is touched.
    if (!next || (previous && previous->id == next->id)) {
        return;
    }
    modeState_ = std::move(advanced);
    if (onModeChange_) {
        // The listener gets copies, so it may change the engine's state while it runs.
        const KnobModeState state = modeState_;
        onModeChange_(*next, state);
    }
}

void RemapEngine::releaseAll() {
    if (pendingKnobPress_) {
        pendingKnobPress_->timer.cancel();
        pendingKnobPress_.reset();
    }
    // Takes all slots at once, so actions performed below can't meet a half-cleared table.
    auto held = std::exchange(heldActions_, {});
    for (PhysicalInput input : allCases<PhysicalInput>()) {
        if (std::optional<Action>& action = held[static_cast<std::size_t>(input)]) {
            perform(std::move(*action), input, false);
        }
    }
    // Going through apply, and not clearing the tracker directly, also hides a key guide that is
    // showing.
    apply(HoldTracker());
}

// Takes the action by value, so it stays valid if the executor calls back and the bindings are
// replaced.
void RemapEngine::perform(Action action, PhysicalInput input, bool isDown) {
    report(executor_.perform(action, input, isDown));
}

void RemapEngine::report(const ActionResult& result) {
    if (result) {
        return;
    }
    // Expected failures go to the listener; any other error is only logged.
    if (const ActionFailure* failure = result.error().failure()) {
        if (onFailure_) {
            onFailure_(*failure);
        }
        return;
    }
    logger(LogCategory::engine).error("action failed unexpectedly: {}", result.error().description());
}

// The listener hears only real changes: when two holds show the guide and one ends, it is still
// shown and nothing is reported.
void RemapEngine::apply(HoldTracker tracker) {
    const bool wasShown = holdTracker_.showsKeyGuide();
    holdTracker_ = std::move(tracker);
    const bool isShown = holdTracker_.showsKeyGuide();
    if (wasShown != isShown && onKeyGuide_) {
        onKeyGuide_(isShown);
    }
}

} // namespace kestrune
