/*
 * Presents a fixed mode and a cycle as one span of modes, so that the lookups need no case for
 * each kind. Searches go by identifier and stop at the first match. Identifiers should therefore
 * be unique within a cycle: with a, b, a, c, stepping on from the second a leads back to b, and c
 * is never reached.
 */
#include "VeskRules/Knob/KnobRotation.hpp"

#include "Platform/Values/UuidGenerator.hpp"

#include <algorithm>

namespace kestrune {

KnobRotation KnobRotation::factoryModes(UuidGenerator& ids) {
    std::vector<KnobMode> modes;
    for (const KnobFunction& function :
         {KnobFunction::of(KnobFunctionKind::volume), KnobFunction::of(KnobFunctionKind::scrollVertical),
          KnobFunction::of(KnobFunctionKind::scrollHorizontal), KnobFunction::of(KnobFunctionKind::zoom),
          KnobFunction::switchTabs(TabSwitchStyle::brackets)}) {
        // Every mode takes a fresh identifier, so two factory cycles share none as long as the
        // generator does not repeat itself.
        modes.push_back(KnobMode{ids.next(), function, KnobMode::defaultSensitivity, true});
    }
    return cycle(std::move(modes));
}

// The span points into this rotation, so it must not outlive the rotation or an assignment to it.
std::span<const KnobMode> KnobRotation::modes() const {
    if (const Fixed* fixed = std::get_if<Fixed>(&value_)) {
        return std::span(&fixed->mode, 1);
    }
    return std::get<Cycle>(value_).modes;
}

const KnobMode* KnobRotation::mode(const Uuid& id) const {
    const std::span<const KnobMode> all = modes();
    const auto found = std::ranges::find(all, id, &KnobMode::id);
    // The pointer refers to the rotation's own storage and has the same lifetime limit as the span
    // from modes().
    return found == all.end() ? nullptr : &*found;
}

std::optional<KnobMode> KnobRotation::modeAfter(const Uuid& id) const {
    const std::span<const KnobMode> all = modes();
    // A fixed rotation stops here too, since its span holds one mode.
    if (all.size() < 2) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(all, id, &KnobMode::id);
    if (found == all.end()) {
        return std::nullopt;
    }
    const auto next = std::next(found);
    // With modes A, B, C, the mode after A is B, and the mode after C is A again.
    return next == all.end() ? all.front() : *next;
}

} // namespace kestrune
