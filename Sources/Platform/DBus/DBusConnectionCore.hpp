#pragma once

// What a connection and every registration made on it share: the bus's address, the GDBus
// connection, made or made again when the bus closed it, and the thread that dispatches its
// handlers.

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DBusDispatch.hpp"
#include "Platform/Gio/GlibOwned.hpp"

#include <expected>
#include <gio/gio.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kestrune::dbus_detail {

using OwnedConnection = glib::OwnedObject<GDBusConnection>;

struct Core {
    explicit Core(std::string address)
        : address(std::move(address)) {}
    explicit Core(GBusType bus)
        : bus(bus) {}

    ~Core();

    // The connection, made or made again when the bus had closed it. Call with `mutex` held.
    std::expected<GDBusConnection*, DBusError> connected();

    // Connects on a thread of its own, and starts the dispatch thread once connected, so that the
    // first call or subscription finds both ready; one that comes meanwhile waits for the connection
    // rather than making another.
    void connectAhead();

    // A reference of the caller's own to the connection.
    std::expected<OwnedConnection, DBusError> reference();

    // Guarded apart from the connection, so that handing work to the dispatch thread never waits
    // for a connection being made.
    DispatchThread& dispatcher();

    static DBusInvocation answerFor(GDBusMethodInvocation* invocation) { return DBusInvocation(invocation); }

    // A bus named by its type has its address looked up by the first connection; both under `mutex`.
    std::string address;
    std::optional<GBusType> bus;
    std::mutex mutex;
    OwnedConnection connection;
    std::mutex dispatchMutex;
    std::shared_ptr<DispatchThread> dispatch;
    std::thread ahead;
};

} // namespace kestrune::dbus_detail
