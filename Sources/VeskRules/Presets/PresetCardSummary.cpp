/*
 * Condenses a preset for display on a card: one tag picked by a fixed ranking, and its assigned
 * keys as names, a bare count or nothing. Both results are computed from the document on each
 * call, and each accessor answers only when its own alternative is held.
 */
#include "VeskRules/Presets/PresetCardSummary.hpp"

#include "VeskRules/KeyControl.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"

namespace kestrune {

const std::vector<std::string>* PresetCardKeys::names() const {
    const auto* named = std::get_if<Named>(&value_);
    return named ? &named->names : nullptr;
}

std::optional<std::size_t> PresetCardKeys::assignedCount() const {
    const auto* counted = std::get_if<Count>(&value_);
    return counted ? std::optional(counted->count) : std::nullopt;
}

std::optional<PresetContentKind> primaryKind(const PresetDocument& document) {
    // Not the declaration order: a recipe says the most about a preset, a style the least.
    constexpr PresetContentKind order[] = {PresetContentKind::recipe, PresetContentKind::shortcuts,
                                           PresetContentKind::knob, PresetContentKind::style};
    const std::set<PresetContentKind> kinds = contentKinds(document);
    // The first match wins, so a preset with both shortcuts and a style is tagged shortcuts.
    for (const PresetContentKind kind : order) {
        if (kinds.contains(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

PresetCardKeys cardKeys(const PresetDocument& document) {
    std::vector<std::string> names;
    for (const KeyControl control : allCases<KeyControl>()) {
        if (document.keys.contains(control)) {
            names.emplace_back(label(control));
        }
    }
    if (names.empty()) {
        return PresetCardKeys::none();
    }
    // With a limit of 3, three assigned keys are still listed by name, while a fourth gives
    // count(4).
    if (names.size() > PresetCardKeys::namedLimit) {
        return PresetCardKeys::count(names.size());
    }
    return PresetCardKeys::keys(std::move(names));
}

} // namespace kestrune
