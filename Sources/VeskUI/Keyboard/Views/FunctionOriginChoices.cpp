/*
 * Works out which function-origin moves are on offer for a key or the knob and wraps them as
 * callbacks. The flags are a snapshot of the configuration, the edited profile and the frontmost
 * app, so callers ask again when those change. The moves hold a reference to the store, which must
 * outlive them.
 */
#include "VeskUI/Keyboard/Views/FunctionOriginChoices.hpp"

#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"

namespace kestrune {

namespace {

std::function<void()> swapping(std::function<void()> move) {
    return [move = std::move(move)] { withMotion(MainMotion::swap, move); };
}

std::function<void()> undoing(ProfilesStore& store) {
    return swapping([&store] { store.undoFunctionOrigin(); });
}

} // namespace

FunctionOriginChoices FunctionOriginChoices::forKey(ProfilesStore& store, KeyControl key) {
    const KeyFunctionOrigin origin = KeyFunctionOrigin::resolve(
        store.configuration().value(), store.selectedProfile().id, key, store.frontmostApp().value());
    // Filled by position: the flags share one type and so do the moves, so a swapped pair would
    // still compile.
    return {origin.customizeApp.has_value(),
            origin.canReturnToGlobal,
            store.canUndoFunctionOrigin(),
            swapping([&store, key] { store.customizeKeyForFrontApp(key); }),
            swapping([&store, key] { store.returnKeyToGlobal(key); }),
            undoing(store)};
}

FunctionOriginChoices FunctionOriginChoices::forKnob(ProfilesStore& store) {
    const KnobFunctionOrigin origin = KnobFunctionOrigin::resolve(
        store.configuration().value(), store.selectedProfile().id, store.frontmostApp().value());
    return {origin.customizeApp.has_value(),
            origin.canReturnToGlobal,
            store.canUndoFunctionOrigin(),
            swapping([&store] { store.customizeKnobForFrontApp(); }),
            swapping([&store] { store.returnKnobToGlobal(); }),
            undoing(store)};
}

} // namespace kestrune
