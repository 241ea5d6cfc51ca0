#pragma once

#include "VeskEngine/WindowManaging.hpp"

namespace kestrune {

// Fails every window command with `notAvailable`: the stand-in until the desktop is wired.
class NotImplementedWindowManager final : public WindowManaging {
public:
    void perform(WindowCommand command, ActionCompletion done) override;
    void perform(WindowManagerAction action, ActionCompletion done) override;
    void show(DesktopView view, ActionCompletion done) override;
};

} // namespace kestrune
