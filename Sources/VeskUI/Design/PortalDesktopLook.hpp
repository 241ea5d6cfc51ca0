#pragma once

#include "VeskUI/Design/DesktopLook.hpp"

#include <memory>

namespace kestrune {

class DBusConnection;
class Executor;

// The desktop's look as the desktop portal publishes it: the appearance settings' colour scheme
// and accent colour, read once and then followed through the portal's change signal. A desktop
// without the portal, or one that says nothing, reads light with the fallback accent. Changes
// reach the listener on `mainLoop`, the executor of the thread that reads `current()`.
class PortalDesktopLook final : public DesktopLook {
public:
    // On `bus`, the session's.
    static std::unique_ptr<PortalDesktopLook> onBus(std::shared_ptr<DBusConnection> bus, Executor& mainLoop);
    ~PortalDesktopLook() override;

    Reading current() const override;
    void watch(Listener listener) override;

    struct Connection;

private:
    explicit PortalDesktopLook(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrune
