/*
 * Reads and writes single keys of the desktop's settings, with the failures checked for here
 * returned as text. Each call opens the settings afresh through one helper, which confirms that
 * the schema and the key exist and that the key has the expected type before a typed GSettings
 * call touches it. Values are copied into standard types and GLib's own memory is released before
 * the method returns. The store's two paths are the only state kept between calls.
 */
#include "Platform/Gio/DesktopSettings.hpp"

#include "Platform/Gio/GlibOwned.hpp"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#include <memory>

namespace kestrune {

namespace {

using OwnedSettings = glib::OwnedObject<GSettings>;

// A schema is reference-counted but is no GObject, so the object holder from GlibOwned.hpp cannot
// release it.
struct SchemaRelease {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
using OwnedSchema = std::unique_ptr<GSettingsSchema, SchemaRelease>;

// GSettings ends the process for a schema or a key it does not know: both are looked up first.
std::expected<OwnedSettings, std::string> open(const DesktopSettings::Store& store,
                                               const std::string& schemaId, const std::string& key,
                                               const GVariantType* type) {
    // The default source is borrowed, and null when no schemas are installed. Taking a reference
    // of our own lets every path below release `source` in the same way, whichever source it turns
    // out to be.
    GSettingsSchemaSource* system = g_settings_schema_source_get_default();
    GSettingsSchemaSource* source = system ? g_settings_schema_source_ref(system) : nullptr;
    if (!store.schemaFolder.empty()) {
        GError* error = nullptr;
        GSettingsSchemaSource* own =
            g_settings_schema_source_new_from_directory(store.schemaFolder.c_str(), system, FALSE, &error);
        if (!own) {
            std::string message = "no schemas in " + store.schemaFolder + ": " + error->message;
            g_error_free(error);
            if (source) {
                g_settings_schema_source_unref(source);
            }
            return std::unexpected(std::move(message));
        }
        // The new source holds its own reference to its parent, so the system's source stays alive
        // for lookups after ours is dropped.
        if (source) {
            g_settings_schema_source_unref(source);
        }
        source = own;
    }
    if (!source) {
        return std::unexpected("no settings " + schemaId);
    }
    // TRUE searches the parent sources too: a schema missing from the store's folder is still
    // found among the system's.
    const OwnedSchema schema(g_settings_schema_source_lookup(source, schemaId.c_str(), TRUE));
    g_settings_schema_source_unref(source);
    if (!schema) {
        return std::unexpected("no settings " + schemaId);
    }
    if (!g_settings_schema_has_key(schema.get(), key.c_str())) {
        return std::unexpected("no setting " + schemaId + " " + key);
    }
    GSettingsSchemaKey* found = g_settings_schema_get_key(schema.get(), key.c_str());
    // The types must be equal: GSettings treats a typed getter or setter used on a key of another
    // type as a programming error, not as a failure it reports.
    const bool typed = g_variant_type_equal(g_settings_schema_key_get_value_type(found), type);
    g_settings_schema_key_unref(found);
    if (!typed) {
        return std::unexpected("setting " + schemaId + " " + key + " is of another type");
    }
    GSettingsBackend* backend = nullptr;
    if (!store.keyFile.empty()) {
        // With "/" as the root, a key of the path /org/gnome/shell/ is kept in the file's group
        // [org/gnome/shell].
        backend = g_keyfile_settings_backend_new(store.keyFile.c_str(), "/", nullptr);
    }
    // A null backend means the user's default one, and a null path means the path the schema
    // itself fixes. The settings take their own reference to the backend, so ours is given back
    // below.
    OwnedSettings settings(g_settings_new_full(schema.get(), backend, nullptr));
    if (backend) {
        g_object_unref(backend);
    }
    return settings;
}

} // namespace

DesktopSettings::DesktopSettings(Store store)
    : store_(std::move(store)) {}

std::expected<std::vector<std::string>, std::string> DesktopSettings::strings(const std::string& schema,
                                                                              const std::string& key) const {
    auto settings = open(store_, schema, key, G_VARIANT_TYPE_STRING_ARRAY);
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    gchar** values = g_settings_get_strv(settings->get(), key.c_str());
    std::vector<std::string> result;
    // The array ends with a null pointer, so an empty setting gives an empty vector and no error.
    for (gchar** value = values; value && *value; ++value) {
        result.emplace_back(*value);
    }
    g_strfreev(values);
    return result;
}

std::expected<void, std::string> DesktopSettings::setStrings(const std::string& schema,
                                                             const std::string& key,
                                                             const std::vector<std::string>& values) {
    auto settings = open(store_, schema, key, G_VARIANT_TYPE_STRING_ARRAY);
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    // The pointers borrow the texts of `values`, which outlive the call. The null added last marks
    // the end: {"a", "b"} is passed as "a", "b", null.
    std::vector<const gchar*> pointers;
    for (const std::string& value : values) {
        pointers.push_back(value.c_str());
    }
    pointers.push_back(nullptr);
    if (!g_settings_set_strv(settings->get(), key.c_str(), pointers.data())) {
        return std::unexpected("setting " + schema + " " + key + " is not writable");
    }
    // Written through before this returns: the desktop may read it at once.
    g_settings_sync();
    return {};
}

std::expected<bool, std::string> DesktopSettings::flag(const std::string& schema,
                                                       const std::string& key) const {
    auto settings = open(store_, schema, key, G_VARIANT_TYPE_BOOLEAN);
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    // gboolean is an int, so it is turned into a bool before it is wrapped.
    return bool(g_settings_get_boolean(settings->get(), key.c_str()));
}

std::expected<std::string, std::string> DesktopSettings::text(const std::string& schema,
                                                              const std::string& key) const {
    auto settings = open(store_, schema, key, G_VARIANT_TYPE_STRING);
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    gchar* value = g_settings_get_string(settings->get(), key.c_str());
    std::string result(value ? value : "");
    g_free(value);
    return result;
}

std::expected<std::vector<std::pair<std::string, std::string>>, std::string>
DesktopSettings::stringPairs(const std::string& schema, const std::string& key) const {
    auto settings = open(store_, schema, key, G_VARIANT_TYPE("a(ss)"));
    if (!settings) {
        return std::unexpected(std::move(settings.error()));
    }
    GVariant* value = g_settings_get_value(settings->get(), key.c_str());
    std::vector<std::pair<std::string, std::string>> pairs;
    GVariantIter iterator;
    g_variant_iter_init(&iterator, value);
    const gchar* first = nullptr;
    const gchar* second = nullptr;
    // "&s" lends pointers into `value` instead of copying, so each pair is copied into strings
    // here, before `value` is released below.
    while (g_variant_iter_next(&iterator, "(&s&s)", &first, &second)) {
        pairs.emplace_back(first, second);
    }
    g_variant_unref(value);
    return pairs;
}

} // namespace kestrune
