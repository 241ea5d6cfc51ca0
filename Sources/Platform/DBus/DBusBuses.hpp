#pragma once

// The process's two buses, one connection each, shared by every part that talks to the desktop: a
// connection of each part's own would cost it a connect, an authentication and the bus's Hello
// before its first call, and a thread for its signals.

#include <memory>

namespace kestrune {

class DBusConnection;

struct DBusBuses {
    std::shared_ptr<DBusConnection> session;
    std::shared_ptr<DBusConnection> system;

    // The buses the environment names, both already connecting on threads of their own.
    static DBusBuses ofEnvironment();
};

} // namespace kestrune
