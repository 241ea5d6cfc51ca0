#pragma once

// Our D-Bus values as GDBus's GVariants and back, and GDBus's errors as ours: for the connection's
// own files only, since no GLib type leaves Platform's D-Bus client.

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/DBus/DBusValue.hpp"
#include "Platform/Gio/GlibOwned.hpp"

#include <expected>
#include <gio/gio.h>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

inline constexpr std::string_view noBus = "kestrune.NoBus";
inline constexpr std::string_view invalidArguments = "org.freedesktop.DBus.Error.InvalidArgs";

// GDBus's error as ours, the error released; no error at all is a bus that gave no reply.
DBusError errorFrom(GError* raw);
// Arguments that D-Bus cannot carry.
std::unexpected<DBusError> refused(std::string message);

// Our values as GVariants, each returned with a reference of its own (never floating).
std::expected<glib::OwnedVariant, DBusError> variantOf(const DBusValue& value);
// Children composed into one container: g_variant_new_tuple and g_variant_new_array take their
// own references, ours go when `children` does.
std::expected<std::vector<glib::OwnedVariant>, DBusError> variantsOf(const std::vector<DBusValue>& values);
std::vector<GVariant*> pointersOf(const std::vector<glib::OwnedVariant>& children);

// A GVariant's value, and a container's children, as ours.
DBusValue valueOf(GVariant* value);
std::vector<DBusValue> childrenOf(GVariant* container);

} // namespace kestrune
