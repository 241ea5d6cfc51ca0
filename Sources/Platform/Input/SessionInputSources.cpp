/*
 * Picks the one implementation of input sources that fits the kind of desktop and hands it what it
 * needs: the bus, the bridge, or the sway socket with the layout variables of this process's
 * environment. The result may be null, which callers must check before use.
 */
#include "Platform/Input/SessionInputSources.hpp"

#include "Platform/Files/UserFolders.hpp"
#include "Platform/Input/PlasmaInputSources.hpp"
#include "Platform/Input/ShellInputSources.hpp"
#include "Platform/Input/SwayInputSources.hpp"
#include "Platform/Session/DesktopSession.hpp"

namespace kestrune {

std::shared_ptr<DesktopInputSources> sessionInputSources(const DesktopSession& session,
                                                         std::shared_ptr<DBusConnection> sessionBus,
                                                         std::shared_ptr<DesktopBridge> bridge,
                                                         const UserFolders& folders) {
    switch (session.kind) {
    case DesktopKind::plasma:
        return std::make_shared<PlasmaInputSources>(std::move(sessionBus), folders.configHome / "kxkbrc");
    // The layout names come from this process's own environment, so they match sway's only if both
    // were started with the same values.
    case DesktopKind::wlroots: {
        const DesktopSession::Variables variables = DesktopSession::processVariables();
        return std::make_shared<SwayInputSources>(
            SwayIpc(session.swaySocket), variables("XKB_DEFAULT_LAYOUT"), variables("XKB_DEFAULT_VARIANT"));
    }
    case DesktopKind::gnome:
        // Without a bridge there is no way to ask the Shell, so the answer is the same null as for
        // a desktop with no sources.
        return bridge ? std::make_shared<ShellInputSources>(std::move(bridge)) : nullptr;
    case DesktopKind::x11:
    case DesktopKind::none:
        break;
    }
    return nullptr;
}

} // namespace kestrune
