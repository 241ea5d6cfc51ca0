/*
 * Builds saved light styles and converts them to and from JSON. The constructor cleans the name
 * for decoded and new styles alike, and decoding is strict about the shape of the data but lenient
 * about single colours.
 */
#include "VeskRules/KeyLights/LightStyle.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"
#include "VeskRules/L10n.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

LightStyle::LightStyle(Uuid id, std::string_view name, BoardColorMap colors)
    : id(id)
    , name(cleanName(name))
    , colors(std::move(colors)) {}

std::string LightStyle::cleanName(std::string_view name) {
    const std::string kept = text::characterPrefix(text::trimmed(name), maxNameLength);
    // The translated default is stored as the name, so it stays in the language that was in force
    // at creation.
    return kept.empty() ? L10n::tr("Meu estilo") : kept;
}

std::optional<KeyColor> LightStyle::color(LightKey key) const {
    const auto found = colors.find(key);
    return found == colors.end() ? std::nullopt : std::optional(found->second);
}

LightStyle decodeLightStyle(const JsonReader& reader) {
    const JsonReader colorsValue = reader.member("colors");
    BoardColorMap colors;
    for (std::string_view key : colorsValue.keys()) {
        // The text is read before the key is looked up, so a non-text value fails the decoding
        // even under an unknown key.
        const std::string text = colorsValue.member(key).string();
        const auto lightKey = fromRaw<LightKey>(key);
        const auto color = KeyColor::fromHex(text);
        if (lightKey && color) {
            colors[*lightKey] = *color;
        }
    }
    const Uuid id = decodeUuid(reader.member("id"));
    return LightStyle(id, reader.string("name"), std::move(colors));
}

Json encode(const LightStyle& style) {
    return {
        {"id", style.id.text()},
        {"name", style.name},
        {"colors", encode(style.colors)},
    };
}

} // namespace kestrune
