#include "VeskRules/Catalog/DesktopGaps.hpp"

#include <algorithm>
#include <span>

namespace kestrune {

namespace {

using enum DesktopKind;

struct BuiltinGap {
    BuiltinAction action;
    std::span<const DesktopKind> desktops;
};

struct SystemGap {
    SystemCommand command;
    std::span<const DesktopKind> desktops;
};

constexpr DesktopKind everyDesktop[] = {none, x11, wlroots, plasma, gnome};
// Without a desktop at all the window manager's functions say so in a sentence of their own.
constexpr DesktopKind withoutAppWindows[] = {x11, wlroots, gnome};
constexpr DesktopKind withoutShowDesktop[] = {wlroots, gnome};
constexpr DesktopKind withoutShellViews[] = {none, x11, wlroots};
constexpr DesktopKind withoutShellPanels[] = {none, x11, wlroots, plasma};
constexpr DesktopKind withoutEmojiPicker[] = {none, x11, wlroots, gnome};

constexpr BuiltinGap builtinGaps[] = {
    {BuiltinAction::missionControl, withoutShellViews},
    {BuiltinAction::appWindows, withoutAppWindows},
    {BuiltinAction::showDesktop, withoutShowDesktop},
    {BuiltinAction::screenshot, withoutShellViews},
};

constexpr SystemGap systemGaps[] = {
    {SystemCommand::launchpad, withoutShellViews},
    {SystemCommand::controlCenter, withoutShellPanels},
    {SystemCommand::notificationCenter, withoutShellPanels},
    {SystemCommand::emojiPalette, withoutEmojiPicker},
    // No desktop-independent way in: the dock, the file manager's hidden files and its front folder.
    {SystemCommand::toggleDock, everyDesktop},
    {SystemCommand::toggleHiddenFiles, everyDesktop},
    {SystemCommand::newFileHere, everyDesktop},
};

template <class Gaps, class Function>
bool listed(const Gaps& gaps, Function function, auto member, DesktopKind desktop) {
    const auto found = std::ranges::find(gaps, function, member);
    return found != std::ranges::end(gaps) &&
           std::ranges::find(found->desktops, desktop) != found->desktops.end();
}

} // namespace

bool DesktopGaps::lacks(DesktopKind desktop, const Action& action) {
    if (const auto* builtin = action.as<Action::Builtin>()) {
        return listed(builtinGaps, builtin->action, &BuiltinGap::action, desktop);
    }
    if (const auto* system = action.as<Action::System>()) {
        return listed(systemGaps, system->command, &SystemGap::command, desktop);
    }
    return false;
}

} // namespace kestrune
