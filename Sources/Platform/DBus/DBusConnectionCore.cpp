#include "Platform/DBus/DBusConnectionCore.hpp"

#include "Platform/DBus/DBusVariants.hpp"

namespace kestrune::dbus_detail {

namespace {

std::string addressFor(GBusType bus) {
    GError* raw = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(bus, nullptr, &raw);
    const glib::OwnedError error(raw);
    if (!address) {
        return {};
    }
    std::string result(address);
    g_free(address);
    return result;
}

} // namespace

Core::~Core() {
    if (ahead.joinable()) {
        ahead.join();
    }
    dispatch.reset();
    if (connection) {
        g_dbus_connection_close_sync(connection.get(), nullptr, nullptr);
    }
}

std::expected<GDBusConnection*, DBusError> Core::connected() {
    if (connection && g_dbus_connection_is_closed(connection.get())) {
        connection.reset();
    }
    if (connection) {
        return connection.get();
    }
    if (bus) {
        address = addressFor(*bus);
        bus.reset();
    }
    if (address.empty()) {
        return std::unexpected(DBusError{std::string(noBus), "no bus address"});
    }
    GError* error = nullptr;
    connection.reset(g_dbus_connection_new_for_address_sync(
        address.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error));
    if (!connection) {
        DBusError failure = errorFrom(error);
        failure.name = noBus;
        return std::unexpected(std::move(failure));
    }
    // The process must not end because the bus went away.
    g_dbus_connection_set_exit_on_close(connection.get(), FALSE);
    return connection.get();
}

void Core::connectAhead() {
    if (ahead.joinable()) {
        return;
    }
    ahead = std::thread([this] {
        bool made = false;
        {
            const std::lock_guard lock(mutex);
            made = connected().has_value();
        }
        if (made) {
            (void)dispatcher();
        }
    });
}

std::expected<OwnedConnection, DBusError> Core::reference() {
    const std::lock_guard lock(mutex);
    auto made = connected();
    if (!made) {
        return std::unexpected(std::move(made.error()));
    }
    return OwnedConnection(G_DBUS_CONNECTION(g_object_ref(*made)));
}

DispatchThread& Core::dispatcher() {
    const std::lock_guard lock(dispatchMutex);
    if (!dispatch) {
        dispatch = DispatchThread::shared();
    }
    return *dispatch;
}

} // namespace kestrune::dbus_detail
