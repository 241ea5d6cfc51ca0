#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/Uuid.hpp"
#include "VeskRules/KeyLights/KeyColor.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// The most light styles a configuration holds.
inline constexpr std::size_t maxLightStyles = 24;

// A saved, named colour map over the board keys.
struct LightStyle {
    static constexpr std::size_t maxNameLength = 40; // characters

    Uuid id;
    std::string name; // always cleaned
    BoardColorMap colors;

    // The name is cleaned.
    LightStyle(Uuid id, std::string_view name, BoardColorMap colors = {});

    // Trimmed and cut to 40 characters (the cut is not trimmed again); an empty name is "Meu estilo"
    // in the current language.
    static std::string cleanName(std::string_view name);

    std::optional<KeyColor> color(LightKey key) const;

    bool operator==(const LightStyle&) const = default;
};

Json encode(const LightStyle& style);
// All three members are required and "colors" must hold only texts; entries that name no board
// key or hold no colour are dropped without a sentence.
LightStyle decodeLightStyle(const JsonReader& reader);

} // namespace kestrune
