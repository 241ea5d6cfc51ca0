#pragma once

#include "VeskEngine/System/DBusDesktopSearch.hpp"
#include "VeskEngine/System/DBusPower.hpp"
#include "VeskEngine/System/PortalColorSampler.hpp"
#include "VeskEngine/System/SystemServices.hpp"
#include "VeskEngine/System/XdgTrash.hpp"

#include <memory>
#include <string>

namespace kestrune {

// The desktop services the application gives its system commander: the session's D-Bus
// services (its search among them) and the desktop portal's colour picker, the user's XDG trash, the X11
// clipboard and keyboard layouts. The clipboard and the layouts connect to the display when a command
// first needs them. Without an X11 display the clipboard holds nothing and layouts cannot be switched,
// so their commands fail plainly.
class LiveSystemServices {
public:
    // The trash is the one in `folders`; `display` as in $DISPLAY, empty uses $DISPLAY itself.
    LiveSystemServices(SystemOpening& opener, EventPosting& poster, Executor& mainLoop,
                       const UserFolders& folders, const DBusBuses& buses, const std::string& display = {});
    ~LiveSystemServices();
    LiveSystemServices(const LiveSystemServices&) = delete;
    LiveSystemServices& operator=(const LiveSystemServices&) = delete;

    SystemServices services() {
        return {*pasteboard_, power_, trash_, *inputSources_, colors_, search_, opener_, poster_};
    }

private:
    SystemOpening& opener_;
    EventPosting& poster_;
    DBusPower power_;
    XdgTrash trash_;
    PortalColorSampler colors_;
    DBusDesktopSearch search_;
    std::unique_ptr<PasteboardAccessing> pasteboard_;
    std::unique_ptr<InputSourceSwitching> inputSources_;
};

} // namespace kestrune
