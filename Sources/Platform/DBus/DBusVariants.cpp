#include "Platform/DBus/DBusVariants.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

namespace {

using glib::OwnedError;
using glib::OwnedVariant;

std::expected<OwnedVariant, DBusError> owned(GVariant* floating) {
    return OwnedVariant(g_variant_ref_sink(floating));
}

std::expected<OwnedVariant, DBusError> textVariant(const std::string& text) {
    if (text.find('\0') != std::string::npos || !g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        return refused("a text is not valid UTF-8");
    }
    return owned(g_variant_new_string(text.c_str()));
}

bool isOneCompleteType(const std::string& signature) {
    return g_variant_is_signature(signature.c_str()) && g_variant_type_string_is_valid(signature.c_str()) &&
           !signature.empty();
}

std::expected<OwnedVariant, DBusError> arrayVariant(const DBusArray& array) {
    if (!isOneCompleteType(array.elementSignature)) {
        return refused("an array names no element type");
    }
    for (const DBusValue& element : array.elements) {
        if (element.signature() != array.elementSignature) {
            return refused("an array holds an element of another type");
        }
    }
    auto children = variantsOf(array.elements);
    if (!children) {
        return std::unexpected(std::move(children.error()));
    }
    GVariantType* type = g_variant_type_new(array.elementSignature.c_str());
    const std::vector<GVariant*> pointers = pointersOf(*children);
    GVariant* made = g_variant_new_array(type, pointers.data(), pointers.size());
    g_variant_type_free(type);
    return owned(made);
}

std::expected<OwnedVariant, DBusError> dictionaryVariant(const DBusDictionary& dictionary) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    for (const auto& [key, value] : dictionary) {
        auto name = textVariant(key);
        if (!name) {
            g_variant_builder_clear(&builder);
            return std::unexpected(std::move(name.error()));
        }
        auto child = variantOf(value);
        if (!child) {
            g_variant_builder_clear(&builder);
            return std::unexpected(std::move(child.error()));
        }
        g_variant_builder_add_value(
            &builder, g_variant_new_dict_entry(name->get(), g_variant_new_variant(child->get())));
    }
    return owned(g_variant_builder_end(&builder));
}

} // namespace

DBusError errorFrom(GError* raw) {
    const OwnedError error(raw);
    if (!error) {
        return {std::string(noBus), "no reply"};
    }
    std::string name = "kestrune.Failed";
    if (gchar* remote = g_dbus_error_get_remote_error(error.get())) {
        name = remote;
        g_free(remote);
        g_dbus_error_strip_remote_error(error.get());
    } else if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_TIMED_OUT) {
        name = "org.freedesktop.DBus.Error.Timeout";
    }
    return {std::move(name), error->message};
}

std::unexpected<DBusError> refused(std::string message) {
    return std::unexpected(DBusError{std::string(invalidArguments), std::move(message)});
}

std::expected<std::vector<OwnedVariant>, DBusError> variantsOf(const std::vector<DBusValue>& values) {
    std::vector<OwnedVariant> children;
    for (const DBusValue& value : values) {
        auto child = variantOf(value);
        if (!child) {
            return std::unexpected(std::move(child.error()));
        }
        children.push_back(std::move(*child));
    }
    return children;
}

std::vector<GVariant*> pointersOf(const std::vector<OwnedVariant>& children) {
    std::vector<GVariant*> pointers;
    for (const OwnedVariant& child : children) {
        pointers.push_back(child.get());
    }
    return pointers;
}

std::expected<OwnedVariant, DBusError> variantOf(const DBusValue& value) {
    struct Build {
        std::expected<OwnedVariant, DBusError> operator()(bool flag) const {
            return owned(g_variant_new_boolean(flag));
        }
        std::expected<OwnedVariant, DBusError> operator()(std::int32_t number) const {
            return owned(g_variant_new_int32(number));
        }
        std::expected<OwnedVariant, DBusError> operator()(std::uint32_t number) const {
            return owned(g_variant_new_uint32(number));
        }
        std::expected<OwnedVariant, DBusError> operator()(std::int64_t number) const {
            return owned(g_variant_new_int64(number));
        }
        std::expected<OwnedVariant, DBusError> operator()(std::uint64_t number) const {
            return owned(g_variant_new_uint64(number));
        }
        std::expected<OwnedVariant, DBusError> operator()(double number) const {
            return owned(g_variant_new_double(number));
        }
        std::expected<OwnedVariant, DBusError> operator()(const std::string& text) const {
            return textVariant(text);
        }
        std::expected<OwnedVariant, DBusError> operator()(const DBusObjectPath& path) const {
            if (!g_variant_is_object_path(path.path.c_str())) {
                return refused("not an object path: " + path.path);
            }
            return owned(g_variant_new_object_path(path.path.c_str()));
        }
        std::expected<OwnedVariant, DBusError> operator()(const DBusUnixFd&) const {
            return refused("descriptors are not sent");
        }
        std::expected<OwnedVariant, DBusError> operator()(const DBusArray& array) const {
            return arrayVariant(array);
        }
        std::expected<OwnedVariant, DBusError> operator()(const DBusStruct& fields) const {
            if (fields.fields.empty()) {
                return refused("a struct has no fields");
            }
            auto children = variantsOf(fields.fields);
            if (!children) {
                return std::unexpected(std::move(children.error()));
            }
            const std::vector<GVariant*> pointers = pointersOf(*children);
            return owned(g_variant_new_tuple(pointers.data(), pointers.size()));
        }
        std::expected<OwnedVariant, DBusError> operator()(const DBusDictionary& dictionary) const {
            return dictionaryVariant(dictionary);
        }
    };
    return std::visit(Build{}, static_cast<const DBusValueBase&>(value));
}

std::vector<DBusValue> childrenOf(GVariant* container) {
    std::vector<DBusValue> values;
    const gsize count = g_variant_n_children(container);
    for (gsize index = 0; index < count; ++index) {
        const OwnedVariant child(g_variant_get_child_value(container, index));
        values.push_back(valueOf(child.get()));
    }
    return values;
}

DBusValue valueOf(GVariant* value) {
    switch (g_variant_classify(value)) {
    case G_VARIANT_CLASS_BOOLEAN:
        return bool(g_variant_get_boolean(value));
    case G_VARIANT_CLASS_BYTE:
        return std::uint32_t(g_variant_get_byte(value));
    case G_VARIANT_CLASS_INT16:
        return std::int32_t(g_variant_get_int16(value));
    case G_VARIANT_CLASS_UINT16:
        return std::uint32_t(g_variant_get_uint16(value));
    case G_VARIANT_CLASS_INT32:
        return std::int32_t(g_variant_get_int32(value));
    case G_VARIANT_CLASS_UINT32:
        return std::uint32_t(g_variant_get_uint32(value));
    case G_VARIANT_CLASS_INT64:
        return std::int64_t(g_variant_get_int64(value));
    case G_VARIANT_CLASS_UINT64:
        return std::uint64_t(g_variant_get_uint64(value));
    case G_VARIANT_CLASS_HANDLE:
        return DBusUnixFd{std::uint32_t(g_variant_get_handle(value))};
    case G_VARIANT_CLASS_DOUBLE:
        return g_variant_get_double(value);
    case G_VARIANT_CLASS_OBJECT_PATH:
        return DBusObjectPath{g_variant_get_string(value, nullptr)};
    case G_VARIANT_CLASS_STRING:
    case G_VARIANT_CLASS_SIGNATURE:
        return std::string(g_variant_get_string(value, nullptr));
    case G_VARIANT_CLASS_VARIANT: {
        const OwnedVariant inner(g_variant_get_variant(value));
        return valueOf(inner.get());
    }
    case G_VARIANT_CLASS_ARRAY: {
        const GVariantType* element = g_variant_type_element(g_variant_get_type(value));
        if (g_variant_type_is_dict_entry(element) &&
            g_variant_type_equal(g_variant_type_key(element), G_VARIANT_TYPE_STRING)) {
            DBusDictionary dictionary;
            const gsize count = g_variant_n_children(value);
            for (gsize index = 0; index < count; ++index) {
                const OwnedVariant entry(g_variant_get_child_value(value, index));
                const OwnedVariant key(g_variant_get_child_value(entry.get(), 0));
                const OwnedVariant item(g_variant_get_child_value(entry.get(), 1));
                dictionary.insert_or_assign(g_variant_get_string(key.get(), nullptr), valueOf(item.get()));
            }
            return dictionary;
        }
        return DBusArray{
            std::string(g_variant_type_peek_string(element), g_variant_type_get_string_length(element)),
            childrenOf(value)};
    }
    case G_VARIANT_CLASS_TUPLE:
    case G_VARIANT_CLASS_DICT_ENTRY:
        return DBusStruct{childrenOf(value)};
    case G_VARIANT_CLASS_MAYBE:
        break;
    }
    // D-Bus has no maybe type: a reply cannot carry one.
    return DBusStruct{};
}

} // namespace kestrune
