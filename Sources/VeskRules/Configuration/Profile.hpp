#pragma once

#include "Platform/Values/Uuid.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskRules/Configuration/ProfileKind.hpp"
#include "VeskRules/KeyControl.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/ScheduleRule.hpp"
#include "VeskRules/Knob/KnobRotation.hpp"
#include "VeskRules/ProfileStyle.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

using KeyActionMap = std::map<KeyControl, Action>;

// One set of bindings for every app, one app or a group of apps. A control without an entry in
// `keys` falls back to the global profile, then to its own function.
struct Profile {
    static constexpr std::size_t maxScheduleRules = 16;

    Uuid id;
    ProfileKind kind = ProfileKind::global();
    KeyActionMap keys;
    std::optional<KnobRotation> knobRotation;
    std::optional<std::string> customName;
    std::optional<std::string> emoji;
    std::optional<std::string> title;
    std::optional<ProfileStyle> style;
    KeyColorMap keyColors;
    // Colours of the lit keys that are no control; those of the controls live in `keyColors`.
    BoardColorMap boardColors;
    std::vector<ScheduleRule> scheduleRules;

    // The copy that keeps the profile's invariant: no board colour for a key that is a control.
    Profile constrained() const;

    bool isGlobal() const { return kind.kind() == ProfileKind::Kind::global; }
    bool isCustom() const { return kind.kind() == ProfileKind::Kind::custom; }
    const AppReference* app() const { return kind.app(); }
    // The one app, the group's apps, or none for the global profile.
    std::span<const AppReference> apps() const;
    // Exact, case-sensitive comparison with the bundle identifiers of `apps()`.
    bool applies(std::string_view bundleID) const;
    // The custom name as stored, else the app's name, "Novo perfil" or "Todos os apps" translated.
    std::string displayName() const;
    const std::optional<std::string>& visibleTitle() const { return title; }

    bool operator==(const Profile&) const = default;
};

} // namespace kestrune
