#pragma once

#include "VeskEngine/ActionCompletion.hpp"
#include "VeskEngine/DesktopView.hpp"
#include "VeskEngine/WindowManagerAction.hpp"
#include "VeskRules/Catalog/WindowCommand.hpp"

namespace kestrune {

// Moves and resizes the frontmost window, and shows the desktop's views.
class WindowManaging {
public:
    virtual ~WindowManaging() = default;

    virtual void perform(WindowCommand command, ActionCompletion done) = 0;
    virtual void perform(WindowManagerAction action, ActionCompletion done) = 0;
    // A view shown already is put away again.
    virtual void show(DesktopView view, ActionCompletion done) = 0;
};

} // namespace kestrune
