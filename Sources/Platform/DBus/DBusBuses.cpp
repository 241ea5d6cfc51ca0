/*
 * Creates the session and system connections and starts both connecting before it returns, so
 * neither waits for its first call.
 */
#include "Platform/DBus/DBusBuses.hpp"

#include "Platform/DBus/DBusConnection.hpp"

namespace kestrune {

DBusBuses DBusBuses::ofEnvironment() {
    DBusBuses buses{std::make_shared<DBusConnection>(DBusConnection::Bus::session),
                    std::make_shared<DBusConnection>(DBusConnection::Bus::system)};
    buses.session->connectAhead();
    buses.system->connectAhead();
    return buses;
}

} // namespace kestrune
