/*
 * Answers who owns a resolved rotation and what colour a control has, giving nothing where no
 * profile set one; a colour counts as inherited when its source differs from the active profile.
 */
#include "VeskRules/Resolution/ResolvedBindings.hpp"

namespace kestrune {

std::optional<Uuid> ResolvedBindings::rotationOwner() const {
    return rotation ? rotation->source.profileID() : std::nullopt;
}

std::optional<KeyColor> ResolvedBindings::color(KeyControl control) const {
    const auto& entry = colors[static_cast<std::size_t>(control)];
    return entry ? std::optional(entry->value) : std::nullopt;
}

bool ResolvedBindings::isColorInherited(KeyControl control) const {
    const auto& entry = colors[static_cast<std::size_t>(control)];
    return entry && isInherited(entry->source);
}

} // namespace kestrune
