#pragma once

// The functions that show one of the desktop's views, beside the view each one asks for: what the
// action picker marks as missing on a desktop is what that desktop's window service refuses.

#include "VeskEngine/DesktopView.hpp"
#include "VeskRules/Actions/Action.hpp"

#include <utility>

namespace kestrune::test {

inline const std::pair<DesktopView, Action> viewFunctions[] = {
    {DesktopView::desktop, Action::builtin(BuiltinAction::showDesktop)},
    {DesktopView::frontmostAppWindows, Action::builtin(BuiltinAction::appWindows)},
    {DesktopView::appGrid, Action::system(SystemCommand::launchpad)},
    {DesktopView::notifications, Action::system(SystemCommand::notificationCenter)},
    {DesktopView::controlCenter, Action::system(SystemCommand::controlCenter)},
    {DesktopView::emojiPicker, Action::system(SystemCommand::emojiPalette)},
    {DesktopView::overview, Action::builtin(BuiltinAction::missionControl)},
    {DesktopView::screenshot, Action::builtin(BuiltinAction::screenshot)},
};

} // namespace kestrune::test
