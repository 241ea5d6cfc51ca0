#include "VeskUI/Keyboard/Views/FunctionOriginChoices.hpp"

#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

namespace {

std::function<void()> swapping(std::function<void()> move) {
    return [move = std::move(move)] { withMotion(MainMotion::swap, move); };
}

std::function<void()> undoing(AppStore& store) {
    return swapping([&store] { store.profiles().undoFunctionOrigin(); });
}

} // namespace

FunctionOriginChoices FunctionOriginChoices::forKey(AppStore& store, KeyControl key) {
    const KeyFunctionOrigin origin = KeyFunctionOrigin::resolve(
        store.configuration.value(), store.selectedProfile().id, key, store.frontmostApp.value());
    return {origin.customizeApp.has_value(),
            origin.canReturnToGlobal,
            store.profiles().canUndoFunctionOrigin(),
            swapping([&store, key] { store.profiles().customizeKeyForFrontApp(key); }),
            swapping([&store, key] { store.profiles().returnKeyToGlobal(key); }),
            undoing(store)};
}

FunctionOriginChoices FunctionOriginChoices::forKnob(AppStore& store) {
    const KnobFunctionOrigin origin = KnobFunctionOrigin::resolve(
        store.configuration.value(), store.selectedProfile().id, store.frontmostApp.value());
    return {origin.customizeApp.has_value(),
            origin.canReturnToGlobal,
            store.profiles().canUndoFunctionOrigin(),
            swapping([&store] { store.profiles().customizeKnobForFrontApp(); }),
            swapping([&store] { store.profiles().returnKnobToGlobal(); }),
            undoing(store)};
}

} // namespace kestrune
