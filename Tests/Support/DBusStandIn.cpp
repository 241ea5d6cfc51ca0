#include "DBusStandIn.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <set>
#include <unistd.h>
#include <utility>

namespace kestrune::test {

std::shared_ptr<DBusConnection> connectionTo(const std::string& address) {
    return std::make_shared<DBusConnection>(address);
}

PrivateBus::PrivateBus(std::optional<std::vector<std::string>> environment) {
    if (!environment) {
        environment.emplace();
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment->emplace_back(*variable);
        }
    }
    if (std::ranges::none_of(*environment, [](const std::string& variable) {
            return variable.starts_with("XDG_RUNTIME_DIR=");
        })) {
        environment->push_back("XDG_RUNTIME_DIR=" + runtime_.path().string());
    }
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return;
    }
    const auto started = spawnProcess({.path = "/usr/bin/dbus-run-session",
                                       .arguments = {"dbus-run-session", "--", "/bin/sh", "-c",
                                                     "echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec sleep 600"},
                                       .standardOutput = pipe[1],
                                       .newProcessGroup = true,
                                       .environment = std::move(environment)});
    ::close(pipe[1]);
    if (!started) {
        ::close(pipe[0]);
        ADD_FAILURE() << "dbus-run-session did not start";
        return;
    }
    session_ = *started;
    std::string line;
    char byte = 0;
    while (::read(pipe[0], &byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    ::close(pipe[0]);
    if (line.empty()) {
        ADD_FAILURE() << "the private bus named no address";
    }
    address_ = line;
}

PrivateBus::~PrivateBus() {
    if (session_ > 0) {
        ::kill(-session_, SIGTERM);
        waitForExit(session_);
    }
}

struct StandInService::State {
    std::string name;
    std::map<std::string, std::string> replies;
    std::map<std::string, std::string> errors;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GDBusConnection* connection = nullptr;
    std::vector<GDBusNodeInfo*> nodes;
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    // The write ends of the pipes whose read ends went out in replies.
    std::vector<int> keptEnds;
    std::set<std::string> heldMethods;
    std::vector<std::pair<GDBusMethodInvocation*, std::string>> heldCalls;

    // What "Interface.Method" or "Interface.Property" answers now, as GVariant text.
    std::optional<std::string> reply(const std::string& key) const {
        const std::lock_guard lock(mutex);
        const auto found = replies.find(key);
        return found == replies.end() ? std::nullopt : std::optional(found->second);
    }
};

namespace {

// The value `text` writes, in a reference the caller owns and drops: g_variant_parse gives a
// floating reference in GLib 2.74 and a full one in 2.84, and the calls it is handed to consume
// only a floating one.
GVariant* parsedValue(const std::string& text) {
    GVariant* value = g_variant_parse(nullptr, text.c_str(), nullptr, nullptr, nullptr);
    return value != nullptr ? g_variant_take_ref(value) : nullptr;
}

void answer(StandInService::State& state, GDBusMethodInvocation* invocation, const std::string& key) {
    if (const auto error = state.errors.find(key); error != state.errors.end()) {
        g_dbus_method_invocation_return_dbus_error(invocation, error->second.c_str(),
                                                   "refused by the stand-in");
        return;
    }
    GVariant* reply = nullptr;
    bool carriesDescriptor = false;
    if (const auto text = state.reply(key)) {
        reply = parsedValue(*text);
        carriesDescriptor = text->find("handle") != std::string::npos;
    }
    if (!carriesDescriptor) {
        g_dbus_method_invocation_return_value(invocation, reply);
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                   "no pipe");
        g_variant_unref(reply);
        return;
    }
    GUnixFDList* descriptors = g_unix_fd_list_new_from_array(&ends[0], 1);
    {
        const std::lock_guard lock(state.mutex);
        state.keptEnds.push_back(ends[1]);
    }
    g_dbus_method_invocation_return_value_with_unix_fd_list(invocation, reply, descriptors);
    g_object_unref(descriptors);
    g_variant_unref(reply);
}

// Without a property reader of its own, the bus hands the stand-in every property request as a
// method call: a read of one property answers from "Interface.Property", and GetAll stays an
// ordinary method with a reply of its own.
void answerPropertyRead(const StandInService::State& state, GDBusMethodInvocation* invocation,
                        GVariant* parameters) {
    const gchar* interface = nullptr;
    const gchar* property = nullptr;
    g_variant_get(parameters, "(&s&s)", &interface, &property);
    const auto text = state.reply(std::string(interface) + "." + property);
    GVariant* value = text ? parsedValue(*text) : nullptr;
    if (value == nullptr) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownProperty",
                                                   "no such property in the stand-in");
        return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    g_variant_unref(value);
}

void methodCalled(GDBusConnection*, const gchar*, const gchar* path, const gchar* interface,
                  const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                  gpointer data) {
    auto& state = *static_cast<StandInService::State*>(data);
    gchar* arguments = g_variant_print(parameters, FALSE);
    const std::string key = std::string(interface) + "." + method;
    {
        const std::lock_guard lock(state.mutex);
        state.calls.push_back(std::string(path) + " " + key + " " + arguments);
        if (state.heldMethods.contains(key)) {
            state.heldCalls.emplace_back(invocation, key);
            g_free(arguments);
            return;
        }
    }
    g_free(arguments);
    if (key == "org.freedesktop.DBus.Properties.Get") {
        answerPropertyRead(state, invocation, parameters);
        return;
    }
    answer(state, invocation, key);
}

const GDBusInterfaceVTable vtable = {methodCalled, nullptr, nullptr, {}};

} // namespace

StandInService::StandInService(const std::string& address, std::string name, std::vector<Object> objects,
                               std::map<std::string, std::string> replies,
                               std::map<std::string, std::string> errors)
    : state_(std::make_unique<State>()) {
    state_->name = std::move(name);
    state_->replies = std::move(replies);
    state_->errors = std::move(errors);
    std::promise<bool> ready;
    std::future<bool> serving = ready.get_future();
    thread_ = std::thread([this, address, objects = std::move(objects), ready = std::move(ready)]() mutable {
        State& state = *state_;
        state.context = g_main_context_new();
        g_main_context_push_thread_default(state.context);
        state.loop = g_main_loop_new(state.context, FALSE);
        state.connection = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        bool registered = state.connection != nullptr;
        for (const Object& object : objects) {
            if (!registered) {
                break;
            }
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(object.interfaces.c_str(), nullptr);
            registered = node != nullptr;
            if (!node) {
                break;
            }
            state.nodes.push_back(node);
            for (GDBusInterfaceInfo** interface = node->interfaces; *interface; ++interface) {
                registered = registered && g_dbus_connection_register_object(
                                               state.connection, object.path.c_str(), *interface, &vtable,
                                               &state, nullptr, nullptr) != 0;
            }
        }
        if (registered) {
            GVariant* owned = g_dbus_connection_call_sync(
                state.connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", state.name.c_str(), 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
            registered = owned != nullptr;
            if (owned) {
                guint32 answer = 0;
                g_variant_get(owned, "(u)", &answer);
                registered = answer == 1;
                g_variant_unref(owned);
            }
        }
        ready.set_value(registered);
        if (registered) {
            g_main_loop_run(state.loop);
        }
        if (state.connection) {
            g_dbus_connection_close_sync(state.connection, nullptr, nullptr);
            g_object_unref(state.connection);
        }
        for (GDBusNodeInfo* node : state.nodes) {
            g_dbus_node_info_unref(node);
        }
        for (int kept : state.keptEnds) {
            ::close(kept);
        }
        g_main_loop_unref(state.loop);
        g_main_context_pop_thread_default(state.context);
        g_main_context_unref(state.context);
    });
    if (!serving.get()) {
        ADD_FAILURE() << "the stand-in for " << state_->name << " could not serve";
    }
}

StandInService::~StandInService() {
    // No caller is left waiting on a call the test never let through.
    releaseHeldReplies();
    // Quitting through the loop's own context, so that a loop that has not started yet still ends.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        state_->loop, nullptr);
    g_source_attach(quit, state_->context);
    g_source_unref(quit);
    thread_.join();
}

void StandInService::emitSignal(const std::string& path, const std::string& interface,
                                const std::string& member, const std::string& arguments) {
    GVariant* parameters = parsedValue(arguments);
    if (!parameters ||
        !g_dbus_connection_emit_signal(state_->connection, nullptr, path.c_str(), interface.c_str(),
                                       member.c_str(), parameters, nullptr)) {
        ADD_FAILURE() << "the stand-in could not emit " << member << " " << arguments;
    }
    if (parameters != nullptr) {
        g_variant_unref(parameters);
    }
    g_dbus_connection_flush_sync(state_->connection, nullptr, nullptr);
}

std::size_t StandInService::descriptorsHandedOut() const {
    const std::lock_guard lock(state_->mutex);
    return state_->keptEnds.size();
}

bool StandInService::descriptorReleased(std::size_t index) const {
    const std::lock_guard lock(state_->mutex);
    if (index >= state_->keptEnds.size()) {
        return false;
    }
    // A pipe's write end reports an error once no read end is open anywhere.
    pollfd kept{state_->keptEnds[index], POLLOUT, 0};
    return ::poll(&kept, 1, 0) == 1 && (kept.revents & POLLERR) != 0;
}

void StandInService::setReply(const std::string& method, std::string reply) {
    const std::lock_guard lock(state_->mutex);
    state_->replies[method] = std::move(reply);
}

void StandInService::holdReplies(const std::string& method) {
    const std::lock_guard lock(state_->mutex);
    state_->heldMethods.insert(method);
}

void StandInService::releaseHeldReplies() {
    std::vector<std::pair<GDBusMethodInvocation*, std::string>> held;
    {
        const std::lock_guard lock(state_->mutex);
        state_->heldMethods.clear();
        held = std::exchange(state_->heldCalls, {});
    }
    for (const auto& [invocation, key] : held) {
        answer(*state_, invocation, key);
    }
}

std::vector<std::string> StandInService::calls() const {
    const std::lock_guard lock(state_->mutex);
    return state_->calls;
}

} // namespace kestrune::test
