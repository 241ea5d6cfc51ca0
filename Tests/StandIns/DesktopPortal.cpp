// A stand-in for the desktop portal, for tests that run it on a bus of their own
// (dbus-run-session): the appearance settings, the screenshot service's colour picker and the
// file chooser. It
// prints the bus address once it owns the portal's name, then reads commands from standard input,
// one a line, and answers each with one line ("ok" unless said otherwise):
//     scheme <n>          color-scheme becomes n (0 no preference, 1 dark, 2 light), announced
//     accent <r> <g> <b>  accent-color becomes the three doubles, announced
//     readall off|on      ReadAll answers as a portal without it does (UnknownMethod), or again
//     reads               answers "reads <n>": the calls of the settings interface so far
//     pick <r> <g> <b>    every later PickColor answers with this colour
//     pick cancel|fail    ... answers that the user cancelled (1), or that it ended otherwise (2)
//     pick hold           ... keeps its request open until the caller closes it
//     respond             answers the requests held open as the pick command now says
//     handles own         requests are made at paths of the portal's own, as older portals did
//     handles token       requests are made at the path the caller's token names (the default)
//     picks               answers "picks <n>": the PickColor calls so far
//     closes              answers "closes <n>": the requests their callers closed
//     file <path>|cancel  every later OpenFile and SaveFile answers with this file, or cancelled
//     chooser             answers "chooser <method>|<title>|<accept_label>|<filter>|<current_name>
//                         |<parent_window>" of the last OpenFile or SaveFile call, or "chooser none"
// It ends when standard input closes.

#include <cstdio>
#include <gio/gio.h>
#include <glib-unix.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* appearance = "org.freedesktop.appearance";

constexpr const char* portalInterfaces = R"xml(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" direction="in"/><arg type="a{sa{sv}}" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
    </method>
    <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  </interface>
  <interface name="org.freedesktop.portal.Screenshot">
    <method name="PickColor">
      <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.portal.FileChooser">
    <method name="OpenFile">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
    <method name="SaveFile">
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
      <arg type="o" direction="out"/>
    </method>
  </interface>
</node>)xml";

constexpr const char* requestInterfaces = R"xml(<node>
  <interface name="org.freedesktop.portal.Request">
    <method name="Close"/>
    <signal name="Response"><arg type="u"/><arg type="a{sv}"/></signal>
  </interface>
</node>)xml";

enum class Answer { color, cancel, fail, hold };

struct Portal {
    GDBusConnection* bus = nullptr;
    GMainLoop* loop = nullptr;
    GDBusInterfaceInfo* request = nullptr;
    std::uint32_t scheme = 0;
    double accent[3] = {-1, -1, -1};
    Answer answer = Answer::cancel;
    double picked[3] = {0, 0, 0};
    bool ownHandles = false;
    bool readsAll = true;
    int reads = 0;
    int picks = 0;
    int closes = 0;
    // What file choosers answer: a file's address, or empty for a cancel.
    std::string chosenFile;
    std::string lastChooser = "none";
    // The open requests: path → registration id.
    std::map<std::string, guint> requests;
    std::string pending;
};

GVariant* settingValue(const Portal& portal, const std::string& key) {
    if (key == "color-scheme") {
        return g_variant_new_uint32(portal.scheme);
    }
    return g_variant_new("(ddd)", portal.accent[0], portal.accent[1], portal.accent[2]);
}

void announce(Portal& portal, const char* key) {
    g_dbus_connection_emit_signal(
        portal.bus, nullptr, portalPath, "org.freedesktop.portal.Settings", "SettingChanged",
        g_variant_new("(ssv)", appearance, key, settingValue(portal, key)), nullptr);
}

void endRequest(Portal& portal, const std::string& path) {
    if (const auto found = portal.requests.find(path); found != portal.requests.end()) {
        g_dbus_connection_unregister_object(portal.bus, found->second);
        portal.requests.erase(found);
    }
}

void requestCalled(GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar*, GVariant*,
                   GDBusMethodInvocation* invocation, gpointer data) {
    auto& portal = *static_cast<Portal*>(data);
    ++portal.closes;
    endRequest(portal, path);
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

const GDBusInterfaceVTable requestMethods = {requestCalled, nullptr, nullptr, {}};

std::string requestPathFor(const Portal& portal, const std::string& sender, GVariant* options) {
    if (portal.ownHandles) {
        return std::string(portalPath) + "/request/own/" + std::to_string(portal.picks);
    }
    const gchar* token = nullptr;
    if (!g_variant_lookup(options, "handle_token", "&s", &token)) {
        token = "t";
    }
    std::string name = sender.substr(1);
    for (char& character : name) {
        character = character == '.' ? '_' : character;
    }
    return std::string(portalPath) + "/request/" + name + "/" + token;
}

void respond(Portal& portal, const std::string& path) {
    if (portal.answer == Answer::hold) {
        return;
    }
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE("a{sv}"));
    std::uint32_t code = 2;
    if (portal.answer == Answer::color) {
        code = 0;
        g_variant_builder_add(&results, "{sv}", "color",
                              g_variant_new("(ddd)", portal.picked[0], portal.picked[1], portal.picked[2]));
    } else if (portal.answer == Answer::cancel) {
        code = 1;
    }
    g_dbus_connection_emit_signal(portal.bus, nullptr, path.c_str(), "org.freedesktop.portal.Request",
                                  "Response", g_variant_new("(ua{sv})", code, &results), nullptr);
    endRequest(portal, path);
}

void pickColor(Portal& portal, const gchar* sender, GVariant* parameters, GDBusMethodInvocation* invocation) {
    ++portal.picks;
    GVariant* options = g_variant_get_child_value(parameters, 1);
    const std::string path = requestPathFor(portal, sender, options);
    g_variant_unref(options);
    const guint id = g_dbus_connection_register_object(portal.bus, path.c_str(), portal.request,
                                                       &requestMethods, &portal, nullptr, nullptr);
    portal.requests[path] = id;
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    respond(portal, path);
}

std::string optionText(GVariant* options, const char* key) {
    const gchar* text = nullptr;
    return g_variant_lookup(options, key, "&s", &text) ? text : "";
}

// The first pattern of the first filter, of the a(sa(us)) the caller gave.
std::string firstPattern(GVariant* options) {
    GVariant* filters = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"));
    std::string pattern;
    if (filters != nullptr && g_variant_n_children(filters) > 0) {
        GVariant* filter = g_variant_get_child_value(filters, 0);
        GVariant* patterns = g_variant_get_child_value(filter, 1);
        if (g_variant_n_children(patterns) > 0) {
            const gchar* text = nullptr;
            g_variant_get_child(patterns, 0, "(u&s)", nullptr, &text);
            pattern = text;
        }
        g_variant_unref(patterns);
        g_variant_unref(filter);
    }
    if (filters != nullptr) {
        g_variant_unref(filters);
    }
    return pattern;
}

// A file chooser that answers at once as the file command said.
void chooseFile(Portal& portal, const gchar* sender, const gchar* method, GVariant* parameters,
                GDBusMethodInvocation* invocation) {
    const gchar* parent = nullptr;
    const gchar* title = nullptr;
    GVariant* options = nullptr;
    g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
    portal.lastChooser = std::string(method) + "|" + title + "|" + optionText(options, "accept_label") + "|" +
                         firstPattern(options) + "|" + optionText(options, "current_name") + "|" + parent;
    const std::string path = requestPathFor(portal, sender, options);
    g_variant_unref(options);
    portal.requests[path] = g_dbus_connection_register_object(portal.bus, path.c_str(), portal.request,
                                                              &requestMethods, &portal, nullptr, nullptr);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE("a{sv}"));
    if (!portal.chosenFile.empty()) {
        const gchar* uris[] = {portal.chosenFile.c_str(), nullptr};
        g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
    }
    g_dbus_connection_emit_signal(
        portal.bus, nullptr, path.c_str(), "org.freedesktop.portal.Request", "Response",
        g_variant_new("(ua{sv})", portal.chosenFile.empty() ? 1u : 0u, &results), nullptr);
    endRequest(portal, path);
}

// Every appearance setting, whichever namespaces were asked for: the callers here ask for that one.
void readAll(const Portal& portal, GDBusMethodInvocation* invocation) {
    if (!portal.readsAll) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                                   "no ReadAll");
        return;
    }
    GVariantBuilder settings;
    g_variant_builder_init(&settings, G_VARIANT_TYPE("a{sv}"));
    for (const char* key : {"color-scheme", "accent-color"}) {
        g_variant_builder_add(&settings, "{sv}", key, settingValue(portal, key));
    }
    GVariantBuilder namespaces;
    g_variant_builder_init(&namespaces, G_VARIANT_TYPE("a{sa{sv}}"));
    g_variant_builder_add(&namespaces, "{sa{sv}}", appearance, &settings);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(a{sa{sv}})", &namespaces));
}

void portalCalled(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto& portal = *static_cast<Portal*>(data);
    if (std::string(method) == "PickColor") {
        return pickColor(portal, sender, parameters, invocation);
    }
    if (std::string(method) == "OpenFile" || std::string(method) == "SaveFile") {
        return chooseFile(portal, sender, method, parameters, invocation);
    }
    ++portal.reads;
    if (std::string(method) == "ReadAll") {
        return readAll(portal, invocation);
    }
    const gchar* group = nullptr;
    const gchar* key = nullptr;
    g_variant_get(parameters, "(&s&s)", &group, &key);
    if (std::string(group) != appearance ||
        (std::string(key) != "color-scheme" && std::string(key) != "accent-color")) {
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                                   "no such key");
        return;
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", settingValue(portal, key)));
}

const GDBusInterfaceVTable portalMethods = {portalCalled, nullptr, nullptr, {}};

std::string obey(Portal& portal, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::string what;
    words >> command;
    if (command == "scheme") {
        words >> portal.scheme;
        announce(portal, "color-scheme");
    } else if (command == "accent") {
        words >> portal.accent[0] >> portal.accent[1] >> portal.accent[2];
        announce(portal, "accent-color");
    } else if (command == "readall") {
        words >> what;
        portal.readsAll = what != "off";
    } else if (command == "reads") {
        return "reads " + std::to_string(portal.reads);
    } else if (command == "pick") {
        words >> what;
        if (what == "cancel") {
            portal.answer = Answer::cancel;
        } else if (what == "fail") {
            portal.answer = Answer::fail;
        } else if (what == "hold") {
            portal.answer = Answer::hold;
        } else {
            portal.answer = Answer::color;
            portal.picked[0] = std::stod(what);
            words >> portal.picked[1] >> portal.picked[2];
        }
    } else if (command == "respond") {
        std::vector<std::string> open;
        for (const auto& request : portal.requests) {
            open.push_back(request.first);
        }
        for (const std::string& path : open) {
            respond(portal, path);
        }
    } else if (command == "handles") {
        words >> what;
        portal.ownHandles = what == "own";
    } else if (command == "picks") {
        return "picks " + std::to_string(portal.picks);
    } else if (command == "closes") {
        return "closes " + std::to_string(portal.closes);
    } else if (command == "file") {
        words >> what;
        portal.chosenFile = what == "cancel" ? "" : "file://" + what;
    } else if (command == "chooser") {
        return "chooser " + portal.lastChooser;
    } else {
        return "unknown " + command;
    }
    return "ok";
}

gboolean inputArrived(gint descriptor, GIOCondition, gpointer data) {
    auto& portal = *static_cast<Portal*>(data);
    char buffer[512];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count <= 0) {
        g_main_loop_quit(portal.loop);
        return G_SOURCE_REMOVE;
    }
    portal.pending.append(buffer, std::size_t(count));
    for (auto end = portal.pending.find('\n'); end != std::string::npos; end = portal.pending.find('\n')) {
        const std::string line = portal.pending.substr(0, end);
        portal.pending.erase(0, end + 1);
        // Signals go out before the answer, so that a caller who waits for it has them sent.
        const std::string answer = obey(portal, line);
        g_dbus_connection_flush_sync(portal.bus, nullptr, nullptr);
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }
    return G_SOURCE_CONTINUE;
}

bool ownsPortalName(GDBusConnection* bus) {
    constexpr std::uint32_t doNotQueue = 4;
    constexpr std::uint32_t primaryOwner = 1;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.portal.Desktop", doNotQueue), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!reply) {
        return false;
    }
    std::uint32_t answer = 0;
    g_variant_get(reply, "(u)", &answer);
    g_variant_unref(reply);
    return answer == primaryOwner;
}

} // namespace

int main() {
    Portal portal;
    portal.bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusNodeInfo* served = g_dbus_node_info_new_for_xml(portalInterfaces, nullptr);
    GDBusNodeInfo* requests = g_dbus_node_info_new_for_xml(requestInterfaces, nullptr);
    if (!portal.bus || !served || !requests) {
        std::fprintf(stderr, "stand-in portal: no session bus\n");
        return 1;
    }
    portal.request = requests->interfaces[0];
    for (GDBusInterfaceInfo** interface = served->interfaces; *interface; ++interface) {
        g_dbus_connection_register_object(portal.bus, portalPath, *interface, &portalMethods, &portal,
                                          nullptr, nullptr);
    }
    if (!ownsPortalName(portal.bus)) {
        std::fprintf(stderr, "stand-in portal: cannot take the portal's name\n");
        return 1;
    }
    std::printf("%s\n", g_getenv("DBUS_SESSION_BUS_ADDRESS"));
    std::fflush(stdout);

    portal.loop = g_main_loop_new(nullptr, FALSE);
    g_unix_fd_add(STDIN_FILENO, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), inputArrived, &portal);
    g_main_loop_run(portal.loop);
    g_main_loop_unref(portal.loop);
    g_dbus_node_info_unref(served);
    g_dbus_node_info_unref(requests);
    g_object_unref(portal.bus);
    return 0;
}
