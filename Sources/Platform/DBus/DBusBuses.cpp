#include "Platform/DBus/DBusBuses.hpp"

#include "Platform/DBus/DBusConnection.hpp"

namespace kestrune {

DBusBuses DBusBuses::ofEnvironment() {
    DBusBuses buses{std::make_shared<DBusConnection>(DBusConnection::sessionBusAddress()),
                    std::make_shared<DBusConnection>(DBusConnection::systemBusAddress())};
    buses.session->connectAhead();
    buses.system->connectAhead();
    return buses;
}

} // namespace kestrune
