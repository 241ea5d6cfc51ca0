/*
 * Moves key and knob functions between the global setup and the frontmost app's own, with a single
 * step of undo. Each move computes a complete edited configuration and passes it to
 * commitOriginEdit, which stores it together with the snapshots that undo needs.
 */
#include "VeskRules/Editing/FunctionOrigin.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::customizeKeyForFrontApp(KeyControl key) {
    if (!frontmostApp.value()) {
        return;
    }
    commitOriginEdit(
        copyingKeyAction(configuration.value(), key, selectedProfile().id, *frontmostApp.value(), ids_));
}

void AppStore::returnKeyToGlobal(KeyControl key) {
    commitOriginEdit(returningKeyToGlobal(configuration.value(), key, selectedProfile().id));
}

void AppStore::customizeKnobForFrontApp() {
    if (!frontmostApp.value()) {
        return;
    }
    commitOriginEdit(
        copyingKnobRotation(configuration.value(), selectedProfile().id, *frontmostApp.value(), ids_));
}

void AppStore::returnKnobToGlobal() {
    commitOriginEdit(returningKnobToGlobal(configuration.value(), selectedProfile().id));
}

void AppStore::commitOriginEdit(const Configuration& edited) {
    // A move that changes nothing keeps the earlier undo, which may still be valid.
    if (edited == configuration.value()) {
        return;
    }
    Configuration before = configuration.value();
    apply([&](const Configuration&) { return edited; });
    // The after snapshot is read back once apply has run, so canUndoFunctionOrigin compares later
    // values with what the store really held.
    functionOriginUndo.set(FunctionOriginUndo{std::move(before), configuration.value()});
}

bool AppStore::canUndoFunctionOrigin() const {
    // Any later edit that leaves a different configuration blocks the undo, which would otherwise
    // throw that edit away.
    return functionOriginUndo.value() && functionOriginUndo.value()->after == configuration.value();
}

void AppStore::undoFunctionOrigin() {
    if (!canUndoFunctionOrigin()) {
        return;
    }
    // Copied out first, because clearing functionOriginUndo destroys the snapshot it holds.
    Configuration before = functionOriginUndo.value()->before;
    functionOriginUndo.set(std::nullopt);
    apply([&](const Configuration&) { return std::move(before); });
}

} // namespace kestrune
