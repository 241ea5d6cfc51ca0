#pragma once

// The small picture a configurable key shows for its function: the key combination itself when it
// is short, the icon of the app or file it opens, or else the action's symbol. A value of names and
// files only; the views read the icon's file through the icon pixmap cache.

#include "VeskUI/Services/AppServices.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace kestrune {

class Action;

class KeycapGlyph {
public:
    struct Symbol {
        std::string name;
        bool operator==(const Symbol&) const = default;
    };
    // An icon that may be missing, with the name of what it shows: an app's name or a file's
    // last path component.
    struct Icon {
        std::optional<IconImage> image;
        std::string name;
        bool operator==(const Icon&) const = default;
    };
    // A short key-combination text, drawn as it stands, never translated.
    struct Text {
        std::string text;
        bool operator==(const Text&) const = default;
    };
    using Value = std::variant<Symbol, Icon, Text>;

    template <class Case>
        requires std::is_constructible_v<Value, Case&&>
    KeycapGlyph(Case value)
        : value_(std::move(value)) {}

    // The glyph of one action, asking the services for the icons of apps and files.
    static KeycapGlyph resolve(const Action& action, const AppServices& services);

    const Value& value() const { return value_; }
    template <class Case> const Case* as() const { return std::get_if<Case>(&value_); }

    bool operator==(const KeycapGlyph&) const = default;

private:
    Value value_;
};

// What stands for a missing icon: the first character of the name, upper-cased; empty for an empty
// name.
std::string monogram(std::string_view name);

} // namespace kestrune
