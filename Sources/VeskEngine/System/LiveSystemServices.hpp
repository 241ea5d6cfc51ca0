#pragma once

#include "Platform/Input/DesktopInputSources.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "VeskEngine/System/DBusDesktopSearch.hpp"
#include "VeskEngine/System/DBusPower.hpp"
#include "VeskEngine/System/PortalColorSampler.hpp"
#include "VeskEngine/System/SystemServices.hpp"
#include "VeskEngine/System/XdgTrash.hpp"

#include <memory>
#include <string>

namespace kestrune {

class DesktopBridge;

// The desktop services the application gives its system commander: the session's D-Bus
// services (its search among them) and the desktop portal's colour picker, the user's XDG trash, the
// session's clipboard (X11's, the compositor's data control under KWin and wlroots, GNOME Shell's
// through our extension) and keyboard
// layouts (X11's groups, or the Wayland desktop's own sources). The clipboard and the layouts connect to the
// desktop when a command first needs them. Where the clipboard cannot be reached its commands say it could
// not be read, and where layouts cannot be switched their command fails plainly.
class LiveSystemServices {
public:
    // The trash is the one in `folders`; the clipboard and the layouts those of `session`, the
    // layouts through `desktopSources` where the desktop has them, GNOME Shell's clipboard through
    // the add-on's `bridge`.
    LiveSystemServices(SystemOpening& opener, EventPosting& poster, Executor& mainLoop,
                       const UserFolders& folders, const DBusBuses& buses, const DesktopSession& session,
                       std::shared_ptr<DesktopInputSources> desktopSources,
                       std::shared_ptr<DesktopBridge> bridge);
    ~LiveSystemServices();
    LiveSystemServices(const LiveSystemServices&) = delete;
    LiveSystemServices& operator=(const LiveSystemServices&) = delete;

    SystemServices services() {
        return {*pasteboard_, power_, trash_, *inputSources_, colors_, search_, opener_, poster_, desktop_};
    }

private:
    SystemOpening& opener_;
    EventPosting& poster_;
    DesktopKind desktop_;
    DBusPower power_;
    XdgTrash trash_;
    PortalColorSampler colors_;
    DBusDesktopSearch search_;
    std::unique_ptr<PasteboardAccessing> pasteboard_;
    std::unique_ptr<InputSourceSwitching> inputSources_;
};

} // namespace kestrune
