/*
 * Moves window requests off the caller's thread: the public methods hand their request to one
 * template, which posts it to the worker and then posts the outcome to the main loop, where the
 * completion runs. The posted work refers to the window manager and the loop directly, not to this
 * object, so a queued request is still carried out after this object is gone.
 */
#include "VeskEngine/Window/BackgroundWindowManager.hpp"

#include "Platform/Executors/Executor.hpp"
#include "VeskEngine/Window/DesktopWindowManager.hpp"

namespace kestrune {

BackgroundWindowManager::BackgroundWindowManager(DesktopWindowManager& windows, Executor& worker,
                                                 Executor& mainLoop)
    : windows_(windows)
    , worker_(worker)
    , mainLoop_(mainLoop)
    , lifetime_(std::make_shared<BackgroundWindowManager*>(this)) {}

BackgroundWindowManager::~BackgroundWindowManager() = default;

template <class Request> void BackgroundWindowManager::carryOut(Request request, ActionCompletion done) {
    worker_.post([&windows = windows_, &mainLoop = mainLoop_, alive = std::weak_ptr(lifetime_), request,
                  done = std::move(done)]() mutable {
        const std::expected<void, WindowFailure> outcome = windows.run(request);
        mainLoop.post([alive = std::move(alive), outcome, done = std::move(done)]() mutable {
            // `lifetime_` is the lasting strong owner, so the lock fails once the manager is
            // destroyed. Only the completion is skipped.
            if (!alive.lock()) {
                return;
            }
            done(actionResult(outcome));
        });
    });
}

void BackgroundWindowManager::perform(WindowCommand command, ActionCompletion done) {
    carryOut(command, std::move(done));
}

void BackgroundWindowManager::perform(WindowManagerAction action, ActionCompletion done) {
    carryOut(action, std::move(done));
}

void BackgroundWindowManager::show(DesktopView view, ActionCompletion done) {
    carryOut(view, std::move(done));
}

} // namespace kestrune
