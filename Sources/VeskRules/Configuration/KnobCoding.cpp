/*
 * Converts the knob's values to and from JSON, from one key combination up to a whole rotation.
 * Each encoder nests the one below it and the matching decoder reads the same member names back,
 * so a name changed on one side must change on the other. Errors from the reader pass through,
 * except in a "modes" list, where a mode of an unknown kind is left out.
 */
#include "VeskRules/Configuration/KnobCoding.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Decoding/TolerantDecoding.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// A member that is present with exactly this text; absent, null, other texts and other types are not.
bool memberIs(const JsonReader& reader, std::string_view key, std::string_view text) {
    // find gives end() for a missing key and also when the value is no object, so neither throws;
    // is_string must be tested before get_ref, which throws on another type.
    const auto member = reader.json().find(key);
    return member != reader.json().end() && member->is_string() &&
           member->get_ref<const std::string&>() == text;
}

// A null counts as present, so {"style": null} gives brackets while {} gives control.
TabSwitchStyle decodeTabSwitchStyle(const JsonReader& reader) {
    if (!reader.contains("style")) {
        return TabSwitchStyle::control;
    }
    return memberIs(reader, "style", "control") ? TabSwitchStyle::control : TabSwitchStyle::brackets;
}

TextUnit decodeTextUnit(const JsonReader& reader) {
    return memberIs(reader, "unit", "word") ? TextUnit::word : TextUnit::character;
}

} // namespace

std::string_view typeName(const KnobFunction& function) {
    return rawValue(function.kind());
}

Json encode(const KeyCombo& combo) {
    Json object = Json::object();
    object["keyCode"] = combo.keyCode;
    object["modifiers"] = combo.modifiers.rawValue();
    object["label"] = combo.label;
    return object;
}

KeyCombo decodeKeyCombo(const JsonReader& reader) {
    // Braced initialisers run left to right, so with several bad members the error is about
    // "keyCode" first.
    return KeyCombo{reader.integer<std::uint16_t>("keyCode"),
                    Modifiers(reader.integer<std::int64_t>("modifiers")), reader.string("label")};
}

Json encode(const KnobFunction& function) {
    Json object = Json::object();
    object["type"] = typeName(function);
    // The optional members are written only for a function that carries them; a kind without
    // parameters becomes just its "type".
    if (const auto style = function.tabSwitchStyle()) {
        object["style"] = rawValue(*style);
    }
    if (const auto unit = function.textUnit()) {
        object["unit"] = rawValue(*unit);
    }
    if (const KnobKeyPair* pair = function.keyPair()) {
        object["counterClockwise"] = encode(pair->counterClockwise);
        object["clockwise"] = encode(pair->clockwise);
    }
    return object;
}

KnobFunction decodeKnobFunction(const JsonReader& reader) {
    const std::string type = reader.string("type");
    const auto kind = fromRaw<KnobFunctionKind>(type);
    if (!kind) {
        // decodeTolerant catches only this error type, so throwing another would fail the whole
        // list of modes.
        throw UnknownValueError::at(reader, type, "KnobFunction");
    }
    switch (*kind) {
    case KnobFunctionKind::switchTabs:
        return KnobFunction::switchTabs(decodeTabSwitchStyle(reader));
    case KnobFunctionKind::textCursor:
        return KnobFunction::textCursor(decodeTextUnit(reader));
    case KnobFunctionKind::selectText:
        return KnobFunction::selectText(decodeTextUnit(reader));
    case KnobFunctionKind::customPair:
        return KnobFunction::customPair(decodeKeyCombo(reader.member("counterClockwise")),
                                        decodeKeyCombo(reader.member("clockwise")));
    // A new kind with parameters would land here without a compiler warning and lose them on
    // reading, so it needs its own case.
    default:
        return KnobFunction::of(*kind);
    }
}

Json encode(const KnobMode& mode) {
    Json object = Json::object();
    object["id"] = mode.id.text();
    object["function"] = encode(mode.function);
    object["sensitivity"] = mode.sensitivity;
    object["accelerates"] = mode.accelerates;
    return object;
}

KnobMode decodeKnobMode(const JsonReader& reader) {
    return KnobMode{decodeUuid(reader.member("id")), decodeKnobFunction(reader.member("function")),
                    reader.number("sensitivity"), reader.boolean("accelerates")};
}

Json encode(const KnobRotation& rotation) {
    Json object = Json::object();
    if (rotation.cycles()) {
        object["type"] = "modes";
        Json modes = Json::array();
        // Json has no reserve of its own, so room is made on the array inside it.
        modes.get_ref<Json::array_t&>().reserve(rotation.modes().size());
        for (const KnobMode& mode : rotation.modes()) {
            modes.push_back(encode(mode));
        }
        object["modes"] = std::move(modes);
    } else {
        object["type"] = "fixed";
        // front() needs a rotation with at least one mode; on an empty one it is undefined.
        object["mode"] = encode(rotation.modes().front());
    }
    return object;
}

KnobRotation decodeKnobRotation(const JsonReader& reader) {
    const std::string type = reader.string("type");
    if (type == "fixed") {
        return KnobRotation::fixed(decodeKnobMode(reader.member("mode")));
    }
    if (type == "modes") {
        // Of three modes whose second has an unknown kind, the first and third remain in order; if
        // all are unknown, cycle receives an empty list.
        return KnobRotation::cycle(decodeTolerantItems(reader.member("modes"), decodeKnobMode));
    }
    throw UnknownValueError::at(reader, type, "KnobRotation");
}

} // namespace kestrune
