#pragma once

#include "Platform/Values/TaggedValue.hpp"
#include "VeskEngine/DesktopActing.hpp"
#include "VeskEngine/DesktopView.hpp"
#include "VeskEngine/MediaKey.hpp"
#include "VeskEngine/WindowManagerAction.hpp"
#include "VeskRules/Actions/BuiltinAction.hpp"
#include "VeskRules/KeyCombo.hpp"

#include <optional>

namespace kestrune {

// How one built-in action is carried out.
class BuiltinImplementation {
public:
    enum class Kind {
        appShortcut,
        mediaKey,
        screenLock,
        desktopSearch,
        overview,
        desktopView,
        windowManager
    };

    static BuiltinImplementation appShortcut(KeyCombo combo) { return {Kind::appShortcut, std::move(combo)}; }
    static BuiltinImplementation mediaKey(MediaKey key) { return {Kind::mediaKey, key}; }
    // Locks the session's screen through the desktop's locker.
    static BuiltinImplementation screenLock() { return {Kind::screenLock, DesktopAction{}}; }
    // Opens the desktop's own search.
    static BuiltinImplementation desktopSearch() { return {Kind::desktopSearch, DesktopAction{}}; }
    // Shows the desktop's overview of windows and workspaces (`DesktopActing::showOverview`).
    static BuiltinImplementation overview() { return {Kind::overview, DesktopAction{}}; }
    // Shows one of the desktop's views in place of the windows, through the window manager.
    static BuiltinImplementation desktopView(DesktopView view) { return {Kind::desktopView, view}; }
    // Asks the window manager itself, not the app; where it has no way, `convention` is posted
    // when given: the key Linux apps take for the function.
    static BuiltinImplementation windowManager(WindowManagerAction action,
                                               std::optional<KeyCombo> convention = std::nullopt) {
        return {Kind::windowManager, WindowManagerWork{action, std::move(convention)}};
    }

    Kind kind() const { return kind_; }
    // The combination of an app shortcut.
    const KeyCombo* combo() const { return std::get_if<KeyCombo>(&value_); }
    const MediaKey* key() const { return std::get_if<MediaKey>(&value_); }
    const DesktopView* view() const { return std::get_if<DesktopView>(&value_); }
    const WindowManagerAction* windowManagerAction() const {
        const auto* work = std::get_if<WindowManagerWork>(&value_);
        return work ? &work->action : nullptr;
    }
    // The key posted where the window manager cannot do the work itself.
    const KeyCombo* convention() const {
        const auto* work = std::get_if<WindowManagerWork>(&value_);
        return work && work->convention ? &*work->convention : nullptr;
    }

    bool operator==(const BuiltinImplementation&) const = default;

private:
    // What the desktop itself does, which the kind alone names.
    struct DesktopAction {
        bool operator==(const DesktopAction&) const = default;
    };
    struct WindowManagerWork {
        WindowManagerAction action;
        std::optional<KeyCombo> convention;
        bool operator==(const WindowManagerWork&) const = default;
    };

    BuiltinImplementation(
        Kind kind, std::variant<KeyCombo, MediaKey, DesktopAction, DesktopView, WindowManagerWork> value)
        : kind_(kind)
        , value_(std::move(value)) {}

    Kind kind_;
    std::variant<KeyCombo, MediaKey, DesktopAction, DesktopView, WindowManagerWork> value_;
};

struct BuiltinTable {
    static const BuiltinImplementation& implementation(BuiltinAction action);
};

} // namespace kestrune
