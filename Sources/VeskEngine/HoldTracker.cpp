/*
 * Keeps a small list of inputs with the effect each one lends, and answers every query by scanning
 * it. Editing works on a copy, so the engine can compare the state before and after a change.
 * Duplicates are not rejected here: the engine asks isHolding before beginning.
 */
#include "VeskEngine/HoldTracker.hpp"

#include <algorithm>
#include <ranges>

namespace kestrune {

bool HoldTracker::isHolding(PhysicalInput input) const {
    return std::ranges::any_of(holds_, [input](const Hold& hold) { return hold.input == input; });
}

HoldTracker HoldTracker::beginning(HoldEffect effect, PhysicalInput input) const {
    HoldTracker changed = *this;
    changed.holds_.push_back({input, std::move(effect)});
    return changed;
}

HoldTracker HoldTracker::ending(PhysicalInput input) const {
    HoldTracker changed = *this;
    std::erase_if(changed.holds_, [input](const Hold& hold) { return hold.input == input; });
    return changed;
}

bool HoldTracker::showsKeyGuide() const {
    return std::ranges::any_of(
        holds_, [](const Hold& hold) { return hold.effect.kind() == HoldEffect::Kind::keyGuide; });
}

std::optional<KnobFunction> HoldTracker::heldKnobFunction() const {
    // Scans newest first and passes over holds whose effect has no knob function, such as the key
    // guide.
    for (const Hold& hold : holds_ | std::views::reverse) {
        if (const KnobFunction* function = hold.effect.function()) {
            return *function;
        }
    }
    return std::nullopt;
}

} // namespace kestrune
