#pragma once

// Window commands wait on other processes: the X server and its window manager, sway, or our add-on
// inside the compositor, each within its own patience. They run here on a worker of their own, one
// at a time in the order given, and each outcome comes back to the main loop, so that the loop never
// waits for the desktop. The failure sentence is made on the main loop, in the language in force.

#include "VeskEngine/WindowManaging.hpp"

#include <memory>

namespace kestrune {

class DesktopWindowManager;
class Executor;

class BackgroundWindowManager final : public WindowManaging {
public:
    // `windows` is used only on `worker`; both and `mainLoop` must outlive this manager. Outcomes
    // that arrive after it is gone are dropped.
    BackgroundWindowManager(DesktopWindowManager& windows, Executor& worker, Executor& mainLoop);
    ~BackgroundWindowManager() override;
    BackgroundWindowManager(const BackgroundWindowManager&) = delete;
    BackgroundWindowManager& operator=(const BackgroundWindowManager&) = delete;

    // Returns at once; `done` runs later on the main loop.
    void perform(WindowCommand command, ActionCompletion done) override;
    void perform(WindowManagerAction action, ActionCompletion done) override;
    void show(DesktopView view, ActionCompletion done) override;

private:
    // Runs the request on the worker and completes on the main loop.
    template <class Request> void carryOut(Request request, ActionCompletion done);

    DesktopWindowManager& windows_;
    Executor& worker_;
    Executor& mainLoop_;
    std::shared_ptr<BackgroundWindowManager*> lifetime_;
};

} // namespace kestrune
