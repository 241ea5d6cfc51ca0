#pragma once

// GLib's objects, errors and values held the C++ way: the one reference we own is given back when
// its holder goes.

#include <glib-object.h>
#include <memory>

namespace kestrune::glib {

struct ObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};
struct VariantRelease {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct TextRelease {
    void operator()(gchar* text) const { g_free(text); }
};

template <class T> using OwnedObject = std::unique_ptr<T, ObjectRelease>;
using OwnedError = std::unique_ptr<GError, ErrorRelease>;
using OwnedVariant = std::unique_ptr<GVariant, VariantRelease>;
using OwnedText = std::unique_ptr<gchar, TextRelease>;

} // namespace kestrune::glib
