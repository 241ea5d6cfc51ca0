/*
 * Chooses the profile in force and merges its bindings with those of the global profile. Each key,
 * each colour and the knob rotation falls back on its own, and every value found is stored with
 * the identifier of the profile that supplied it, which later tells inherited values from own
 * ones. Selection passes pointers and references into the configuration, and copies are made only
 * for the results.
 */
#include "VeskRules/Resolution/ProfileResolver.hpp"

#include <algorithm>

namespace kestrune {

namespace {

// Never null. The pointer leads into the configuration or to the static fallback, so it is good
// only while the configuration stays unchanged.
const Profile* activeProfileOf(const Configuration& configuration,
                               const std::optional<std::string>& frontmostBundleID) {
    if (const Profile* pinned = configuration.pinnedProfile()) {
        return pinned;
    }
    if (const Profile* covering = configuration.profile(frontmostBundleID)) {
        return covering;
    }
    return &ProfileResolver::globalProfile(configuration);
}

template <class Map, class Value = typename Map::mapped_type>
std::optional<Resolved<Value>> lookUp(const Map& map, KeyControl control, const Profile& owner) {
    const auto entry = map.find(control);
    if (entry == map.end()) {
        return std::nullopt;
    }
    return Resolved<Value>{entry->second, BindingSource::profile(owner.id)};
}

ResolvedBindings resolveProfile(const Profile& profile, const Profile& global) {
    ResolvedBindings bindings;
    bindings.activeProfileID = profile.id;
    // A profile that binds a key without colouring it gets its own action and the global colour.
    // An entry of `original` counts as found, so it hides a global binding for that key. A control
    // bound in neither profile keeps its default value. When the profile is itself the global one,
    // the second lookup just repeats the first.
    for (KeyControl control : allCases<KeyControl>()) {
        const auto index = static_cast<std::size_t>(control);
        if (auto action = lookUp(profile.keys, control, profile)) {
            bindings.keys[index] = std::move(*action);
        } else if (auto inherited = lookUp(global.keys, control, global)) {
            bindings.keys[index] = std::move(*inherited);
        }
        bindings.colors[index] = lookUp(profile.keyColors, control, profile);
        if (!bindings.colors[index]) {
            bindings.colors[index] = lookUp(global.keyColors, control, global);
        }
    }
    if (profile.knobRotation) {
        bindings.rotation = Resolved<KnobRotation>{*profile.knobRotation, BindingSource::profile(profile.id)};
    } else if (global.knobRotation) {
        bindings.rotation = Resolved<KnobRotation>{*global.knobRotation, BindingSource::profile(global.id)};
    }
    return bindings;
}

} // namespace

const Profile& ProfileResolver::globalProfile(const Configuration& configuration) {
    // Static because a reference to it is returned.
    static const Profile fallback{};
    const auto global = std::ranges::find_if(configuration.profiles, &Profile::isGlobal);
    return global == configuration.profiles.end() ? fallback : *global;
}

Profile ProfileResolver::activeProfile(const Configuration& configuration,
                                       const std::optional<std::string>& frontmostBundleID) {
    return *activeProfileOf(configuration, frontmostBundleID);
}

ResolvedBindings ProfileResolver::resolve(const Configuration& configuration, const Uuid& profileID) {
    const Profile& global = ProfileResolver::globalProfile(configuration);
    // Looks up by identifier alone, so a pinned profile has no influence here.
    const Profile* profile = configuration.profile(profileID);
    return resolveProfile(profile == nullptr ? global : *profile, global);
}

ResolvedBindings ProfileResolver::resolve(const Configuration& configuration,
                                          const std::optional<std::string>& frontmostBundleID) {
    return resolveProfile(*activeProfileOf(configuration, frontmostBundleID),
                          ProfileResolver::globalProfile(configuration));
}

// Covers every profile, not just the one in force, so the result does not depend on the app in
// front. A key that is `original` in one profile and bound in another is therefore included.
std::set<PhysicalInput> ProfileResolver::managedInputs(const Configuration& configuration) {
    std::set<PhysicalInput> inputs;
    for (const Profile& profile : configuration.profiles) {
        bool turnsTheKnob = profile.knobRotation.has_value();
        for (const auto& [control, action] : profile.keys) {
            if (action.kind() != ActionKind::original) {
                inputs.insert(input(control));
            }
            const HoldEffect* effect = action.holdEffect();
            // One key with such a hold effect is enough, even in a profile without a rotation;
            // both directions are then added together.
            turnsTheKnob = turnsTheKnob || (effect != nullptr && effect->turnsTheKnob());
        }
        if (turnsTheKnob) {
            inputs.insert({PhysicalInput::knobClockwise, PhysicalInput::knobCounterClockwise});
        }
    }
    return inputs;
}

} // namespace kestrune
