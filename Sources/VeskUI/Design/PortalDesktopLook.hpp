#pragma once

#include "VeskUI/Design/DesktopLook.hpp"

#include <memory>
#include <string>

namespace kestrune {

// The desktop's look as the desktop portal publishes it: the appearance settings' colour scheme
// and accent colour, read once and then followed through the portal's change signal. A desktop
// without the portal, or one that says nothing, reads light with the fallback accent. Main thread.
class PortalDesktopLook final : public DesktopLook {
public:
    // On the session bus of the user.
    static std::unique_ptr<PortalDesktopLook> onSessionBus();
    // On the bus at a given address.
    static std::unique_ptr<PortalDesktopLook> onBus(const std::string& address);
    ~PortalDesktopLook() override;

    Reading current() const override;
    void watch(Listener listener) override;

    struct Connection;

private:
    explicit PortalDesktopLook(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrune
