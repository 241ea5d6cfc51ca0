#pragma once

// A small blocking D-Bus client over GDBus, for the desktop's services (sleep, the screen saver,
// the session manager). Calls carry and return only the basic types those services use, so that
// no GLib type leaves this file pair.

#include <chrono>
#include <cstdint>
#include <expected>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

struct _GDBusConnection;

namespace kestrune {

// A boolean, an unsigned 32-bit number, or a text (object paths read as texts).
using DBusValue = std::variant<bool, std::uint32_t, std::string>;

struct DBusError {
    // The D-Bus error name ("org.freedesktop.DBus.Error.ServiceUnknown"), or "kestrune.NoBus" when
    // the bus could not be reached.
    std::string name;
    std::string message;

    // The service, the object or the method is not there: the desktop does not offer it.
    bool isAbsent() const;
    // The service refused this caller.
    bool isDenied() const;

    bool operator==(const DBusError&) const = default;
};

struct DBusCall {
    std::string service;
    std::string path;
    std::string interface;
    std::string method;
    std::vector<DBusValue> arguments = {};
};

class DBusConnection {
public:
    // The address of the user's session bus and of the system bus, as the environment names them;
    // empty when there is none.
    static std::string sessionBusAddress();
    static std::string systemBusAddress();

    explicit DBusConnection(std::string address);
    ~DBusConnection();
    DBusConnection(const DBusConnection&) = delete;
    DBusConnection& operator=(const DBusConnection&) = delete;

    // Blocks for the reply, at most `timeout`. Thread-safe. Connects on first use, and again
    // after the bus closed the connection.
    std::expected<std::vector<DBusValue>, DBusError> call(const DBusCall& call,
                                                          std::chrono::milliseconds timeout);

private:
    std::expected<_GDBusConnection*, DBusError> connected();

    std::string address_;
    std::mutex mutex_;
    _GDBusConnection* connection_ = nullptr;
};

} // namespace kestrune
