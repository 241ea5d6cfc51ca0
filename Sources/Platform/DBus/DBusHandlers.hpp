#pragma once

// What GDBus's callbacks reach for a signal subscribed to, a method exported and a call sent: the
// handler, the executor it runs on, and the delivery that lets it in only while its registration
// stands. One small record per kind of handler, alike but for the handler's type.

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DBusDispatch.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Gio/GlibOwned.hpp"

#include <gio/gio.h>
#include <memory>

namespace kestrune::dbus_detail {

struct Subscriber {
    std::shared_ptr<Delivery> delivery;
    Executor* executor;
    DBusConnection::SignalHandler handler;
};

struct Exporter {
    std::shared_ptr<Delivery> delivery;
    Executor* executor;
    DBusConnection::MethodHandler handler;
};

struct PendingCall {
    std::shared_ptr<Delivery> delivery;
    Executor* executor;
    DBusConnection::ReplyHandler handler;
    // Cancelled when the call's handle ends, so that GDBus lets go of the call before the dispatch
    // thread does.
    glib::OwnedObject<GCancellable> cancellable{g_cancellable_new()};
};

} // namespace kestrune::dbus_detail
