#pragma once

// A small D-Bus client over GDBus, for the desktop's services (sleep, the screen saver, the session
// manager, the desktop portal). A call blocks for its reply or hands it to an executor the caller
// names; signals arrive on such an executor too. No GLib type leaves the client's files
// (DBusVariants and DBusDispatch are its own): values are ours.

#include "Platform/DBus/DBusValue.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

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
    // Whether the bus may start a service that is not running but could be, to answer the call;
    // without, the call fails at once as "org.freedesktop.DBus.Error.ServiceUnknown".
    bool startsService = true;
};

struct DBusReply {
    std::vector<DBusValue> values;
    // The descriptors the reply carried; a `DBusUnixFd` value names one by its place here.
    std::vector<UniqueDescriptor> descriptors;

    // Takes the descriptor that `value` names, if it is one the reply carried and still holds.
    std::optional<UniqueDescriptor> takeDescriptor(const DBusValue& value);
};

// Which signals a subscription receives; an empty field matches any. `sender` may be a
// well-known name: signals then come only from its owner.
struct DBusSignalMatch {
    std::string sender;
    std::string path;
    std::string interface;
    std::string member;
};

struct DBusSignal {
    std::string sender; // the sender's unique name
    std::string path;
    std::string interface;
    std::string member;
    std::vector<DBusValue> arguments;
};

// A method call to an object this connection exports.
struct DBusMethodCall {
    std::string sender; // the caller's unique name
    std::string path;
    std::string interface;
    std::string member;
    std::vector<DBusValue> arguments;
};

namespace dbus_detail {
struct Core;
struct Registration;
} // namespace dbus_detail

// The answer to one method call, given once from any thread. Dropped unanswered, it answers
// "org.freedesktop.DBus.Error.Failed".
class DBusInvocation {
public:
    DBusInvocation();
    ~DBusInvocation();
    DBusInvocation(DBusInvocation&& other) noexcept;
    DBusInvocation& operator=(DBusInvocation&& other) noexcept;

    // Values that do not fit the method's out arguments reach the caller as an error instead.
    void reply(const std::vector<DBusValue>& values = {});
    void fail(const std::string& errorName, const std::string& message);
    bool isPending() const { return invocation_ != nullptr; }

private:
    friend struct dbus_detail::Core;
    explicit DBusInvocation(void* invocation);

    void* invocation_ = nullptr;
};

// What the connection holds for its caller: a signal subscription, an exported object, an owned
// name or a call awaiting its reply. Destroying it (or `cancel()`) ends that: once that returns, its
// handler does not start again, and a handler running on another thread has finished. From within
// its own handler it may be cancelled too; that handler then runs to its end.
class DBusSubscription {
public:
    DBusSubscription();
    ~DBusSubscription();
    DBusSubscription(DBusSubscription&&) noexcept;
    DBusSubscription& operator=(DBusSubscription&&) noexcept;

    void cancel();
    bool isActive() const { return registration_ != nullptr; }

private:
    friend class DBusConnection;
    explicit DBusSubscription(std::unique_ptr<dbus_detail::Registration> registration);

    std::unique_ptr<dbus_detail::Registration> registration_;
};

class DBusConnection {
public:
    using SignalHandler = std::function<void(const DBusSignal&)>;
    using ReplyHandler = std::move_only_function<void(std::expected<DBusReply, DBusError> reply)>;

    // The user's session bus or the system bus, at the address the environment names, which is
    // looked up when the connection is first made (by the connecting thread when connected ahead):
    // the first lookup in a process sets up the bus library, some milliseconds of a start.
    enum class Bus : std::uint8_t { session, system };
    explicit DBusConnection(Bus bus);
    explicit DBusConnection(std::string address);
    ~DBusConnection();
    DBusConnection(const DBusConnection&) = delete;
    DBusConnection& operator=(const DBusConnection&) = delete;

    // Starts connecting on a thread of its own and returns at once, so that the first call finds the
    // connection made; a call that comes meanwhile waits for it rather than making another.
    void connectAhead();

    // Blocks for the reply, at most `timeout`. Thread-safe. Connects on first use, and again
    // after the bus closed the connection. Arguments the bus could not carry (text that is not
    // UTF-8, an array whose elements are not of its type, a descriptor) fail the call with
    // "org.freedesktop.DBus.Error.InvalidArgs" before anything is sent.
    std::expected<DBusReply, DBusError> call(const DBusCall& call, std::chrono::milliseconds timeout);

    // Thread-safe. Sends `call` and returns at once; `handler` gets the result `call` would have
    // returned, on `executor`, which must outlive the returned handle. Ending the handle drops a
    // reply that has not reached the handler yet. A connection still being made is waited for on the
    // connection's own thread, never the caller's.
    DBusSubscription callAsync(const DBusCall& call, std::chrono::milliseconds timeout, Executor& executor,
                               ReplyHandler handler);

    // Thread-safe. `handler` runs on `executor`, in the order the signals came; `executor` must
    // outlive the subscription. A subscription lasts as long as this connection to the bus: after
    // the bus closed it, subscribe again.
    std::expected<DBusSubscription, DBusError> subscribe(const DBusSignalMatch& match, Executor& executor,
                                                         SignalHandler handler);

    // As `subscribe`, but returns at once: the subscription is made on the connection's own thread,
    // once the connection is, and reaches the bus before any call sent through `callAsync` after
    // it, so that what the service signals once it took such a call arrives. On a bus that cannot
    // be reached it hears nothing.
    DBusSubscription subscribeAsync(const DBusSignalMatch& match, Executor& executor, SignalHandler handler);

    using MethodHandler = std::function<void(const DBusMethodCall& call, DBusInvocation answer)>;

    // Serves the interfaces of `introspection` (the XML of one <node>) at `path`, each call handed
    // to `handler` on `executor`. The bus checks every call against the interfaces: a call of a
    // method they do not name, or with other arguments, never reaches the handler.
    std::expected<DBusSubscription, DBusError> exportObject(const std::string& path,
                                                            const std::string& introspection,
                                                            Executor& executor, MethodHandler handler);

    // The name the bus gave this connection (":1.42"), connecting first. It changes when the
    // connection is made again.
    std::expected<std::string, DBusError> uniqueName();

    // Owns a well-known name on the bus while the result lives; "kestrune.NameTaken" when another
    // connection owns it.
    std::expected<DBusSubscription, DBusError> ownName(const std::string& name);

    // A message in the bytes that travel on the bus, read as the connection reads every message
    // it is handed: its sender, path, interface and member (those it has) and its body as our
    // values. None when the bytes are no message.
    static std::optional<DBusMethodCall> decodeMessage(std::span<const std::uint8_t> wire);
    // A method call in those bytes; its arguments fail as they would fail a call.
    static std::expected<std::vector<std::uint8_t>, DBusError> encodeMethodCall(const DBusMethodCall& call);

private:
    std::shared_ptr<dbus_detail::Core> core_;
};

} // namespace kestrune
