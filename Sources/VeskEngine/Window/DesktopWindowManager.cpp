/*
 * Carries out each request synchronously against a `WindowServing`: the `run` overloads do the
 * work and return a failure code, which `perform` and `show` turn into the completion's result.
 * Placing commands go through `place`, which checks the window and the screens, asks
 * `WindowGeometry` for a plan, applies it and records it in `history_`. That history ties commands
 * on one window together and supplies the frame for `restore`, so a move is recorded only after
 * the desktop accepted it.
 */
#include "VeskEngine/Window/DesktopWindowManager.hpp"

#include "VeskRules/Catalog/WindowCommandRegion.hpp"

#include <algorithm>

namespace kestrune {

DesktopWindowManager::DesktopWindowManager(std::shared_ptr<WindowServing> service)
    : service_(std::move(service)) {}

void DesktopWindowManager::perform(WindowCommand command, ActionCompletion done) {
    done(actionResult(run(command)));
}

void DesktopWindowManager::perform(WindowManagerAction action, ActionCompletion done) {
    done(actionResult(run(action)));
}

void DesktopWindowManager::show(DesktopView view, ActionCompletion done) {
    done(actionResult(run(view)));
}

std::expected<void, WindowFailure> DesktopWindowManager::run(DesktopView view) {
    return service_->show(view);
}

std::expected<void, WindowFailure> DesktopWindowManager::run(WindowManagerAction action) {
    switch (action) {
    case WindowManagerAction::previousWorkspace:
    case WindowManagerAction::nextWorkspace:
        return service_->stepWorkspace(action == WindowManagerAction::nextWorkspace);
    case WindowManagerAction::previousAppWindow:
    case WindowManagerAction::nextAppWindow:
        return service_->stepFrontmostAppWindow(action == WindowManagerAction::nextAppWindow);
    // These three act on a window handle, so they leave the switch to fetch one; the steps above
    // return without it.
    case WindowManagerAction::minimizeWindow:
    case WindowManagerAction::closeWindow:
    case WindowManagerAction::toggleFullScreen:
        break;
    }
    auto window = service_->focusedWindow();
    if (!window) {
        return std::unexpected(window.error());
    }
    WindowHandle& focused = **window;
    switch (action) {
    case WindowManagerAction::minimizeWindow:
        return focused.minimize();
    case WindowManagerAction::toggleFullScreen:
        return focused.toggleFullScreen();
    default:
        // Of the actions named above, `closeWindow` alone gets here. A new action needs a case of
        // its own, or it would close the window.
        return focused.close();
    }
}

std::expected<void, WindowFailure> DesktopWindowManager::run(WindowCommand command) {
    switch (command) {
    case WindowCommand::quitApp:
        return service_->quitFrontmostApp();
    case WindowCommand::hideApp:
        return service_->hideFrontmostApp();
    default:
        // `restore` goes this way too, so it passes the same checks on window and screens as a
        // placement.
        return place(command);
    }
}

std::expected<void, WindowFailure> DesktopWindowManager::place(WindowCommand command) {
    if (!service_->isTrusted()) {
        return std::unexpected(WindowFailure::accessibilityDenied);
    }
    auto window = service_->focusedWindow();
    if (!window) {
        return std::unexpected(window.error());
    }
    WindowHandle& handle = **window;
    if (handle.isFullScreen()) {
        return std::unexpected(WindowFailure::fullScreen);
    }
    // A window whose place the desktop does not tell cannot be placed, whatever the screens.
    const auto current = handle.frame();
    if (!current) {
        return std::unexpected(current.error());
    }
    const std::vector<DisplayLayout> layouts = DisplayLayout::layouts(service_->screens());
    if (layouts.empty()) {
        return std::unexpected(WindowFailure::noDisplay);
    }
    if (command == WindowCommand::restore) {
        return restore(handle, layouts);
    }
    const bool isResizable = handle.isResizable();
    // A window of fixed size is refused only for commands that have a region; the others go on,
    // and the geometry is told that the size is fixed.
    if (!isResizable && region(command)) {
        return std::unexpected(WindowFailure::notResizable);
    }
    const WindowKey key = handle.key();
    // Taken with the frame from before the move. Its `original` is handed on to `record` below, so
    // that the history keeps the frame to go back to.
    const WindowHistory::Chain chain = history_.chain(key, *current);
    const std::optional<WindowPlan> plan =
        WindowGeometry::plan(command, *current, layouts, isResizable, chain.known);
    if (!plan) {
        // With a single display, the lack of a plan is put down to there being no other one to
        // move to.
        return std::unexpected(layouts.size() < 2 ? WindowFailure::noOtherDisplay
                                                  : WindowFailure::cannotMove);
    }
    if (auto applied = setFrame(handle, command, plan->frame); !applied) {
        return applied;
    }
    // The window may settle on another frame than the planned one, so the real one is read back
    // and recorded. If that read fails, the planned frame stands in.
    const Rect applied = handle.frame().value_or(plan->frame);
    history_.record(key, chain.original, applied, plan->mark);
    return {};
}

std::expected<void, WindowFailure> DesktopWindowManager::setFrame(WindowHandle& window, WindowCommand command,
                                                                  const Rect& frame) {
    if (command == WindowCommand::maximize) {
        // The desktop's own maximised state is tried first. Only `unsupported` falls through to
        // the planned frame; success and every other failure end here.
        if (auto maximized = window.maximize();
            maximized || maximized.error() != WindowFailure::unsupported) {
            return maximized;
        }
    }
    return window.setFrame(frame);
}

std::expected<void, WindowFailure> DesktopWindowManager::restore(WindowHandle& window,
                                                                 const std::vector<DisplayLayout>& layouts) {
    const WindowKey key = window.key();
    const std::optional<Rect> original = history_.original(key);
    if (!original) {
        return std::unexpected(WindowFailure::nothingToRestore);
    }
    // Touching one of the present displays is enough to use the original frame unchanged, even if
    // part of it lies outside.
    const bool onSomeDisplay = std::ranges::any_of(
        layouts, [&](const DisplayLayout& layout) { return original->intersects(layout.frame); });
    Rect target = *original;
    if (!onSomeDisplay) {
        // Its display is gone: bring it back on the nearest one.
        target =
            WindowGeometry::centered(*original, WindowGeometry::display(*original, layouts)->visibleFrame);
    }
    if (auto applied = window.setFrame(target); !applied) {
        return applied;
    }
    // Forgotten only after the move succeeded, so a failed restore leaves the original frame for
    // another try.
    history_.forget(key);
    return {};
}

} // namespace kestrune
