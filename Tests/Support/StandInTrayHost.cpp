/*
 * Plays the tray's side of the status notifier protocol. The watcher records the calls that
 * applications make to it, and a second bus connection calls the item that registered. Each query
 * first takes the item's bus name from the recorded calls, then asks the item with a blocking
 * call. A failed query gives an empty result, null or false and leaves the judgement to the test;
 * only a failed connection is reported here.
 */
#include "StandInTrayHost.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace kestrune::test {

namespace {

constexpr const char* trayWatcherInterface = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)";

// The item is asked at this fixed path, whatever text it registered with.
constexpr const char* trayItemPath = "/StatusNotifierItem";
constexpr const char* trayItemInterface = "org.kde.StatusNotifierItem";

// The argument of a recorded call "path Interface.Method ('text',)".
std::optional<std::string> quotedArgument(const std::string& call) {
    const auto open = call.find('\'');
    const auto close = call.rfind('\'');
    // With a single quote mark both searches find the same place, so close <= open turns that away
    // as well.
    if (open == std::string::npos || close <= open) {
        return std::nullopt;
    }
    // For "('ab',)" the quotes are at 1 and 4, so this takes 4 - 1 - 1 = 2 characters from 2 on:
    // "ab".
    return call.substr(open + 1, close - open - 1);
}

} // namespace

// The header only declares this type, which keeps GLib's connection type in this file. It holds
// one reference to the bus connection and drops it at the end.
struct StandInTrayHost::Connection {
    GDBusConnection* bus = nullptr;

    ~Connection() {
        if (bus != nullptr) {
            g_object_unref(bus);
        }
    }

    // The value of one of the item's properties, owned by the caller; null when it cannot be read.
    GVariant* itemValue(const std::string& service, const char* name) const {
        GVariant* reply = call(service, trayItemPath, "org.freedesktop.DBus.Properties", "Get",
                               g_variant_new("(ss)", trayItemInterface, name));
        if (reply == nullptr) {
            return nullptr;
        }
        GVariant* value = nullptr;
        // Get wraps the value in a variant inside a tuple. Unpacking gives a reference of its own
        // to the inner value, so the reply can be released before the value is returned.
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
        return value;
    }

    // The reply of a call, or none when it failed.
    GVariant* call(const std::string& name, const char* path, const char* interface, const char* method,
                   GVariant* arguments) const {
        // Takes over the floating `arguments`, so callers must not release them. It blocks this
        // thread for up to 5000 ms, so an item served by the same thread could not answer. The
        // error is not asked for: null is the only sign of failure.
        return g_dbus_connection_call_sync(bus, name.c_str(), path, interface, method, arguments, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    }
};

StandInTrayHost::StandInTrayHost(const std::string& busAddress)
    : watcher_(busAddress, "org.kde.StatusNotifierWatcher",
               {{"/StatusNotifierWatcher", trayWatcherInterface}},
               {{"org.kde.StatusNotifierWatcher.IsStatusNotifierHostRegistered", "true"},
                {"org.kde.StatusNotifierWatcher.ProtocolVersion", "0"},
                {"org.kde.StatusNotifierWatcher.RegisteredStatusNotifierItems", "@as []"}})
    , connection_(std::make_unique<Connection>()) {
    // A connection to the test's own address instead of GLib's shared session bus. The message bus
    // flag makes GLib say Hello, which a client must do before the bus passes on its calls.
    connection_->bus = g_dbus_connection_new_for_address_sync(
        busAddress.c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (connection_->bus == nullptr) {
        ADD_FAILURE() << "the tray host could not reach the bus";
    }
}

// Defined here because unique_ptr can delete a Connection only where the type is complete.
StandInTrayHost::~StandInTrayHost() = default;

std::optional<std::string> StandInTrayHost::item() const {
    std::optional<std::string> registered;
    // Runs through all the calls instead of stopping at the first match, so a later registration
    // replaces an earlier one. One without a quoted argument sets the result back to none.
    for (const std::string& call : watcher_.calls()) {
        if (call.find("RegisterStatusNotifierItem") != std::string::npos) {
            registered = quotedArgument(call);
        }
    }
    return registered;
}

GVariant* StandInTrayHost::value(const char* name) const {
    const std::optional<std::string> service = item();
    return service && connection_->bus != nullptr ? connection_->itemValue(*service, name) : nullptr;
}

std::string StandInTrayHost::toolTip() const {
    GVariant* tip = value("ToolTip");
    std::string text;
    // The type is checked first because g_variant_get requires a value that matches its format.
    if (tip != nullptr && g_variant_is_of_type(tip, G_VARIANT_TYPE("(sa(iiay)ss)"))) {
        const gchar* title = nullptr;
        const gchar* body = nullptr;
        // The null pointers skip the icon name and the images. The `&s` strings point into `tip`,
        // so they are copied into `text` before it is released.
        g_variant_get(tip, "(&s@a(iiay)&s&s)", nullptr, nullptr, &title, &body);
        text = std::string(title) + "\n" + body;
    }
    if (tip != nullptr) {
        g_variant_unref(tip);
    }
    return text;
}

std::vector<std::uint8_t> StandInTrayHost::iconPixels() const {
    std::vector<std::uint8_t> pixels;
    GVariant* images = value("IconPixmap");
    if (images == nullptr) {
        return pixels;
    }
    GVariantIter each;
    g_variant_iter_init(&each, images);
    gint32 width = 0;
    gint32 height = 0;
    // Each round hands over a new reference to the byte array, released at the end of the round
    // once its bytes are copied. A 2x2 image of 16 bytes followed by a 1x1 image of 4 gives 20
    // bytes, with no mark between them.
    for (GVariant* bytes = nullptr; g_variant_iter_next(&each, "(ii@ay)", &width, &height, &bytes);) {
        gsize size = 0;
        const auto* data = static_cast<const std::uint8_t*>(g_variant_get_fixed_array(bytes, &size, 1));
        pixels.insert(pixels.end(), data, data + size);
        g_variant_unref(bytes);
    }
    g_variant_unref(images);
    return pixels;
}

std::vector<std::string> StandInTrayHost::menuLabels() const {
    std::vector<std::string> labels;
    const std::optional<std::string> service = item();
    GVariant* menu = value("Menu");
    // A menu that could be read also proves that the bus connection exists, so the call below
    // needs no check of its own.
    if (!service || menu == nullptr) {
        return labels;
    }
    const std::string path = g_variant_get_string(menu, nullptr);
    g_variant_unref(menu);
    // Asks from the root entry (0), to any depth (-1), with an empty list of names, which means
    // all properties.
    GVariant* reply = connection_->call(*service, path.c_str(), "com.canonical.dbusmenu", "GetLayout",
                                        g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)));
    if (reply == nullptr) {
        return labels;
    }
    // The reply is a revision and the root entry, and an entry is its id, its properties and its
    // children. Child 1 of the reply is therefore the root, and child 2 of the root its children.
    // Only these direct children are read below, so labels inside submenus are left out.
    GVariant* layout = g_variant_get_child_value(reply, 1);
    GVariant* children = g_variant_get_child_value(layout, 2);
    GVariantIter entries;
    g_variant_iter_init(&entries, children);
    for (GVariant* boxed = nullptr; g_variant_iter_next(&entries, "v", &boxed);) {
        GVariant* properties = g_variant_get_child_value(boxed, 1);
        const gchar* label = nullptr;
        // Entries without a label, as separators usually are, add nothing to the list. The text
        // belongs to `properties` and is copied before that is released.
        if (g_variant_lookup(properties, "label", "&s", &label)) {
            labels.emplace_back(label);
        }
        g_variant_unref(properties);
        g_variant_unref(boxed);
    }
    g_variant_unref(children);
    g_variant_unref(layout);
    g_variant_unref(reply);
    return labels;
}

// True means that the item replied to Activate without an error; it says nothing about what the
// item did.
bool StandInTrayHost::activate(int x, int y) const {
    const std::optional<std::string> service = item();
    if (!service || connection_->bus == nullptr) {
        return false;
    }
    GVariant* reply =
        connection_->call(*service, trayItemPath, trayItemInterface, "Activate", g_variant_new("(ii)", x, y));
    if (reply == nullptr) {
        return false;
    }
    g_variant_unref(reply);
    return true;
}

} // namespace kestrune::test
