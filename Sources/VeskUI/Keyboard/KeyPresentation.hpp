#pragma once

// What the keyboard page says about each key and about the knob of the profile it shows: the
// function's title, the key's name, where the binding comes from and the spoken label.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Configuration/Profile.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/Knob/KnobModeState.hpp"
#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskRules/Routines/Routine.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

// keyboardDefault: no profile binds the control; global: the shown all-apps profile binds it;
// inheritedFromGlobal: an app or custom profile is shown and the binding comes from all apps;
// overridden: the shown app or custom profile binds it itself.
KESTRUNE_ENUM(ControlOrigin, keyboardDefault, global, inheritedFromGlobal, overridden);

// Where a binding of `source` stands for the shown profile.
ControlOrigin controlOrigin(const BindingSource& source, const Profile& shown);

struct KeyPresentation {
    KeyControl control;
    Action action;
    ControlOrigin origin;
    bool isAppProfile; // an app or a custom profile is shown
    // What names a run-routine action: the routine it runs, when the configuration still has it.
    std::vector<Routine> routines;
    std::optional<KeyColor> color;
    bool isColorInherited;

    KeyPresentation(KeyControl control, const ResolvedBindings& bindings, const Profile& shown,
                    std::span<const Routine> routines);

    // Texts in the language in force.
    std::string actionTitle() const;
    std::string name() const;
    // Name, title, "Todos os apps" for an inherited binding, then the colour.
    std::string accessibilityLabel() const;

    bool operator==(const KeyPresentation&) const = default;
};

struct KnobPresentation {
    std::optional<KnobRotation> rotation; // none when no profile gives one
    ControlOrigin origin;
    bool isAppProfile;
    std::optional<KnobMode> currentMode; // of the profile that owns the rotation
    std::optional<KeyColor> pressColor;

    KnobPresentation(const ResolvedBindings& bindings, const Profile& shown, const KnobModeState& modeState);

    // "2 de 5": the current mode's place in a cycle; none for a fixed rotation.
    std::optional<std::string> position() const;
    // The current mode's function, or "Knob original", followed by " · " and the position when
    // there is one; no line break falls before the "·" or inside the position.
    std::string functionTitle() const;
    std::string accessibilityLabel() const;

    bool operator==(const KnobPresentation&) const = default;
};

// Every control of the shown profile, presented once per change of what the page shows.
struct ControlPresentations {
    std::vector<KeyPresentation> keys; // one per control, in control order
    KnobPresentation knob;

    ControlPresentations(const ResolvedBindings& bindings, const Profile& shown,
                         const KnobModeState& modeState, std::span<const Routine> routines);

    const KeyPresentation& key(KeyControl control) const { return keys[static_cast<std::size_t>(control)]; }

    bool operator==(const ControlPresentations&) const = default;
};

} // namespace kestrune
