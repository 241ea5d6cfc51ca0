#pragma once

#include "VeskEngine/ActionError.hpp"
#include "VeskRules/Catalog/SystemCommand.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

#include <functional>
#include <string>

namespace kestrune {

// The completion of work that finishes later, called once on the main loop.
using ActionCompletion = std::move_only_function<void(ActionResult)>;

// What the desktop shows in place of the windows on request: the desktop itself, or the frontmost
// app's windows spread out.
enum class DesktopView { desktop, frontmostAppWindows };

// Moves and resizes the frontmost window, and shows the desktop's views.
class WindowManaging {
public:
    virtual ~WindowManaging() = default;

    virtual void perform(WindowCommand command, ActionCompletion done) = 0;
    // The desktop view shows the windows again when it is shown already.
    virtual void show(DesktopView view, ActionCompletion done) = 0;
};

// Performs the system commands, and opens an address built from the selected text.
class SystemCommanding {
public:
    virtual ~SystemCommanding() = default;

    virtual void perform(SystemCommand command, ActionCompletion done) = 0;
    // `addressTemplate` holds the selection placeholder; the selection is read, put in and the
    // address opened.
    virtual void openURL(std::string addressTemplate, ActionCompletion done) = 0;
};

// What the user's desktop does itself: locking the session's screen, opening its search.
class DesktopActing {
public:
    virtual ~DesktopActing() = default;

    virtual void lockScreen(ActionCompletion done) = 0;
    virtual void openSearch(ActionCompletion done) = 0;
};

} // namespace kestrune
