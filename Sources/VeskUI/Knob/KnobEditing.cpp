/*
 * Computes new knob rotations from existing ones without changing its arguments. Conversions
 * between kinds start from the profile's own rotation or the inherited one, and fall back to
 * factory or default modes when there is neither. Moving and the check for whether a move is
 * possible share one calculation, so they cannot disagree, and the single-setting edits all go
 * through `updating`. Modes are found by identifier, so an unknown one leaves the modes as they
 * were.
 */
#include "VeskUI/Knob/KnobEditing.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Knob/KnobFunctionGroup.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>

namespace kestrune {

namespace {

// Where a fixed mode must be made from nothing: volume, sensitivity 1, accelerating.
KnobMode newDefaultMode(UuidGenerator& ids) {
    return KnobMode{.id = ids.next()};
}

// The fixed mode first, then each factory mode of another kind, in factory order.
KnobRotation cycleAround(const KnobMode& fixed, UuidGenerator& ids) {
    std::vector<KnobMode> modes{fixed};
    const KnobRotation factoryModes = KnobRotation::factoryModes(ids);
    for (const KnobMode& factory : factoryModes.modes()) {
        // The fixed mode already stands for its kind, so the factory mode of that kind is left
        // out; the fixed one keeps its identifier and settings.
        if (!isSameKind(factory.function, fixed.function)) {
            modes.push_back(factory);
        }
    }
    return KnobRotation::cycle(std::move(modes));
}

// The mode in force now when the cycle still has it, else its first.
KnobRotation fixedFrom(const KnobRotation& cycle, const std::optional<Uuid>& currentModeID,
                       UuidGenerator& ids) {
    const auto modes = cycle.modes();
    if (modes.empty()) {
        return KnobRotation::fixed(newDefaultMode(ids));
    }
    // A missing identifier and one that is no longer in the cycle both end at the first mode.
    const KnobMode* current = currentModeID ? cycle.mode(*currentModeID) : nullptr;
    return KnobRotation::fixed(current != nullptr ? *current : modes.front());
}

// The place a mode moves to, when it moves at all.
std::optional<std::size_t> movedPlace(const Uuid& id, int offset, const KnobRotation& rotation) {
    if (!rotation.cycles()) {
        return std::nullopt;
    }
    const auto modes = rotation.modes();
    const auto found = std::ranges::find(modes, id, &KnobMode::id);
    if (found == modes.end()) {
        return std::nullopt;
    }
    const auto from = static_cast<std::ptrdiff_t>(found - modes.begin());
    // Signed arithmetic lets a negative offset go below zero before clamping. With four modes,
    // place 2 moved by 5 gives 7, clamped to 3; place 3 moved by 1 is clamped back to 3, which
    // counts as no move.
    const auto to =
        std::clamp<std::ptrdiff_t>(from + offset, 0, static_cast<std::ptrdiff_t>(modes.size()) - 1);
    return to == from ? std::nullopt : std::optional(static_cast<std::size_t>(to));
}

} // namespace

KnobRotationKind knobRotationKind(const std::optional<KnobRotation>& rotation) {
    if (!rotation) {
        return KnobRotationKind::unset;
    }
    return rotation->cycles() ? KnobRotationKind::modes : KnobRotationKind::fixed;
}

std::optional<KnobRotation> KnobEditing::converting(const std::optional<KnobRotation>& own,
                                                    KnobRotationKind kind,
                                                    const std::optional<KnobRotation>& inherited,
                                                    const std::optional<Uuid>& currentModeID,
                                                    UuidGenerator& ids) {
    // The profile's own rotation wins. Without one, choosing modes or fixed starts from the
    // inherited rotation, so the profile begins with what was already in force.
    const std::optional<KnobRotation>& base = own ? own : inherited;
    switch (kind) {
    case KnobRotationKind::unset:
        return std::nullopt;
    case KnobRotationKind::modes:
        if (!base) {
            return KnobRotation::factoryModes(ids);
        }
        // A rotation that already cycles is returned as it is. Otherwise its one mode leads the
        // new cycle; this relies on a fixed rotation holding a mode.
        return base->cycles() ? *base : cycleAround(base->modes().front(), ids);
    case KnobRotationKind::fixed:
        if (!base) {
            return KnobRotation::fixed(newDefaultMode(ids));
        }
        return base->cycles() ? fixedFrom(*base, currentModeID, ids) : *base;
    }
    return std::nullopt;
}

KnobRotation KnobEditing::adding(const KnobFunction& function, const KnobRotation& rotation,
                                 UuidGenerator& ids) {
    const auto modes = rotation.modes();
    // The full case returns the input untouched, so callers need no check of their own. Below the
    // limit the result is always a cycle, even when a fixed rotation came in.
    if (modes.size() >= KnobRotation::maxModeCount) {
        return rotation;
    }
    std::vector<KnobMode> added(modes.begin(), modes.end());
    added.push_back(KnobMode::suggested(function, ids));
    return KnobRotation::cycle(std::move(added));
}

KnobRotation KnobEditing::removing(const Uuid& id, const KnobRotation& rotation) {
    const auto modes = rotation.modes();
    // Fewer than two modes means that removing one could empty the cycle.
    if (!rotation.cycles() || modes.size() < 2) {
        return rotation;
    }
    std::vector<KnobMode> kept;
    std::ranges::copy_if(modes, std::back_inserter(kept),
                         [&](const KnobMode& mode) { return mode.id != id; });
    return KnobRotation::cycle(std::move(kept));
}

KnobRotation KnobEditing::moving(const Uuid& id, int offset, const KnobRotation& rotation) {
    const auto to = movedPlace(id, offset, rotation);
    if (!to) {
        return rotation;
    }
    std::vector<KnobMode> modes(rotation.modes().begin(), rotation.modes().end());
    // This cannot miss: movedPlace gave a place only because the identifier is in the rotation.
    const auto from = std::ranges::find(modes, id, &KnobMode::id);
    KnobMode moved = std::move(*from);
    modes.erase(from);
    // The target is the mode's final place, so it is used unadjusted after the erase: moving A by
    // 2 in A B C D leaves B C D, and inserting at 2 gives B C A D.
    modes.insert(modes.begin() + static_cast<std::ptrdiff_t>(*to), std::move(moved));
    return KnobRotation::cycle(std::move(modes));
}

bool KnobEditing::canMove(const Uuid& id, int offset, const KnobRotation& rotation) {
    return movedPlace(id, offset, rotation).has_value();
}

KnobRotation KnobEditing::settingSensitivity(double sensitivity, const Uuid& id,
                                             const KnobRotation& rotation) {
    return updating(id, rotation, [&](KnobMode mode) {
        // Clamping here means a caller may pass any slider or typed value without checking the
        // bounds.
        mode.sensitivity = KnobMode::clampedSensitivity(sensitivity);
        return mode;
    });
}

KnobRotation KnobEditing::settingAccelerates(bool accelerates, const Uuid& id, const KnobRotation& rotation) {
    return updating(id, rotation, [&](KnobMode mode) {
        mode.accelerates = accelerates;
        return mode;
    });
}

KnobRotation KnobEditing::settingFunction(const KnobFunction& function, const Uuid& id,
                                          const KnobRotation& rotation) {
    return updating(id, rotation, [&](KnobMode mode) {
        mode.function = function;
        return mode;
    });
}

bool KnobEditing::hasModeSwitcher(const ResolvedBindings& bindings) {
    // Looks at the resolved value of each key binding and stops at the first one that switches
    // modes.
    return std::ranges::any_of(bindings.keys, [](const Resolved<Action>& key) {
        return key.value.kind() == ActionKind::knobNextMode;
    });
}

std::string KnobEditing::sensitivityLabel(double sensitivity, AppLanguage language) {
    // Rounding comes first so that the test for a whole number sees what will be shown: 0.999
    // becomes 1 and prints as "1×", not "1.00×".
    const double rounded = std::round(sensitivity * 100) / 100;
    std::string text;
    if (rounded == std::trunc(rounded)) {
        text = fmt::format("{:.0f}", rounded);
    } else {
        text = fmt::format("{:.2f}", rounded);
        // Cuts everything after the last digit that is not zero: "1.50" becomes "1.5". Whole
        // numbers took the other branch, so a non-zero decimal is always left and the point never
        // ends the text.
        text.erase(text.find_last_not_of('0') + 1);
    }
    // This format call writes a point whatever the system locale, so the comma is put in by hand
    // for the other languages.
    if (language != AppLanguage::english) {
        std::ranges::replace(text, '.', ',');
    }
    return text + "×";
}

} // namespace kestrune
