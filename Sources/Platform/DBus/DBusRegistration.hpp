#pragma once

#include "Platform/DBus/DBusConnectionCore.hpp"
#include "Platform/DBus/DBusDispatch.hpp"

#include <functional>
#include <memory>

namespace kestrune::dbus_detail {

// Ends what it stands for when destroyed: the delivery first, so that no handler starts after.
struct Registration {
    // One whose handlers are reached through a delivery of its own, closed when it ends.
    static std::unique_ptr<Registration> delivering(std::shared_ptr<Core> core) {
        auto made = std::make_unique<Registration>();
        made->core = std::move(core);
        made->delivery = std::make_shared<Delivery>();
        return made;
    }

    ~Registration() {
        if (delivery) {
            delivery->close();
        }
        if (end) {
            end();
        }
    }

    // Keeps the dispatch thread (and so the release of the handlers) alive while the registration is.
    std::shared_ptr<Core> core;
    std::shared_ptr<Delivery> delivery;
    std::move_only_function<void()> end;
};

} // namespace kestrune::dbus_detail
