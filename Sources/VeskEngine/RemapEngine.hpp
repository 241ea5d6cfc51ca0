#pragma once

#include "Platform/Executors/Executor.hpp"
#include "VeskEngine/ActionError.hpp"
#include "VeskEngine/HoldTracker.hpp"
#include "VeskRules/InputEvent.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRules/Knob/KnobStepSizing.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace kestrune {

class ActionExecuting;

// Turns the keyboard's input edges into actions for the executor: held keys, knob press versus
// hold, knob modes and sized knob steps. Lives on the main loop; its callbacks may call back in.
class RemapEngine {
public:
    static constexpr std::chrono::milliseconds defaultKnobHoldDelay{400};

    // The step sizer defaults to a fresh knob accelerator.
    RemapEngine(ActionExecuting& executor, KnobModeState modeState, Executor& mainLoop,
                std::unique_ptr<KnobStepSizing> stepSizer = nullptr);
    ~RemapEngine();
    RemapEngine(const RemapEngine&) = delete;
    RemapEngine& operator=(const RemapEngine&) = delete;

    // One edge. Ends (an up edge of a held input, the release of a pending knob press) pass every
    // gate; new work needs the engine enabled, bindings, and the input managed.
    void handle(const InputEvent& event);
    // Cancels a pending knob press, delivers every held action's up edge in input order and ends
    // every hold.
    void releaseAll();
    // Moves the knob to the next mode of the rotation in force; reports only an effective change.
    void advanceMode();
    // The current mode of the rotation in force for its owner.
    std::optional<KnobMode> currentMode() const;

    bool isEnabled() const { return isEnabled_; }
    // Turning the engine off releases everything at once.
    void setEnabled(bool enabled);
    const std::optional<ResolvedBindings>& bindings() const { return bindings_; }
    void setBindings(std::optional<ResolvedBindings> bindings) { bindings_ = std::move(bindings); }
    void setManagedInputs(const std::set<PhysicalInput>& inputs);
    const KnobModeState& modeState() const { return modeState_; }
    void setModeState(KnobModeState state) { modeState_ = std::move(state); }
    // None turns the press-versus-hold distinction off.
    void setKnobHoldDelay(std::optional<std::chrono::nanoseconds> delay) { knobHoldDelay_ = delay; }

    void setOnModeChange(std::function<void(const KnobMode&, const KnobModeState&)> callback) {
        onModeChange_ = std::move(callback);
    }
    void setOnFailure(std::function<void(const ActionFailure&)> callback) {
        onFailure_ = std::move(callback);
    }
    // True when the key guide is to show, false when it is to hide; only on a change.
    void setOnKeyGuide(std::function<void(bool)> callback) { onKeyGuide_ = std::move(callback); }

    // The mode identifier of the knob function a held key lends, the same for the whole process.
    static const Uuid& holdModeID();

private:
    struct PendingKnobPress {
        Action action;
        TimerHandle timer;
    };
    struct KnobMovement {
        Uuid modeID;
        KnobFunction function;
        bool clockwise;
        bool operator==(const KnobMovement&) const = default;
    };

    bool releaseHeldInput(PhysicalInput input);
    bool finishKnobPress();
    void knobPressBecameHold();
    void beginKnobPress(const Action& action, std::chrono::nanoseconds delay);
    void handleKey(KeyControl control, const InputEvent& event, const ResolvedBindings& bindings);
    void run(const Action& action, PhysicalInput input, bool isDown);
    void handleRotation(const InputEvent& event, const ResolvedBindings& bindings);
    std::optional<KnobMode> activeMode(const ResolvedBindings& bindings) const;
    std::optional<KnobMode> rotationMode(const ResolvedBindings& bindings) const;
    // Takes its own copy: the executor may call back in and replace what `action` refers to.
    void perform(Action action, PhysicalInput input, bool isDown);
    void report(const ActionResult& result);
    void apply(HoldTracker tracker);

    std::optional<Action>& heldAction(PhysicalInput input) {
        return heldActions_[static_cast<std::size_t>(input)];
    }

    ActionExecuting& executor_;
    Executor& mainLoop_;
    std::unique_ptr<KnobStepSizing> stepSizer_;
    bool isEnabled_ = true;
    std::optional<ResolvedBindings> bindings_;
    std::array<bool, enumCount<PhysicalInput>> managed_{};
    KnobModeState modeState_;
    std::function<void(const KnobMode&, const KnobModeState&)> onModeChange_;
    std::function<void(const ActionFailure&)> onFailure_;
    std::function<void(bool)> onKeyGuide_;
    std::optional<std::chrono::nanoseconds> knobHoldDelay_ = defaultKnobHoldDelay;
    std::optional<PendingKnobPress> pendingKnobPress_;
    HoldTracker holdTracker_;
    // Indexed by input: the action whose down edge was performed, which receives the up edge.
    std::array<std::optional<Action>, enumCount<PhysicalInput>> heldActions_{};
    std::optional<KnobMovement> lastKnobMovement_;
};

} // namespace kestrune
