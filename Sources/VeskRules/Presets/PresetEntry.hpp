#pragma once

// What the gallery lists: a preset with where it comes from, and the query that filters them.

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetFacets.hpp"

#include <optional>
#include <string>

namespace kestrune {

KESTRUNE_ENUM(PresetOrigin, factory, mine);

struct PresetEntry {
    PresetDocument document;
    PresetOrigin origin = PresetOrigin::factory;

    // "factory.<slug>" or "mine.<slug>": unique across built-in and own presets.
    std::string id() const { return std::string(rawValue(origin)) + "." + document.id; }

    bool operator==(const PresetEntry&) const = default;
};

struct PresetQuery {
    std::string text{}; // words that must all occur, case and accents ignored
    std::optional<PresetCategory> category{};
    std::optional<std::string> bundleID{};
    std::optional<PresetOrigin> origin{};
    std::optional<std::string> toolID{};
    std::optional<PresetContentKind> contentKind{};
    std::optional<PresetContext> context{};

    static PresetQuery all() { return {}; }

    bool matches(const PresetEntry& entry) const;

    bool operator==(const PresetQuery&) const = default;
};

} // namespace kestrune
