#pragma once

// The keyboard layout that the desktop reports as the one in use, for typing through a device
// that sends key codes: the one in force as the desktop itself tells (its input sources, where we
// can ask it); where it cannot tell, GNOME's input source settings (the one used last first),
// Plasma's layout list, the XKB_DEFAULT_LAYOUT that wlroots compositors read, then the system's
// keyboard setting; US English when nothing says. Each is read when asked, so a switch of layout
// is seen.

#include "Platform/Gio/DesktopSettings.hpp"
#include "Platform/Input/DesktopInputSources.hpp"
#include "Platform/Input/LayoutKeys.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <filesystem>
#include <memory>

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

    DesktopKeyboardLayout(DesktopKind desktop, DesktopSession::Variables variables, Places places,
                          std::shared_ptr<const DesktopInputSources> sources = nullptr);
    // The places of this user and this machine, and the desktop's own sources where it has them.
    static DesktopKeyboardLayout forSession(const DesktopSession& session, const UserFolders& folders,
                                            std::shared_ptr<const DesktopInputSources> sources);

    XkbLayout current() const;

private:
    std::optional<XkbLayout> inForce() const;
    std::optional<XkbLayout> gnome() const;
    std::optional<XkbLayout> plasma() const;
    std::optional<XkbLayout> fromVariables() const;
    std::optional<XkbLayout> system() const;

    DesktopKind desktop_;
    DesktopSession::Variables variables_;
    Places places_;
    std::shared_ptr<const DesktopInputSources> sources_;
};

} // namespace kestrune
