#include "Platform/DBus/DBusConnection.hpp"

#include <algorithm>
#include <array>
#include <gio/gio.h>
#include <memory>

namespace kestrune {

namespace {

constexpr std::string_view noBus = "kestrune.NoBus";

struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
using OwnedError = std::unique_ptr<GError, ErrorRelease>;

struct VariantRelease {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using OwnedVariant = std::unique_ptr<GVariant, VariantRelease>;

DBusError errorFrom(GError* raw) {
    const OwnedError error(raw);
    if (!error) {
        return {std::string(noBus), "no reply"};
    }
    std::string name = "kestrune.Failed";
    if (gchar* remote = g_dbus_error_get_remote_error(error.get())) {
        name = remote;
        g_free(remote);
        g_dbus_error_strip_remote_error(error.get());
    } else if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_TIMED_OUT) {
        name = "org.freedesktop.DBus.Error.Timeout";
    }
    return {std::move(name), error->message};
}

GVariant* variantOf(const DBusValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return g_variant_new_boolean(*flag);
    }
    if (const std::uint32_t* number = std::get_if<std::uint32_t>(&value)) {
        return g_variant_new_uint32(*number);
    }
    return g_variant_new_string(std::get<std::string>(value).c_str());
}

std::vector<DBusValue> valuesOf(GVariant* reply) {
    std::vector<DBusValue> values;
    const gsize count = g_variant_n_children(reply);
    for (gsize index = 0; index < count; ++index) {
        const OwnedVariant child(g_variant_get_child_value(reply, index));
        if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_BOOLEAN)) {
            values.emplace_back(bool(g_variant_get_boolean(child.get())));
        } else if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_UINT32)) {
            values.emplace_back(std::uint32_t(g_variant_get_uint32(child.get())));
        } else if (g_variant_is_of_type(child.get(), G_VARIANT_TYPE_STRING) ||
                   g_variant_is_of_type(child.get(), G_VARIANT_TYPE_OBJECT_PATH)) {
            values.emplace_back(std::string(g_variant_get_string(child.get(), nullptr)));
        } else {
            values.emplace_back(std::string());
        }
    }
    return values;
}

std::string addressFor(GBusType bus) {
    GError* raw = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(bus, nullptr, &raw);
    const OwnedError error(raw);
    if (!address) {
        return {};
    }
    std::string result(address);
    g_free(address);
    return result;
}

} // namespace

bool DBusError::isAbsent() const {
    static constexpr std::array<std::string_view, 6> absent = {
        "org.freedesktop.DBus.Error.ServiceUnknown",   "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.UnknownObject",    "org.freedesktop.DBus.Error.UnknownMethod",
        "org.freedesktop.DBus.Error.UnknownInterface", noBus,
    };
    return std::ranges::find(absent, name) != absent.end();
}

bool DBusError::isDenied() const {
    return name == "org.freedesktop.DBus.Error.AccessDenied" ||
           name == "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired";
}

std::string DBusConnection::sessionBusAddress() {
    return addressFor(G_BUS_TYPE_SESSION);
}

std::string DBusConnection::systemBusAddress() {
    return addressFor(G_BUS_TYPE_SYSTEM);
}

DBusConnection::DBusConnection(std::string address)
    : address_(std::move(address)) {}

DBusConnection::~DBusConnection() {
    if (connection_) {
        g_dbus_connection_close_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
    }
}

std::expected<GDBusConnection*, DBusError> DBusConnection::connected() {
    if (connection_ && g_dbus_connection_is_closed(connection_)) {
        g_object_unref(connection_);
        connection_ = nullptr;
    }
    if (connection_) {
        return connection_;
    }
    if (address_.empty()) {
        return std::unexpected(DBusError{std::string(noBus), "no bus address"});
    }
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address_.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!connection_) {
        DBusError failure = errorFrom(error);
        failure.name = noBus;
        return std::unexpected(std::move(failure));
    }
    // The process must not end because the bus went away.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    return connection_;
}

std::expected<std::vector<DBusValue>, DBusError> DBusConnection::call(const DBusCall& call,
                                                                      std::chrono::milliseconds timeout) {
    GDBusConnection* connection = nullptr;
    {
        const std::lock_guard lock(mutex_);
        auto made = connected();
        if (!made) {
            return std::unexpected(std::move(made.error()));
        }
        connection = *made;
        g_object_ref(connection);
    }
    std::vector<GVariant*> arguments;
    for (const DBusValue& value : call.arguments) {
        arguments.push_back(variantOf(value));
    }
    GVariant* parameters = g_variant_new_tuple(arguments.data(), arguments.size());
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection, call.service.c_str(), call.path.c_str(),
                                                  call.interface.c_str(), call.method.c_str(), parameters,
                                                  nullptr, G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION,
                                                  int(timeout.count()), nullptr, &error);
    g_object_unref(connection);
    if (!reply) {
        return std::unexpected(errorFrom(error));
    }
    const OwnedVariant owned(reply);
    return valuesOf(owned.get());
}

} // namespace kestrune
