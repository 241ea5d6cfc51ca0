/*
 * Builds, reads and writes colour schemes so that stored data with a bad optional part still gives
 * a usable scheme. Decoding takes the id first and lets its failure end the read, then gathers the
 * other members; two of them go through helpers that record a sentence and return nothing for a
 * bad value. The result passes through the constructor, which cleans the name and clamps the
 * brightness, so schemes built in code and schemes read from JSON keep the same limits. Encoding
 * leaves out absent settings, and decoding reads a left-out setting as absent again.
 */
#include "VeskRules/KeyLights/KeyLightScheme.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// "otherKeys" when it is exactly one of the two texts; a present member of any other kind is dropped
// with a sentence.
std::optional<OtherKeysLight> readOtherKeys(const JsonReader& object) {
    // A missing member is a normal state, so it returns before the log; whatever is present must
    // either parse or leave a sentence.
    if (!object.contains("otherKeys")) {
        return std::nullopt;
    }
    const auto member = object.optionalMember("otherKeys");
    if (member && member->isString()) {
        if (const auto value = fromRaw<OtherKeysLight>(member->string())) {
            return value;
        }
    }
    DecodingIssueLog::record(
        "Luz das outras teclas desconhecida num esquema de cores; usei a da configuração.", object);
    return std::nullopt;
}

// "brightness" when it is a whole number from 0 to 9; reading drops a bad one rather than clamping it.
std::optional<int> readBrightness(const JsonReader& object) {
    if (!object.contains("brightness")) {
        return std::nullopt;
    }
    const auto member = object.optionalMember("brightness");
    if (member && member->json().is_number()) {
        try {
            const int brightness = member->integer<int>();
            // A stored 12 fails here and becomes absent, so the clamp in the constructor has
            // nothing to change in a decoded value.
            if (brightness >= KeyLightScheme::minBrightness && brightness <= KeyLightScheme::maxBrightness) {
                return brightness;
            }
        } catch (const JsonDecodeError&) {
            // A fraction or a number beyond int: out of range like any other.
        }
    }
    DecodingIssueLog::record("Brilho fora de 0 a 9 num esquema de cores; deixei o brilho do teclado.",
                             object);
    return std::nullopt;
}

} // namespace

KeyLightScheme::KeyLightScheme(Uuid id, std::string_view name, KeyColorMap colors,
                               std::optional<OtherKeysLight> otherKeys, std::optional<int> brightness)
    : id(id)
    , name(cleaned(name))
    , colors(std::move(colors))
    , otherKeys(otherKeys)
    , brightness(brightness ? std::optional(clampedBrightness(*brightness)) : std::nullopt) {}

std::string KeyLightScheme::cleaned(std::string_view name) {
    // Trimming comes before the cut, so leading blanks don't use up the 40 characters and the kept
    // prefix can't be empty.
    const std::string trimmed = text::trimmed(name);
    if (trimmed.empty()) {
        return std::string(defaultName);
    }
    return text::characterPrefix(trimmed, maxNameLength);
}

int KeyLightScheme::clampedBrightness(int brightness) {
    return std::clamp(brightness, minBrightness, maxBrightness);
}

KeyLightScheme decodeKeyLightScheme(const JsonReader& reader) {
    const Uuid id = decodeUuid(reader.member("id"));
    const auto nameValue = reader.optionalMember("name");
    // A missing name or one of another type becomes empty text here, which the constructor turns
    // into the default name.
    const std::string name = nameValue && nameValue->isString() ? nameValue->string() : std::string();
    KeyColorMap colors = decodeKeyColorMap(reader, "colors", "KeyLightScheme");
    const auto otherKeys = readOtherKeys(reader);
    const auto brightness = readBrightness(reader);
    return KeyLightScheme(id, name, std::move(colors), otherKeys, brightness);
}

Json encode(const KeyLightScheme& scheme) {
    Json object = {
        {"id", scheme.id.text()},
        {"name", scheme.name},
        {"colors", encode(scheme.colors)},
    };
    if (scheme.otherKeys) {
        object["otherKeys"] = encode(*scheme.otherKeys);
    }
    if (scheme.brightness) {
        object["brightness"] = *scheme.brightness;
    }
    return object;
}

} // namespace kestrune
