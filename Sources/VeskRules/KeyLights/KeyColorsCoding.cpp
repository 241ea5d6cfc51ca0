/*
 * Reads and writes the colour maps, dropping what it cannot use instead of failing. Both readers
 * first get the map through mapObject, then walk its names and keep an entry only when name and
 * colour are both good; what they drop is recorded in DecodingIssueLog. Both writers share
 * encodeMap.
 */
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kestrune {

namespace {

// One entry of a colour map: the colour when the value is a colour text, and how the value is
// quoted when it is not.
struct LenientColor {
    std::optional<KeyColor> color;
    std::string shownText;

    static LenientColor read(const JsonReader& map, std::string_view name) {
        const auto value = map.optionalMember(name); // none for null, which is no text either
        if (!value || !value->isString()) {
            return {std::nullopt, "(não é texto)"};
        }
        std::string text = value->string();
        // Braced initialisers run from left to right, so fromHex has read the text before it is
        // moved away. The text is kept for bad colours too, as the issue sentence quotes it.
        return {KeyColor::fromHex(text), std::move(text)};
    }
};

// The map object under `key`; none when it is absent or null (an empty map, silently). A member of
// another shape records `shapeSentence` and also gives none.
std::optional<JsonReader> mapObject(const JsonReader& object, std::string_view key,
                                    const std::string& shapeSentence) {
    auto member = object.optionalMember(key);
    if (member && !member->isObject()) {
        // Recorded against the holding object, since there is no map to point at; bad entries are
        // recorded against the map itself.
        DecodingIssueLog::record(shapeSentence, object);
        return std::nullopt;
    }
    return member;
}

template <class Key> Json encodeMap(const std::map<Key, KeyColor>& colors) {
    // Starts as an object, so that an empty map is written as {} and not as null.
    Json object = Json::object();
    for (const auto& [key, color] : colors) {
        object[std::string(rawValue(key))] = encode(color);
    }
    return object;
}

} // namespace

KeyColorMap decodeKeyColorMap(const JsonReader& object, std::string_view key, std::string_view owner) {
    const std::string ownerName(owner);
    const auto map = mapObject(object, key,
                               "As cores das teclas (" + ownerName +
                                   ") estão num formato que não entendi; ignorei todas.");
    KeyColorMap colors;
    if (!map) {
        return colors;
    }
    for (std::string_view name : map->keys()) {
        const std::string entryName(name);
        // The name is checked before the value, so an unknown name with a bad colour leaves one
        // sentence, not two.
        const auto control = fromRaw<KeyControl>(name);
        if (!control) {
            DecodingIssueLog::record(
                "Cor para uma tecla desconhecida “" + entryName + "” em " + ownerName + ".", *map);
            continue;
        }
        const LenientColor entry = LenientColor::read(*map, name);
        if (!entry.color) {
            DecodingIssueLog::record("Cor inválida “" + entry.shownText + "” para a tecla " + entryName +
                                         " em " + ownerName + ".",
                                     *map);
            continue;
        }
        colors[*control] = *entry.color;
    }
    return colors;
}

BoardColorMap decodeBoardColorMap(const JsonReader& object, std::string_view key) {
    const auto map = mapObject(
        object, key, "As cores das outras teclas estão num formato que não entendi; ignorei todas.");
    BoardColorMap colors;
    if (!map) {
        return colors;
    }
    for (std::string_view name : map->keys()) {
        const auto lightKey = fromRaw<LightKey>(name);
        // An unknown name, a key that is a control and a bad colour all end as no colour and share
        // the sentence below. A colour therefore implies that lightKey has a value, which the
        // assignment at the end of the loop relies on.
        const std::optional<KeyColor> color =
            lightKey && !keyControl(*lightKey) ? LenientColor::read(*map, name).color : std::nullopt;
        if (!color) {
            DecodingIssueLog::record("Cor ignorada para a tecla “" + std::string(name) + "”.", *map);
            continue;
        }
        colors[*lightKey] = *color;
    }
    return colors;
}

Json encode(const KeyColorMap& colors) {
    return encodeMap(colors);
}

Json encode(const BoardColorMap& colors) {
    return encodeMap(colors);
}

} // namespace kestrune
