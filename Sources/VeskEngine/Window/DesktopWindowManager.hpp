#pragma once

// Carries out window commands on the focused window of the frontmost app: places it by the
// geometry of the command (`maximize` in the window manager's maximised state where it has one),
// remembers where it was, puts it back on `restore`, hides or quits the frontmost app, minimises or
// closes the focused window, steps between workspaces and the app's windows, and shows the desktop's
// views. Runs on one thread at a time: the main loop, or the
// worker of `BackgroundWindowManager`, which the application uses.

#include "VeskEngine/Window/WindowHistory.hpp"
#include "VeskEngine/Window/WindowServing.hpp"
#include "VeskEngine/WindowFailure.hpp"
#include "VeskEngine/WindowManaging.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <expected>
#include <memory>

namespace kestrune {

class DesktopWindowManager final : public WindowManaging {
public:
    explicit DesktopWindowManager(std::shared_ptr<WindowServing> service);

    // Completes before it returns, once the desktop answered within its own patience.
    void perform(WindowCommand command, ActionCompletion done) override;
    void perform(WindowManagerAction action, ActionCompletion done) override;
    void show(DesktopView view, ActionCompletion done) override;
    std::expected<void, WindowFailure> run(WindowCommand command);
    std::expected<void, WindowFailure> run(WindowManagerAction action);
    std::expected<void, WindowFailure> run(DesktopView view);

    const WindowHistory& history() const { return history_; }

private:
    std::expected<void, WindowFailure> place(WindowCommand command);
    std::expected<void, WindowFailure> setFrame(WindowHandle& window, WindowCommand command,
                                                const Rect& frame);
    std::expected<void, WindowFailure> restore(WindowHandle& window,
                                               const std::vector<DisplayLayout>& layouts);

    std::shared_ptr<WindowServing> service_;
    WindowHistory history_;
};

} // namespace kestrune
