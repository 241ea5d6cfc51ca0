/*
 * Wraps GDBus so that callers deal in plain values, expected results and handles that end what
 * they stand for. Blocking calls run on the caller's thread, while subscriptions, exported objects
 * and asynchronous calls are set up on the core's dispatch thread, where GDBus then delivers their
 * events. Each event is converted there and posted to the caller's executor, passing the
 * registration's delivery once before posting and again before the handler runs. A registration's
 * `end` undoes what was set up, and the registration keeps the core alive for it.
 */
#include "Platform/DBus/DBusConnection.hpp"

#include "Platform/DBus/DBusConnectionCore.hpp"
#include "Platform/DBus/DBusDispatch.hpp"
#include "Platform/DBus/DBusHandlers.hpp"
#include "Platform/DBus/DBusRegistration.hpp"
#include "Platform/DBus/DBusVariants.hpp"
#include "Platform/Gio/GlibOwned.hpp"

#include <gio/gunixfdlist.h>
#include <mutex>
#include <optional>
#include <thread>

namespace kestrune {

namespace {

using glib::OwnedError;
using glib::OwnedVariant;

// GDBus takes null for "not given": in a signal match the field then matches anything, and in a
// method call the interface is left out. An empty string would be taken as a value and rejected as
// a malformed name.
const char* orAny(const std::string& field) {
    return field.empty() ? nullptr : field.c_str();
}

std::string orEmpty(const gchar* field) {
    return field == nullptr ? std::string() : std::string(field);
}

using OwnedMessage = glib::OwnedObject<GDBusMessage>;

// Interactive authorization is allowed on each call, so a service may have the user asked for a
// password before it answers; the call's timeout has to leave room for that.
GDBusCallFlags flagsOf(const DBusCall& call) {
    return GDBusCallFlags(G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION |
                          (call.startsService ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START));
}

// A call's outcome as GDBus gives it (the reply, or the error, and the descriptors that came with
// either), as our values; ours to release.
std::expected<DBusReply, DBusError> replyOf(GVariant* reply, GUnixFDList* received, GError* error) {
    DBusReply answer;
    if (received) {
        gint count = 0;
        // Stealing makes the descriptors ours; otherwise releasing the list would close them.
        // Their order is kept, because a DBusUnixFd in the reply refers to its descriptor by
        // index. The array itself is a separate allocation and is freed on its own.
        gint* descriptors = g_unix_fd_list_steal_fds(received, &count);
        for (gint index = 0; index < count; ++index) {
            answer.descriptors.emplace_back(descriptors[index]);
        }
        g_free(descriptors);
        g_object_unref(received);
    }
    // Checked only after the descriptors were taken over, so that those which came with an error
    // are owned by `answer` and go with it.
    if (!reply) {
        return std::unexpected(errorFrom(error));
    }
    const OwnedVariant values(reply);
    answer.values = childrenOf(values.get());
    return answer;
}

} // namespace

namespace {

// GDBus calls this on the dispatch thread. `data` is the heap-held shared_ptr made in
// subscribeFromDispatch, which GDBus keeps until the subscription is gone. The posted task copies
// that pointer, so the subscriber outlives an unsubscribe that happens while the task is queued,
// and the second enter() then keeps the handler from running.
void signalArrived(GDBusConnection*, const gchar* sender, const gchar* path, const gchar* interface,
                   const gchar* member, GVariant* parameters, gpointer data) {
    const auto& subscriber = *static_cast<std::shared_ptr<dbus_detail::Subscriber>*>(data);
    DBusSignal signal{sender ? sender : "", path, interface, member, childrenOf(parameters)};
    // Posting under the delivery too: once the subscription ended, its executor may be gone.
    subscriber->delivery->enter([&] {
        subscriber->executor->post([subscriber, signal = std::move(signal)] {
            subscriber->delivery->enter([&] { subscriber->handler(signal); });
        });
    });
}

// Takes the same two steps as signalArrived. The invocation is moved along with the task, so the
// handler becomes its owner and may answer later, after it has returned. A task dropped on the way
// destroys the invocation, which answers the caller with an error.
void methodCalled(GDBusConnection*, const gchar* sender, const gchar* path, const gchar* interface,
                  const gchar* member, GVariant* parameters, GDBusMethodInvocation* invocation,
                  gpointer data) {
    const auto& exporter = *static_cast<std::shared_ptr<dbus_detail::Exporter>*>(data);
    DBusMethodCall call{sender ? sender : "", path, interface, member, childrenOf(parameters)};
    // Not handed on, the answer goes when this returns, and the caller hears of the failure.
    DBusInvocation answer = dbus_detail::Core::answerFor(invocation);
    exporter->delivery->enter([&] {
        exporter->executor->post([exporter, call = std::move(call), answer = std::move(answer)]() mutable {
            exporter->delivery->enter([&] { exporter->handler(call, std::move(answer)); });
        });
    });
}

// Without property callbacks, GDBus hands Get, Set and GetAll for declared properties to
// methodCalled as ordinary calls on org.freedesktop.DBus.Properties, so the handler has to answer
// those too.
const GDBusInterfaceVTable exportedMethods = {methodCalled, nullptr, nullptr, {}};

constexpr std::string_view unanswered = "org.freedesktop.DBus.Error.Failed";

} // namespace

DBusInvocation::DBusInvocation() = default;

DBusInvocation::DBusInvocation(void* invocation)
    : invocation_(invocation) {}

// Does nothing when the call was answered or moved away, since both leave invocation_ null.
// Otherwise the caller gets an error at once instead of waiting for its timeout.
DBusInvocation::~DBusInvocation() {
    fail(std::string(unanswered), "the call was not answered");
}

DBusInvocation::DBusInvocation(DBusInvocation&& other) noexcept
    : invocation_(std::exchange(other.invocation_, nullptr)) {}

DBusInvocation& DBusInvocation::operator=(DBusInvocation&& other) noexcept {
    // The call held so far is answered before its pointer is overwritten, as nothing else could
    // answer it afterwards. Without the self check, assigning an invocation to itself would fail
    // its own call.
    if (this != &other) {
        fail(std::string(unanswered), "the call was not answered");
        invocation_ = std::exchange(other.invocation_, nullptr);
    }
    return *this;
}

void DBusInvocation::reply(const std::vector<DBusValue>& values) {
    // The pointer is cleared before anything is sent, because GDBus's return functions consume the
    // invocation and a call may be answered only once. A second reply() or fail(), and the
    // destructor, then find null and do nothing.
    auto* invocation = static_cast<GDBusMethodInvocation*>(std::exchange(invocation_, nullptr));
    if (!invocation) {
        return;
    }
    // Values that cannot be converted still produce an answer: the caller receives the conversion
    // error in place of the reply.
    auto children = variantsOf(values);
    if (!children) {
        g_dbus_method_invocation_return_dbus_error(invocation, children.error().name.c_str(),
                                                   children.error().message.c_str());
        return;
    }
    const std::vector<GVariant*> pointers = pointersOf(*children);
    g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(pointers.data(), pointers.size()));
}

void DBusInvocation::fail(const std::string& errorName, const std::string& message) {
    auto* invocation = static_cast<GDBusMethodInvocation*>(std::exchange(invocation_, nullptr));
    if (!invocation) {
        return;
    }
    // GDBus demands a valid error name and UTF-8 text, so an invalid name is replaced by the
    // general failure name and an invalid message by an empty one. A message with a NUL inside
    // counts as invalid, because c_str() would be cut short there.
    const bool validName = g_dbus_is_error_name(errorName.c_str());
    const bool validText = g_utf8_validate(message.data(), gssize(message.size()), nullptr) &&
                           message.find('\0') == std::string::npos;
    g_dbus_method_invocation_return_dbus_error(invocation, validName ? errorName.c_str() : unanswered.data(),
                                               validText ? message.c_str() : "");
}

// The value holds only an index into `descriptors`. With two descriptors, index 1 gives the second
// and index 2 gives none. Taking moves the descriptor out and leaves a closed one in its slot, so
// the other indices stay valid and a second take of the same value gives none.
std::optional<UniqueDescriptor> DBusReply::takeDescriptor(const DBusValue& value) {
    const DBusUnixFd* named = std::get_if<DBusUnixFd>(&value);
    if (!named || named->index >= descriptors.size() || !descriptors[named->index].isOpen()) {
        return std::nullopt;
    }
    return std::move(descriptors[named->index]);
}

// Covers each level at which the other side can be missing: the bus itself (noBus), the service,
// the object, the interface and the method. Callers can treat all of these as a feature the
// desktop does not offer, apart from a call that was made and failed.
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

DBusSubscription::DBusSubscription(std::unique_ptr<dbus_detail::Registration> registration)
    : registration_(std::move(registration)) {}

// These are defined here because unique_ptr needs the complete Registration to destroy it.
DBusSubscription::DBusSubscription() = default;
DBusSubscription::~DBusSubscription() = default;
DBusSubscription::DBusSubscription(DBusSubscription&&) noexcept = default;
DBusSubscription& DBusSubscription::operator=(DBusSubscription&&) noexcept = default;

// Ends the registration just as destroying the handle does; on an empty or already cancelled
// handle it does nothing.
void DBusSubscription::cancel() {
    registration_.reset();
}

DBusConnection::DBusConnection(Bus bus)
    : core_(std::make_shared<dbus_detail::Core>(bus == Bus::session ? G_BUS_TYPE_SESSION
                                                                    : G_BUS_TYPE_SYSTEM)) {}

DBusConnection::DBusConnection(std::string address)
    : core_(std::make_shared<dbus_detail::Core>(std::move(address))) {}

// Handles still held keep the core through their registrations, so subscriptions and exports may
// outlive this object.
DBusConnection::~DBusConnection() = default;

void DBusConnection::connectAhead() {
    core_->connectAhead();
}

// Blocks the calling thread until the reply, an error or the timeout. Arguments are converted
// first, so a value that cannot be sent is reported without touching the bus.
std::expected<DBusReply, DBusError> DBusConnection::call(const DBusCall& call,
                                                         std::chrono::milliseconds timeout) {
    auto arguments = variantsOf(call.arguments);
    if (!arguments) {
        return std::unexpected(std::move(arguments.error()));
    }
    auto connection = core_->reference();
    if (!connection) {
        return std::unexpected(std::move(connection.error()));
    }
    const std::vector<GVariant*> pointers = pointersOf(*arguments);
    GError* error = nullptr;
    GUnixFDList* received = nullptr;
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        connection->get(), call.service.c_str(), call.path.c_str(), call.interface.c_str(),
        call.method.c_str(), g_variant_new_tuple(pointers.data(), pointers.size()), nullptr, flagsOf(call),
        int(timeout.count()), nullptr, &received, nullptr, &error);
    return replyOf(reply, received, error);
}

namespace {

// Hands the outcome to the handler on its executor, unless the call's handle has ended by then.
void answer(const std::shared_ptr<dbus_detail::PendingCall>& pending,
            std::expected<DBusReply, DBusError> reply) {
    // Posting under the delivery too: once the handle ended, its executor may be gone.
    pending->delivery->enter([&] {
        pending->executor->post([pending, reply = std::move(reply)]() mutable {
            pending->delivery->enter([&] { pending->handler(std::move(reply)); });
        });
    });
}

// Takes over the shared_ptr that callAsync allocated and frees it on return. GDBus calls this once
// for each call it accepted, also after a timeout or a cancel, so the pointer is freed on every
// outcome. After a cancel the delivery has closed and the handler hears nothing.
void callAnswered(GObject* connection, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<std::shared_ptr<dbus_detail::PendingCall>> pending(
        static_cast<std::shared_ptr<dbus_detail::PendingCall>*>(data));
    GError* error = nullptr;
    GUnixFDList* received = nullptr;
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_finish(G_DBUS_CONNECTION(connection),
                                                                      &received, result, &error);
    answer(*pending, replyOf(reply, received, error));
}

} // namespace

// Returns without waiting for the bus. Each failure, even of the arguments, reaches the handler
// through the executor, so callers have one path for outcomes. The returned handle must be kept
// until then: dropping it cancels the call and the handler is not run.
DBusSubscription DBusConnection::callAsync(const DBusCall& call, std::chrono::milliseconds timeout,
                                           Executor& executor, ReplyHandler handler) {
    auto registration = dbus_detail::Registration::delivering(core_);
    auto pending =
        std::make_shared<dbus_detail::PendingCall>(registration->delivery, &executor, std::move(handler));
    registration->end = [pending] { g_cancellable_cancel(pending->cancellable.get()); };
    auto arguments = variantsOf(call.arguments);
    if (!arguments) {
        answer(pending, std::unexpected(std::move(arguments.error())));
        return DBusSubscription(std::move(registration));
    }
    const std::vector<GVariant*> pointers = pointersOf(*arguments);
    // Sent from the dispatch thread, whose context GDBus then hands the reply to.
    core_->dispatcher().post([core = core_.get(), pending, call, timeout,
                              parameters = OwnedVariant(g_variant_ref_sink(
                                  g_variant_new_tuple(pointers.data(), pointers.size())))] {
        // While the handle stands, and so the core, which it keeps.
        pending->delivery->enter([&] {
            // Fetched on the dispatch thread because it may have to wait for the connection, which
            // callAsync's caller must not do.
            auto connection = core->reference();
            if (!connection) {
                answer(pending, std::unexpected(std::move(connection.error())));
                return;
            }
            // `parameters` was sunk when the task was made, so the task owns it until it has run
            // and GDBus takes a reference of its own. The new shared_ptr is handed to
            // callAnswered, which deletes it.
            g_dbus_connection_call_with_unix_fd_list(
                connection->get(), call.service.c_str(), call.path.c_str(), call.interface.c_str(),
                call.method.c_str(), parameters.get(), nullptr, flagsOf(call), int(timeout.count()), nullptr,
                pending->cancellable.get(), callAnswered,
                new std::shared_ptr<dbus_detail::PendingCall>(pending));
        });
    });
    return DBusSubscription(std::move(registration));
}

namespace {

// The bus takes a connection's messages in order: once it answered this, it has applied what the
// connection asked for before.
void roundTrip(GDBusConnection* connection) {
    // GetId only reads, so it serves as a marker in the message order. Its outcome is not looked
    // at: a failed call just ends the wait.
    GVariant* answered = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId", nullptr,
        nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (answered) {
        g_variant_unref(answered);
    }
}

// Call on the dispatch thread, whose context GDBus then delivers the signals to.
guint subscribeFromDispatch(GDBusConnection* connection, const DBusSignalMatch& match,
                            std::shared_ptr<dbus_detail::Subscriber> subscriber) {
    // Empty fields of the match become null and match anything; a match with only a member set
    // hears that member from every sender, path and interface. The last callback frees the
    // subscriber's shared_ptr once GDBus has finished with the subscription, not at the moment of
    // unsubscribing.
    return g_dbus_connection_signal_subscribe(
        connection, orAny(match.sender), orAny(match.interface), orAny(match.member), orAny(match.path),
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, signalArrived,
        new std::shared_ptr<dbus_detail::Subscriber>(std::move(subscriber)),
        [](gpointer data) { delete static_cast<std::shared_ptr<dbus_detail::Subscriber>*>(data); });
}

} // namespace

std::expected<DBusSubscription, DBusError>
DBusConnection::subscribe(const DBusSignalMatch& match, Executor& executor, SignalHandler handler) {
    auto connection = core_->reference();
    if (!connection) {
        return std::unexpected(std::move(connection.error()));
    }
    auto registration = dbus_detail::Registration::delivering(core_);
    auto subscriber =
        std::make_shared<dbus_detail::Subscriber>(registration->delivery, &executor, std::move(handler));
    // The round trip on the dispatch thread too, so that the caller waits for one hand-over, not two.
    const guint id = core_->dispatcher().run([&] {
        const guint subscribed = subscribeFromDispatch(connection->get(), match, std::move(subscriber));
        // Every signal sent once this returns arrives.
        roundTrip(connection->get());
        return subscribed;
    });
    // The id has a meaning only on the connection that issued it, so `end` keeps that very
    // connection rather than asking the core for one again.
    registration->end = [connection = std::move(*connection), id] {
        g_dbus_connection_signal_unsubscribe(connection.get(), id);
    };
    return DBusSubscription(std::move(registration));
}

// Unlike subscribe(), this neither waits nor reports an error: if no connection can be had, the
// handle stands but no signal arrives. There is no round trip either, so signals sent soon after
// it returns may come before the bus knows of the match.
DBusSubscription DBusConnection::subscribeAsync(const DBusSignalMatch& match, Executor& executor,
                                                SignalHandler handler) {
    auto registration = dbus_detail::Registration::delivering(core_);
    auto subscriber =
        std::make_shared<dbus_detail::Subscriber>(registration->delivery, &executor, std::move(handler));
    struct Made {
        dbus_detail::OwnedConnection connection;
        guint id = 0;
    };
    // Set on the dispatch thread while the delivery is open, read once it has closed.
    auto made = std::make_shared<Made>();
    registration->end = [made] {
        // Null when the handle ended before the posted task ran, or when no connection was
        // available; there is nothing to unsubscribe then.
        if (made->connection) {
            g_dbus_connection_signal_unsubscribe(made->connection.get(), made->id);
        }
    };
    core_->dispatcher().post([core = core_.get(), match, subscriber, made] {
        // While the handle stands, and so the core, which it keeps.
        subscriber->delivery->enter([&] {
            if (auto connection = core->reference()) {
                made->id = subscribeFromDispatch(connection->get(), match, subscriber);
                made->connection = std::move(*connection);
            }
        });
    });
    return DBusSubscription(std::move(registration));
}

std::expected<DBusSubscription, DBusError> DBusConnection::exportObject(const std::string& path,
                                                                        const std::string& introspection,
                                                                        Executor& executor,
                                                                        MethodHandler handler) {
    // Checked up front because GDBus treats a malformed path as a programming mistake: it logs a
    // critical warning and returns 0 without setting an error.
    if (!g_variant_is_object_path(path.c_str())) {
        return refused("not an object path: " + path);
    }
    GError* parseError = nullptr;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection.c_str(), &parseError);
    if (!node) {
        // The parser's message is kept, but its name is replaced, so callers see bad XML as they
        // see other invalid arguments.
        DBusError failure = errorFrom(parseError);
        failure.name = invalidArguments;
        return std::unexpected(std::move(failure));
    }
    auto connection = core_->reference();
    if (!connection) {
        g_dbus_node_info_unref(node);
        return std::unexpected(std::move(connection.error()));
    }
    auto registration = dbus_detail::Registration::delivering(core_);
    const auto exporter =
        std::make_shared<dbus_detail::Exporter>(registration->delivery, &executor, std::move(handler));
    // Registered from the dispatch thread, whose context GDBus then hands the calls to.
    auto registered = core_->dispatcher().run([&]() -> std::expected<std::vector<guint>, DBusError> {
        std::vector<guint> ids;
        // `interfaces` ends with a null entry and may itself be null. XML that declares no
        // interface therefore registers nothing and still gives a handle.
        for (GDBusInterfaceInfo** interface = node->interfaces; interface && *interface; ++interface) {
            GError* error = nullptr;
            const guint id = g_dbus_connection_register_object(
                connection->get(), path.c_str(), *interface, &exportedMethods,
                new std::shared_ptr<dbus_detail::Exporter>(exporter),
                [](gpointer data) { delete static_cast<std::shared_ptr<dbus_detail::Exporter>*>(data); },
                &error);
            // An object is exported whole or not at all. If the second of three interfaces fails,
            // `ids` holds the first one's id, which is unregistered before the error is returned,
            // and the third is not tried.
            if (id == 0) {
                for (const guint done : ids) {
                    g_dbus_connection_unregister_object(connection->get(), done);
                }
                return std::unexpected(errorFrom(error));
            }
            ids.push_back(id);
        }
        return ids;
    });
    // GDBus holds its own references to the registered interfaces, so the parsed node can go now,
    // whether or not the registration succeeded.
    g_dbus_node_info_unref(node);
    if (!registered) {
        return std::unexpected(std::move(registered.error()));
    }
    registration->end = [connection = std::move(*connection), ids = std::move(*registered)] {
        for (const guint id : ids) {
            g_dbus_connection_unregister_object(connection.get(), id);
        }
    };
    return DBusSubscription(std::move(registration));
}

std::expected<std::string, DBusError> DBusConnection::uniqueName() {
    auto connection = core_->reference();
    if (!connection) {
        return std::unexpected(std::move(connection.error()));
    }
    // Null on a connection that is not to a message bus, such as one directly between two peers;
    // that gives an empty string, not an error.
    const gchar* name = g_dbus_connection_get_unique_name(connection->get());
    return std::string(name ? name : "");
}

std::expected<DBusSubscription, DBusError> DBusConnection::ownName(const std::string& name) {
    // Unique names such as ":1.42" are valid bus names too, but the bus assigns them itself and
    // nobody can request one.
    if (!g_dbus_is_name(name.c_str()) || g_dbus_is_unique_name(name.c_str())) {
        return refused("not a well-known bus name: " + name);
    }
    constexpr std::uint32_t doNotQueue = 4;
    constexpr std::uint32_t primaryOwner = 1;
    constexpr std::uint32_t alreadyOwner = 4;
    constexpr auto patience = std::chrono::milliseconds(5000);
    const DBusCall bus{"org.freedesktop.DBus",
                       "/org/freedesktop/DBus",
                       "org.freedesktop.DBus",
                       "RequestName",
                       {name, doNotQueue}};
    auto asked = call(bus, patience);
    if (!asked) {
        return std::unexpected(std::move(asked.error()));
    }
    // With queueing refused, the bus answers 1 for a new owner, 4 when this connection already
    // owned the name, and 3 when another one has it. So 3 ends in NameTaken, as does a reply
    // without a number.
    const std::uint32_t* answer =
        asked->values.empty() ? nullptr : std::get_if<std::uint32_t>(&asked->values.front());
    if (!answer || (*answer != primaryOwner && *answer != alreadyOwner)) {
        return std::unexpected(DBusError{"kestrune.NameTaken", name + " is owned by another connection"});
    }
    // No handler is ever called for a name, so this registration is built without a delivery. It
    // must hold the core, which `end` uses through a plain pointer.
    auto registration = std::make_unique<dbus_detail::Registration>();
    registration->core = core_;
    registration->end = [core = core_.get(),
                         release = DBusCall{bus.service, bus.path, bus.interface, "ReleaseName", {name}},
                         patience] {
        // Without a connection there is nothing to release, since the bus frees a connection's
        // names when it closes. Otherwise ending the handle blocks until the bus has answered or
        // five seconds have passed, so that the name is normally free for others afterwards.
        if (auto connection = core->reference()) {
            // Holds a value here, because the same name was already converted for RequestName.
            auto arguments = variantsOf(release.arguments);
            const std::vector<GVariant*> pointers = pointersOf(*arguments);
            GVariant* released = g_dbus_connection_call_sync(
                connection->get(), release.service.c_str(), release.path.c_str(), release.interface.c_str(),
                release.method.c_str(), g_variant_new_tuple(pointers.data(), pointers.size()), nullptr,
                G_DBUS_CALL_FLAGS_NONE, int(patience.count()), nullptr, nullptr);
            if (released) {
                g_variant_unref(released);
            }
        }
    };
    return DBusSubscription(std::move(registration));
}

std::optional<DBusMethodCall> DBusConnection::decodeMessage(std::span<const std::uint8_t> wire) {
    GError* raw = nullptr;
    // GDBus only reads the bytes; the cast is there because its parameter is not const. Bytes that
    // do not form a message give none, and the parse error is freed unread.
    const OwnedMessage message(g_dbus_message_new_from_blob(const_cast<guchar*>(wire.data()), wire.size(),
                                                            G_DBUS_CAPABILITY_FLAGS_UNIX_FD_PASSING, &raw));
    const OwnedError error(raw);
    if (!message) {
        return std::nullopt;
    }
    // The body is null for a message without arguments, which becomes an empty list. Header fields
    // that are absent become empty strings in the same way.
    GVariant* body = g_dbus_message_get_body(message.get());
    return DBusMethodCall{orEmpty(g_dbus_message_get_sender(message.get())),
                          orEmpty(g_dbus_message_get_path(message.get())),
                          orEmpty(g_dbus_message_get_interface(message.get())),
                          orEmpty(g_dbus_message_get_member(message.get())),
                          body && g_variant_is_container(body) ? childrenOf(body) : std::vector<DBusValue>{}};
}

std::expected<std::vector<std::uint8_t>, DBusError>
DBusConnection::encodeMethodCall(const DBusMethodCall& call) {
    // GDBus's constructor expects valid names and reports bad ones only as a critical warning, so
    // they are checked first. D-Bus lets a method call omit its interface, so an empty one passes
    // and orAny leaves it out.
    if (!g_variant_is_object_path(call.path.c_str()) || !g_dbus_is_member_name(call.member.c_str()) ||
        (!call.interface.empty() && !g_dbus_is_interface_name(call.interface.c_str()))) {
        return refused("not a method call: " + call.path + " " + call.interface + "." + call.member);
    }
    auto children = variantsOf(call.arguments);
    if (!children) {
        return std::unexpected(std::move(children.error()));
    }
    const OwnedMessage message(g_dbus_message_new_method_call(nullptr, call.path.c_str(),
                                                              orAny(call.interface), call.member.c_str()));
    const std::vector<GVariant*> pointers = pointersOf(*children);
    // The new tuple is floating and the message takes it over, so it needs no release here.
    g_dbus_message_set_body(message.get(), g_variant_new_tuple(pointers.data(), pointers.size()));
    gsize size = 0;
    GError* raw = nullptr;
    guchar* blob = g_dbus_message_to_blob(message.get(), &size, G_DBUS_CAPABILITY_FLAGS_NONE, &raw);
    if (blob == nullptr) {
        return std::unexpected(errorFrom(raw));
    }
    // Copied because the blob is GLib's allocation, which must go back through g_free and cannot
    // be adopted by a vector.
    std::vector<std::uint8_t> wire(blob, blob + size);
    g_free(blob);
    return wire;
}

} // namespace kestrune
