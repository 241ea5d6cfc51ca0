#pragma once

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"

#include <array>
#include <optional>

namespace kestrune {

// Where a resolved value comes from: a profile (the resolved one or the global one), or, with no
// profile identifier, the keyboard's own function.
class BindingSource {
public:
    // The keyboard's default.
    BindingSource() = default;
    static BindingSource profile(const Uuid& id) { return BindingSource(id); }
    static BindingSource keyboardDefault() { return BindingSource(std::nullopt); }

    const std::optional<Uuid>& profileID() const { return profileID_; }
    bool isKeyboardDefault() const { return !profileID_; }

    bool operator==(const BindingSource&) const = default;

private:
    explicit BindingSource(std::optional<Uuid> profileID)
        : profileID_(profileID) {}

    std::optional<Uuid> profileID_;
};

template <class T> struct Resolved {
    T value;
    BindingSource source;

    bool operator==(const Resolved&) const = default;
};

// Everything in force for one profile, each with its source. Indexed by control, so the key-press
// path is one array access.
struct ResolvedBindings {
    template <class T> using PerControl = std::array<T, enumCount<KeyControl>>;

    Uuid activeProfileID;
    // Every control; unbound ones are `original` from the keyboard's default.
    PerControl<Resolved<Action>> keys{};
    std::optional<Resolved<KnobRotation>> rotation;
    PerControl<std::optional<Resolved<KeyColor>>> colors{};

    const Resolved<Action>& key(KeyControl control) const { return keys[static_cast<std::size_t>(control)]; }
    const Action& action(KeyControl control) const { return key(control).value; }
    bool isInherited(KeyControl control) const { return isInherited(key(control).source); }

    bool isRotationInherited() const { return rotation && isInherited(rotation->source); }
    // The profile whose rotation is in force; the knob mode state is kept per owner.
    std::optional<Uuid> rotationOwner() const;

    std::optional<KeyColor> color(KeyControl control) const;
    bool isColorInherited(KeyControl control) const;

    bool operator==(const ResolvedBindings&) const = default;

private:
    bool isInherited(const BindingSource& source) const {
        return source.profileID() && *source.profileID() != activeProfileID;
    }
};

} // namespace kestrune
