/*
 * Turns presets into JSON and back through pairs of encode and decode functions, where a document
 * hands each nested part to the pair for that part. Decoding fills a fresh PresetDocument member
 * by member. The lenient helpers swallow damage, mostly adding a sentence to the shared
 * DecodingIssueLog, while errors from the strict members leave decodePresetDocument uncaught. Each
 * member that encoding leaves out must therefore be one that decoding accepts as absent, or a
 * written preset could not be read again.
 */
#include "VeskRules/Presets/PresetDocumentCoding.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Configuration/ActionCoding.hpp"
#include "VeskRules/Configuration/KnobCoding.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"
#include "VeskRules/Decoding/TolerantDecoding.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// These two are spliced into the sentences of decodeKeyTexts to say whose labels were damaged. An
// unknown key x in a translation gives “Texto para uma tecla desconhecida “x” em tradução.”
constexpr std::string_view documentOwner = "o preset";
constexpr std::string_view translationOwner = "tradução";

// Member names are the raw values of the controls, which decodeKeyTexts turns back with fromRaw,
// so renaming a KeyControl case would orphan the labels already written.
Json encode(const KeyLabelMap& labels) {
    Json object = Json::object();
    for (const auto& [control, label] : labels) {
        object[std::string(rawValue(control))] = label;
    }
    return object;
}

// A text member that may be absent or null; any other value fails.
std::string optionalText(const JsonReader& object, std::string_view key, std::string fallback = {}) {
    return object.optionalString(key).value_or(std::move(fallback));
}

// The member as an object of texts, or none when it is anything else.
std::optional<std::vector<std::pair<std::string, std::string>>> textEntries(const JsonReader& object,
                                                                            std::string_view key) {
    const std::optional<JsonReader> map = object.optionalMember(key);
    if (!map || !map->isObject()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string_view name : map->keys()) {
        const JsonReader value = map->member(name);
        // One value that is not a text discards the entries collected so far as well: {"a": "x",
        // "b": 1} gives none, not one entry.
        if (!value.isString()) {
            return std::nullopt;
        }
        entries.emplace_back(std::string(name), value.string());
    }
    return entries;
}

// Key labels under `key`: absent gives none silently; a member that is not an object of texts (null
// included) gives none with a sentence; a label for a name that is no key is left out with one.
KeyLabelMap decodeKeyTexts(const JsonReader& object, std::string_view key, std::string_view what) {
    KeyLabelMap labels;
    // textEntries answers none both for an absent member and for a malformed one. This earlier
    // test tells them apart; without it every preset without labels would leave a sentence in the
    // log.
    if (!object.contains(key)) {
        return labels;
    }
    const auto entries = textEntries(object, key);
    if (!entries) {
        DecodingIssueLog::record("Os textos das teclas (" + std::string(what) +
                                     ") estão num formato que não entendi; ignorei todos.",
                                 object);
        return labels;
    }
    for (const auto& [name, label] : *entries) {
        // Here damage costs a single label: the name fails to convert, a sentence is recorded and
        // the loop goes on.
        if (const auto control = fromRaw<KeyControl>(name)) {
            labels.emplace(*control, label);
        } else {
            DecodingIssueLog::record(
                "Texto para uma tecla desconhecida “" + name + "” em " + std::string(what) + ".", object);
        }
    }
    return labels;
}

// The actions under "keys". An unknown kind or command costs its key; any other damage costs every key.
KeyActionMap decodePresetKeys(const JsonReader& document) {
    KeyActionMap actions;
    if (!document.contains("keys")) {
        return actions;
    }
    // Only damage to the form costs the keys; a failure to get memory fails the whole read.
    const auto ignoringEveryKey = [&document] {
        // One sentence stands for the whole member, however many keys it held, and the empty map
        // returned here becomes the result of decodePresetKeys.
        DecodingIssueLog::record("As teclas do preset estão num formato que não entendi; ignorei todas.",
                                 document);
        return KeyActionMap{};
    };
    // Members are gathered in full before the first one enters `actions`, so damage found at the
    // fifth key cannot leave four keys behind. The names are checked only afterwards, which means
    // a badly formed action costs every key even when it sits under a name that is no key.
    std::vector<std::pair<std::string, std::optional<Action>>> members;
    try {
        const JsonReader keys = document.member("keys");
        for (const std::string_view name : keys.keys()) {
            // An empty optional marks an action of an unknown kind or command. Other damage comes
            // out as an exception and ends the loop.
            members.emplace_back(std::string(name), decodeTolerant(keys.member(name), decodeAction));
        }
    } catch (const JsonDecodeError&) {
        return ignoringEveryKey();
    } catch (const UnknownValueError&) {
        // Reached by an unknown value that decodeTolerant did not absorb itself; it is treated
        // like any other damage to the form.
        return ignoringEveryKey();
    }
    for (auto& [name, action] : members) {
        const auto control = fromRaw<KeyControl>(name);
        if (!control) {
            // The name is reported whether or not its action could be read. A known key with an
            // empty action is just not added, with no further sentence from this loop.
            DecodingIssueLog::record("Tecla desconhecida “" + name + "” no preset.", document);
        } else if (action) {
            actions.emplace(*control, std::move(*action));
        }
    }
    return actions;
}

// A scope is read leniently: only exactly "app" is `app`.
PresetScope decodeScope(const JsonReader& document) {
    // The raw JSON is searched instead of asking the reader, so a member of the wrong type raises
    // nothing: "App", 1 and null all give `situation`.
    const auto value = document.json().find("scope");
    // The order of the tests matters: the end iterator must not be dereferenced, and
    // get<std::string>() throws on a value that is not a string.
    const bool isApp =
        value != document.json().end() && value->is_string() && value->get<std::string>() == "app";
    return isApp ? PresetScope::app : PresetScope::situation;
}

} // namespace

Json encode(const PresetKnobMode& mode) {
    return Json{{"function", encode(mode.function)},
                {"sensitivity", mode.sensitivity},
                {"accelerates", mode.accelerates}};
}

// All three members are required, and their values are passed by position, so this list has to
// follow the order in which PresetKnobMode takes them.
PresetKnobMode decodePresetKnobMode(const JsonReader& reader) {
    return {decodeKnobFunction(reader.member("function")), reader.number("sensitivity"),
            reader.boolean("accelerates")};
}

Json encode(const PresetKnob& knob) {
    Json modes = Json::array();
    for (const PresetKnobMode& mode : knob.modes) {
        modes.push_back(encode(mode));
    }
    // "modes" is written even when it is an empty array, because decodePresetKnob asks for it as a
    // required member.
    return Json{{"cycles", knob.cycles}, {"modes", std::move(modes)}};
}

PresetKnob decodePresetKnob(const JsonReader& reader) {
    PresetKnob knob;
    // An absent "cycles" means false, so a knob written without it still reads.
    knob.cycles = reader.optionalBoolean("cycles").value_or(false);
    knob.modes = decodeTolerantItems(reader.member("modes"), decodePresetKnobMode);
    return knob;
}

// "name" and "colors" are always present; the other three appear only when the scheme sets them,
// and their absence reads back as unset.
Json encode(const PresetLightScheme& scheme) {
    Json object{{"name", scheme.name}, {"colors", encode(scheme.colors)}};
    if (!scheme.nameTranslations.empty()) {
        object["nameTranslations"] = Json(scheme.nameTranslations);
    }
    if (scheme.otherKeys) {
        object["otherKeys"] = encode(*scheme.otherKeys);
    }
    if (scheme.brightness) {
        object["brightness"] = *scheme.brightness;
    }
    return object;
}

PresetLightScheme decodePresetLightScheme(const JsonReader& reader) {
    PresetLightScheme scheme;
    scheme.name = reader.string("name");
    // Names in a wrong format are dropped as a whole and, unlike key labels, without a sentence
    // from this function. The scheme keeps its own name.
    if (const auto entries = textEntries(reader, "nameTranslations")) {
        scheme.nameTranslations = LanguageTextMap(entries->begin(), entries->end());
    }
    scheme.colors = decodeKeyColorMap(reader, "colors", "PresetLightScheme");
    if (const auto rule = reader.optionalMember("otherKeys"); rule && rule->isString()) {
        // A text that names no rule gives an empty optional, which leaves the scheme with no rule,
        // just as an absent member does.
        scheme.otherKeys = fromRaw<OtherKeysLight>(rule->string());
    }
    if (const auto brightness = reader.optionalMember("brightness")) {
        // The error is caught this close so that a value such as 50.5 costs only the brightness.
        // If it escaped, the caller would lose the whole scheme.
        try {
            scheme.brightness = brightness->integer<std::int64_t>();
        } catch (const JsonDecodeError&) {
            scheme.brightness = std::nullopt; // not a whole number: no brightness of its own
        }
    }
    return scheme;
}

Json encode(const PresetTranslation& translation) {
    Json object{{"name", translation.name}, {"description", translation.description}};
    if (!translation.keyLabels.empty()) {
        object["keyLabels"] = encode(translation.keyLabels);
    }
    return object;
}

// "name" is the one strict member. A missing description becomes an empty text, and damaged labels
// are dropped by decodeKeyTexts.
PresetTranslation decodePresetTranslation(const JsonReader& reader) {
    return {reader.string("name"), optionalText(reader, "description"),
            decodeKeyTexts(reader, "keyLabels", translationOwner)};
}

// Identity, category, description, language and scope are written unconditionally. The rest
// follows only when it holds something, since decodePresetDocument gives an absent member its
// empty or default value.
Json encode(const PresetDocument& document) {
    Json object{
        {"id", document.id},
        {"name", document.name},
        {"emoji", document.emoji},
        {"category", encode(document.category)},
        {"description", document.description},
        {"language", document.sourceLanguage},
        {"scope", rawValue(document.scope)},
    };
    if (document.author) {
        object["author"] = *document.author;
    }
    if (!document.apps.empty()) {
        Json apps = Json::array();
        for (const AppReference& app : document.apps) {
            apps.push_back(encode(app));
        }
        object["apps"] = std::move(apps);
    }
    if (!document.keys.empty()) {
        Json keys = Json::object();
        for (const auto& [control, action] : document.keys) {
            keys[std::string(rawValue(control))] = encode(action);
        }
        object["keys"] = std::move(keys);
    }
    if (!document.keyLabels.empty()) {
        object["keyLabels"] = encode(document.keyLabels);
    }
    if (!document.keyColors.empty()) {
        object["keyColors"] = encode(document.keyColors);
    }
    if (document.knob) {
        object["knob"] = encode(*document.knob);
    }
    // The document keeps accent and type design as two separate members, but JSON has one "style"
    // object. Building a ProfileStyle lets isDefault() judge both together: one changed member is
    // enough for the object to be written.
    const ProfileStyle style{document.accent, document.typeDesign};
    if (!style.isDefault()) {
        object["style"] = encode(style);
    }
    if (!document.lightSchemes.empty()) {
        Json schemes = Json::array();
        for (const PresetLightScheme& scheme : document.lightSchemes) {
            schemes.push_back(encode(scheme));
        }
        object["lightSchemes"] = std::move(schemes);
    }
    if (!document.translations.empty()) {
        Json translations = Json::object();
        // The language code itself is the member name, so a translation does not repeat it inside
        // its object.
        for (const auto& [code, translation] : document.translations) {
            translations[code] = encode(translation);
        }
        object["translations"] = std::move(translations);
    }
    return object;
}

// Nothing is caught here: an error from a strict member abandons the half-filled document, and the
// caller gets no partial preset.
PresetDocument decodePresetDocument(const JsonReader& reader) {
    PresetDocument document;
    document.id = reader.string("id");
    document.name = reader.string("name");
    document.emoji = reader.string("emoji");
    // Without the member, the category that PresetDocument starts with stays. The same holds for
    // the knob, and for accent and type design when "style" is absent.
    if (const auto category = reader.optionalMember("category")) {
        document.category = decodePresetCategory(*category);
    }
    document.description = optionalText(reader, "description");
    document.author = reader.optionalString("author");
    document.sourceLanguage =
        optionalText(reader, "language", std::string(PresetDocument::defaultSourceLanguage));
    document.scope = decodeScope(reader);
    // The app list and the light schemes share this helper, which drops a bad item and keeps its
    // neighbours, whereas bad damage inside "keys" empties the whole map.
    document.apps = decodeSkippingBadItems(reader, "apps", "apps", decodeAppReference);
    document.keys = decodePresetKeys(reader);
    document.keyLabels = decodeKeyTexts(reader, "keyLabels", documentOwner);
    document.keyColors = decodeKeyColorMap(reader, "keyColors", "Preset");
    if (const auto knob = reader.optionalMember("knob")) {
        document.knob = decodePresetKnob(*knob);
    }
    if (const auto styleMember = reader.optionalMember("style")) {
        const ProfileStyle style = decodeProfileStyle(*styleMember);
        document.accent = style.accent;
        document.typeDesign = style.typeDesign;
    }
    document.lightSchemes =
        decodeSkippingBadItems(reader, "lightSchemes", "esquemas de cores", decodePresetLightScheme);
    if (const auto translations = reader.optionalMember("translations")) {
        // Translations are not skipped one by one: a single one without a name throws from
        // decodePresetTranslation and fails the document.
        for (const std::string_view code : translations->keys()) {
            document.translations.emplace(std::string(code),
                                          decodePresetTranslation(translations->member(code)));
        }
    }
    return document;
}

} // namespace kestrune
