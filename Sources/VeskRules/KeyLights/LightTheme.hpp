#pragma once

#include "Platform/Values/EnumTable.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"
#include "VeskRules/KeyLights/LightKey.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace kestrune {

// The six zones of the board; together they hold every board key once.
KESTRUNE_ENUM(LightZone, functionRow, numbers, letters, modifiers, arrows, rightColumn);

LightZone lightZone(LightKey key);

// A colour stop of a gradient: 0xRRGGBB.
using ColorStop = std::uint32_t;

// A built-in colouring of all 80 board keys: one colour per zone, a gradient through colour stops
// along each row, or a rainbow along each row. Both follow the place in the row, not a physical
// column, so the shorter rows stop short of the last colour.
class LightTheme {
public:
    // A zone the map lacks is black.
    LightTheme(std::string id, std::string sourceName, const std::map<LightZone, KeyColor>& zones);
    LightTheme(std::string id, std::string sourceName, std::span<const ColorStop> columnStops);
    static LightTheme rainbow(std::string id, std::string sourceName);

    const std::string& id() const { return id_; }
    // The Portuguese name, which is also its translation key.
    const std::string& sourceName() const { return sourceName_; }
    KeyColor color(LightKey key) const { return colors_[static_cast<std::size_t>(key)]; }
    // All 80 keys.
    BoardColorMap colors() const;
    // Whether the map is exactly this theme: every board key present, each with the theme's colour.
    bool matches(const BoardColorMap& colors) const;

    // The colour at t (clamped into 0 … 1) of a gradient through the stops; black without stops.
    static KeyColor blend(double t, std::span<const KeyColor> stops);

    // The 41 built-in themes: the original twelve, then nature, palettes, moods and gradients.
    static std::span<const LightTheme> catalog();
    static std::span<const LightTheme> original();
    static std::span<const LightTheme> nature();
    static std::span<const LightTheme> palettes();
    static std::span<const LightTheme> moods();
    static std::span<const LightTheme> gradients();

private:
    using Colors = std::array<KeyColor, enumCount<LightKey>>;
    LightTheme(std::string id, std::string sourceName, const Colors& colors);

    std::string id_;
    std::string sourceName_;
    Colors colors_;
};

} // namespace kestrune
