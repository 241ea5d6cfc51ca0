/*
 * Answers each window request with the same failure, calling the completion before the call
 * returns. No state is kept and the requested command is ignored, so callers must cope with a
 * synchronous answer.
 */
#include "VeskEngine/NotImplementedWindowManager.hpp"

namespace kestrune {

namespace {

ActionResult windowCommandNotAvailable() {
    return std::unexpected(ActionError(ActionFailure::notAvailable()));
}

} // namespace

void NotImplementedWindowManager::perform(WindowCommand, ActionCompletion done) {
    done(windowCommandNotAvailable());
}

void NotImplementedWindowManager::perform(WindowManagerAction, ActionCompletion done) {
    done(windowCommandNotAvailable());
}

void NotImplementedWindowManager::show(DesktopView, ActionCompletion done) {
    done(windowCommandNotAvailable());
}

} // namespace kestrune
