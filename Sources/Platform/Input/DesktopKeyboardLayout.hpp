#pragma once

// The keyboard layout that the desktop reports as the one in use, for typing through a device
// that sends key codes: GNOME's input sources (the one used last first), Plasma's layout list, the
// XKB_DEFAULT_LAYOUT that wlroots compositors read, then the system's keyboard setting; US
// English when nothing says. Each is read when asked, so a switch of layout is seen.

#include "Platform/Gio/DesktopSettings.hpp"
#include "Platform/Input/LayoutKeys.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <filesystem>

namespace kestrune {

struct UserFolders;

class DesktopKeyboardLayout {
public:
    struct Places {
        DesktopSettings::Store gnomeSettings;
        // Plasma's kxkbrc.
        std::filesystem::path plasmaConfiguration;
        std::filesystem::path systemKeyboard = "/etc/default/keyboard";
    };

    DesktopKeyboardLayout(DesktopKind desktop, DesktopSession::Variables variables, Places places);
    // The places of this user and this machine.
    static DesktopKeyboardLayout forSession(const DesktopSession& session, const UserFolders& folders);

    KeyboardLayout current() const;

private:
    std::optional<KeyboardLayout> gnome() const;
    std::optional<KeyboardLayout> plasma() const;
    std::optional<KeyboardLayout> fromVariables() const;
    std::optional<KeyboardLayout> system() const;

    DesktopKind desktop_;
    DesktopSession::Variables variables_;
    Places places_;
};

} // namespace kestrune
