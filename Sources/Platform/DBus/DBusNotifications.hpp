#pragma once

// The desktop's notifications through org.freedesktop.Notifications on the session bus, which
// every Linux desktop serves (GNOME Shell, Plasma, mako and dunst under wlroots, the notification
// daemons under X11). Each notification replaces the one before, so that failures in a row leave
// one bubble rather than a stack of them. The body is plain text, escaped where the service reads
// markup in it. Main loop only.

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DesktopNotifying.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class DBusNotifications final : public DesktopNotifying {
public:
    // `desktopEntry` names the application to the service, which takes its icon and its settings
    // for notifications from it. `session` must outlive this, and `mainLoop` too.
    DBusNotifications(std::shared_ptr<DBusConnection> session, Executor& mainLoop, std::string appName,
                      std::string desktopEntry);

    void notify(const std::string& summary, const std::string& body) override;

private:
    void send(const std::string& summary, const std::string& body);

    struct State {
        // Whether the service reads markup in the body; none until it was asked.
        std::optional<bool> readsMarkup;
        // The service's number for the last notification shown, which the next one replaces.
        std::uint32_t shown = 0;
    };

    std::shared_ptr<DBusConnection> session_;
    Executor& mainLoop_;
    std::string appName_;
    std::string desktopEntry_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    DBusSubscription pending_;
};

} // namespace kestrune
