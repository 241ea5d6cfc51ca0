/*
 * Converts the configuration document, with its profiles, profile kinds and device identity,
 * between structs and JSON. Each encode builds an object and nests the encoders of its parts; the
 * matching decoder reads the same member names back through a JsonReader. Damage takes one of two
 * paths: tolerant helpers drop the item, key or setting, while any error thrown past them leaves
 * decodeConfiguration, as nothing here catches it. Lists with a limit are filtered first and cut
 * afterwards. A member added to an encoder needs its decoder line too, or its value is lost at the
 * next load and save.
 */
#include "VeskRules/Configuration/ConfigurationCoding.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Text/Text.hpp"
#include "VeskRules/Configuration/ActionCoding.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Configuration/KnobCoding.hpp"
#include "VeskRules/Decoding/TolerantDecoding.hpp"
#include "VeskRules/Decoding/UuidCoding.hpp"
#include "VeskRules/KeyLights/KeyColorsCoding.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace kestrune {

namespace {

// An empty vector gives an empty JSON array, not null, because the list starts as Json::array().
// That start also lets get_ref reach the underlying vector to reserve room; on a value of another
// JSON type it would throw.
template <class T, class Encode> Json encodeList(const std::vector<T>& values, Encode&& encodeOne) {
    Json list = Json::array();
    list.get_ref<Json::array_t&>().reserve(values.size());
    for (const T& value : values) {
        list.push_back(encodeOne(value));
    }
    return list;
}

// The lambda lets overload resolution pick the encode for T. The bare name of an overloaded
// function could not be deduced as the Encode parameter.
template <class T> Json encodeList(const std::vector<T>& values) {
    return encodeList(values, [](const T& value) { return encode(value); });
}

// Keeps the first items in file order and drops the rest without logging: 18 values with a limit
// of 16 lose the last two. Erasing the tail, unlike resize, does not ask T for a default
// constructor.
template <class T> void cutTo(std::vector<T>& values, std::size_t limit) {
    if (values.size() > limit) {
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(limit), values.end());
    }
}

// The control's action for each member of "keys". Unknown action kinds are logged while the map is
// read, unknown control names after it, so the sentences come in that order.
KeyActionMap decodeProfileKeys(const JsonReader& profile) {
    const JsonReader keys = profile.member("keys");
    // The names are held as views, so the text they point at has to outlive this vector. The
    // optional is empty where the action could not be read.
    std::vector<std::pair<std::string_view, std::optional<Action>>> members;
    for (const std::string_view name : keys.keys()) {
        // A member is kept even when its action came back empty, so that the second loop still
        // checks its name.
        members.emplace_back(name, decodeTolerant(keys.member(name), decodeAction));
    }
    KeyActionMap actions;
    for (auto& [name, action] : members) {
        const auto control = fromRaw<KeyControl>(name);
        if (!control) {
            // The name is judged before the action, so a member wrong in both ways is reported for
            // both.
            DecodingIssueLog::record("Tecla desconhecida “" + std::string(name) + "” em Profile.", profile);
        } else if (action) {
            // A known control whose action was not read gets no entry at all, rather than an entry
            // with a default action.
            actions.emplace(*control, std::move(*action));
        }
    }
    return actions;
}

// A setting that was never there is off; one that is there but no boolean (null included) is off
// with a sentence.
bool decodeSwitch(const JsonReader& object, std::string_view key, std::string_view title) {
    // The raw JSON is searched so that a missing member and one of the wrong type can take
    // different paths; only the second is logged.
    const auto value = object.json().find(key);
    if (value == object.json().end()) {
        return false;
    }
    // The type is tested before get, which throws on anything but a boolean. A number 1 or the
    // text "true" therefore counts as invalid and not as on.
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    DecodingIssueLog::record("Valor inválido para “" + std::string(title) + "”; deixei desligado.", object);
    return false;
}

std::vector<KeyLightScheme> decodeSchemes(const JsonReader& object) {
    // Three steps in order: unreadable schemes are skipped, repeated identifiers are dropped, then
    // the list is cut to its limit.
    std::vector<KeyLightScheme> read =
        decodeSkippingBadItems(object, "keyLightSchemes", "esquemas de cores", decodeKeyLightScheme);
    std::vector<KeyLightScheme> schemes;
    schemes.reserve(read.size());
    std::unordered_set<Uuid> seen;
    for (KeyLightScheme& scheme : read) {
        // insert reports false in second when the identifier is already in the set, so the
        // earliest scheme in file order wins. Identifiers A, B, A leave the first A and B, with
        // one sentence for the third.
        if (seen.insert(scheme.id).second) {
            schemes.push_back(std::move(scheme));
        } else {
            DecodingIssueLog::record("Dois esquemas de cores com o mesmo identificador; ignorei o segundo.",
                                     object);
        }
    }
    // Cut only after the duplicates are gone, so a repeated scheme never takes the place of a
    // distinct one.
    cutTo(schemes, Configuration::maxKeyLightSchemes);
    return schemes;
}

// A missing language means following the system, but an unknown one is an error and not a
// fallback, unlike the dictation language below.
AppLanguage decodeLanguage(const JsonReader& object) {
    const auto text = object.optionalString("language");
    if (!text) {
        return AppLanguage::system;
    }
    const auto language = fromRaw<AppLanguage>(*text);
    if (!language) {
        // The dereference after this block relies on fail not returning, since language is empty
        // here.
        object.member("language").fail("Unknown language " + *text);
    }
    return *language;
}

// An unknown language name ends up the same as a missing one, with no sentence. As encode leaves
// out an empty dictationLanguage, the unknown name is gone after the next save.
std::optional<DictationLanguage> decodeDictationLanguage(const JsonReader& object) {
    const auto text = object.optionalString("dictationLanguage");
    return text ? fromRaw<DictationLanguage>(*text) : std::nullopt;
}

// The most of a stored nickname that is read: the longest name the editor keeps fits many times.
constexpr std::size_t nicknameBytesRead = 4096;

// Any damage to the nickname costs only the nickname. A longer name than the editor keeps is cut
// as the editor cuts it, and from its first bytes only: every look at the whole of a name of
// megabytes cost seconds of the start.
std::optional<std::string> decodeNickname(const JsonReader& object) {
    const auto member = object.json().find("deviceNickname");
    if (member == object.json().end() || !member->is_string()) {
        return std::nullopt;
    }
    // The string test above is what allows get_ref here, which throws on other types. The result
    // is a view of the text inside the JSON document, so a huge name is not copied.
    const std::string_view stored = text::trimmedView(member->get_ref<const std::string&>());
    std::size_t headLength = std::min(stored.size(), nicknameBytesRead);
    // Never inside a code point.
    while (headLength < stored.size() && headLength > 0 &&
           (static_cast<unsigned char>(stored[headLength]) & 0xC0) == 0x80) {
        // UTF-8 continuation bytes have 10 as their top two bits, which the mask 0xC0 turns into
        // 0x80. If a two-byte character sits at offsets 4095 and 4096, the byte at 4096 is a
        // continuation, so the length falls from 4096 to 4095 and the whole character is left out.
        // A name that fits in full never enters the loop, which also keeps the index inside the
        // text.
        --headLength;
    }
    const std::string_view head = stored.substr(0, headLength);
    // A head shorter than the stored text already proves the name too long, so characters are
    // counted only when the whole name fits in the bytes read.
    if (head.size() < stored.size() || text::characterCount(head) > maxDeviceNicknameLength) {
        DecodingIssueLog::record("O nome do teclado tinha mais de " +
                                     std::to_string(maxDeviceNicknameLength) +
                                     " caracteres; fiquei com os primeiros.",
                                 object);
    }
    return normalizedNickname(std::string(head));
}

// A missing list gives no routines. Items are read without a tolerant wrapper, so an error from
// decodeRoutine for one item passes through decodeConfiguration and fails the whole document.
std::vector<Routine> decodeRoutines(const JsonReader& object) {
    std::vector<Routine> routines;
    if (const auto list = object.optionalMember("routines")) {
        const std::size_t count = list->size();
        routines.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            routines.push_back(decodeRoutine(list->item(index)));
        }
    }
    return routines;
}

} // namespace

// An app's members sit beside "type" in the same object, whereas a custom group nests its apps in
// a list. Global is the last branch and takes whatever the two accessors do not answer for, so a
// new kind needs its own branch before it.
Json encode(const ProfileKind& kind) {
    Json object = Json::object();
    if (const AppReference* app = kind.app()) {
        object["type"] = "app";
        object["bundleID"] = app->bundleID;
        object["name"] = app->name;
    } else if (const std::vector<AppReference>* apps = kind.customApps()) {
        object["type"] = "custom";
        object["apps"] = encodeList(*apps);
    } else {
        object["type"] = "global";
    }
    return object;
}

ProfileKind decodeProfileKind(const JsonReader& reader) {
    const std::string type = reader.string("type");
    if (type == "global") {
        return ProfileKind::global();
    }
    if (type == "app") {
        // The same reader is passed on because the app's members lie at the level of "type".
        return ProfileKind::app(decodeAppReference(reader));
    }
    if (type == "custom") {
        const JsonReader list = reader.member("apps");
        std::vector<AppReference> apps;
        apps.reserve(list.size());
        for (std::size_t index = 0; index < list.size(); ++index) {
            apps.push_back(decodeAppReference(list.item(index)));
        }
        return ProfileKind::custom(std::move(apps));
    }
    // Thrown rather than mapped to a default, so that decodeConfiguration can leave out just this
    // profile instead of turning it into a global one.
    throw UnknownValueError::at(reader, type, "ProfileKind");
}

Json encode(const DeviceIdentity& device) {
    Json object = Json::object();
    object["vendorID"] = device.vendorID;
    object["productID"] = device.productID;
    object["name"] = device.name;
    return object;
}

DeviceIdentity decodeDeviceIdentity(const JsonReader& reader) {
    // The values follow the field order of DeviceIdentity. The first two have the same type, so
    // swapping them would still compile.
    return DeviceIdentity{reader.integer<std::int64_t>("vendorID"), reader.integer<std::int64_t>("productID"),
                          reader.string("name")};
}

Json encode(const Profile& profile) {
    Json object = Json::object();
    object["id"] = profile.id.text();
    object["kind"] = encode(profile.kind);
    // Written even when empty, because decodeProfileKeys reads "keys" as a required member. The
    // optional members below are simply left out when unset.
    Json keys = Json::object();
    for (const auto& [control, action] : profile.keys) {
        keys[std::string(rawValue(control))] = encode(action);
    }
    object["keys"] = std::move(keys);
    if (profile.knobRotation) {
        object["knobRotation"] = encode(*profile.knobRotation);
    }
    if (profile.customName) {
        object["customName"] = *profile.customName;
    }
    if (profile.emoji) {
        object["emoji"] = *profile.emoji;
    }
    if (profile.title) {
        object["title"] = *profile.title;
    }
    if (profile.style) {
        object["style"] = encode(*profile.style);
    }
    if (!profile.keyColors.empty()) {
        object["keyColors"] = encode(profile.keyColors);
    }
    if (!profile.boardColors.empty()) {
        object["boardColors"] = encode(profile.boardColors);
    }
    if (!profile.scheduleRules.empty()) {
        object["scheduleRules"] = encodeList(profile.scheduleRules);
    }
    return object;
}

Profile decodeProfile(const JsonReader& reader) {
    Profile profile;
    // The identifier and kind are read first and without a tolerant wrapper: a profile that lacks
    // either is not built at all.
    profile.id = decodeUuid(reader.member("id"));
    profile.kind = decodeProfileKind(reader.member("kind"));
    profile.keys = decodeProfileKeys(reader);
    if (const auto rotation = reader.optionalMember("knobRotation")) {
        // An unreadable rotation becomes none and the profile survives.
        profile.knobRotation = decodeTolerant(*rotation, decodeKnobRotation);
    }
    profile.customName = reader.optionalString("customName");
    profile.emoji = reader.optionalString("emoji");
    profile.title = reader.optionalString("title");
    if (const auto style = reader.optionalMember("style")) {
        // No tolerant wrapper here, unlike knobRotation: an error from decodeProfileStyle leaves
        // decodeProfile.
        profile.style = decodeProfileStyle(*style);
    }
    profile.keyColors = decodeKeyColorMap(reader, "keyColors", "Profile");
    profile.boardColors = decodeBoardColorMap(reader, "boardColors");
    profile.scheduleRules =
        decodeSkippingBadItems(reader, "scheduleRules", "faixas de horário", decodeScheduleRule);
    // Unreadable bands are already gone, so they do not use up the limit of 16: 20 stored bands
    // with 5 unreadable leave 15, all kept.
    cutTo(profile.scheduleRules, Profile::maxScheduleRules);
    return profile;
}

// Switches and lists are written even when false or empty; only the device, pinned profile,
// nickname and dictation language are left out when unset.
Json encode(const Configuration& configuration) {
    Json object = Json::object();
    object["schemaVersion"] = configuration.schemaVersion;
    if (configuration.device) {
        object["device"] = encode(*configuration.device);
    }
    object["inputMap"] = encode(configuration.inputMap);
    object["profiles"] = encodeList(configuration.profiles);
    object["hasCompletedOnboarding"] = configuration.hasCompletedOnboarding;
    object["showsModeHUD"] = configuration.showsModeHUD;
    object["smoothScrolling"] = configuration.smoothScrolling;
    object["appearance"] = encode(configuration.appearance);
    object["language"] = rawValue(configuration.language);
    if (configuration.pinnedProfileID) {
        object["pinnedProfileID"] = configuration.pinnedProfileID->text();
    }
    if (configuration.deviceNickname) {
        object["deviceNickname"] = *configuration.deviceNickname;
    }
    object["otherKeysLight"] = encode(configuration.otherKeysLight);
    if (configuration.dictationLanguage) {
        object["dictationLanguage"] = rawValue(*configuration.dictationLanguage);
    }
    object["dictationAllowsServers"] = configuration.dictationAllowsServers;
    object["dictationCleansText"] = configuration.dictationCleansText;
    object["routines"] = encodeList(configuration.routines);
    object["keyColorsFollowApp"] = configuration.keyColorsFollowApp;
    object["keyLightSchemes"] = encodeList(configuration.keyLightSchemes);
    object["keyLightSchedulingEnabled"] = configuration.keyLightSchedulingEnabled;
    object["keyLightPrecedence"] = encodeList(configuration.keyLightPrecedence);
    object["lightStyles"] = encodeList(configuration.lightStyles);
    return object;
}

// Sentences reach the issue log as members are read, so moving a line here changes the order in
// which problems are reported.
Configuration decodeConfiguration(const JsonReader& reader) {
    Configuration configuration;
    configuration.schemaVersion = reader.integer<std::int64_t>("schemaVersion");
    if (const auto device = reader.optionalMember("device")) {
        configuration.device = decodeDeviceIdentity(*device);
    }
    configuration.inputMap = decodeInputMap(reader.member("inputMap"));
    configuration.profiles = decodeTolerantItems(reader.member("profiles"), decodeProfile);
    configuration.hasCompletedOnboarding = reader.boolean("hasCompletedOnboarding");
    configuration.showsModeHUD = reader.boolean("showsModeHUD");
    // The default for a missing member differs by setting: true here and for dictationCleansText,
    // false for dictationAllowsServers.
    configuration.smoothScrolling = reader.optionalBoolean("smoothScrolling").value_or(true);
    if (const auto appearance = reader.optionalMember("appearance")) {
        configuration.appearance = decodeAppearanceSettings(*appearance);
    }
    configuration.language = decodeLanguage(reader);
    if (const auto pinned = reader.optionalMember("pinnedProfileID")) {
        // The identifier is taken as read. It is not matched here against the profiles decoded
        // above, some of which may have been left out.
        configuration.pinnedProfileID = decodeUuid(*pinned);
    }
    configuration.routines = decodeRoutines(reader);
    configuration.deviceNickname = decodeNickname(reader);
    configuration.otherKeysLight = decodeOtherKeysLight(reader, "otherKeysLight");
    configuration.dictationLanguage = decodeDictationLanguage(reader);
    configuration.dictationAllowsServers = reader.optionalBoolean("dictationAllowsServers").value_or(false);
    configuration.dictationCleansText = reader.optionalBoolean("dictationCleansText").value_or(true);
    // These two switches go through decodeSwitch, so a value of the wrong type turns them off with
    // a sentence and the document is still read.
    configuration.keyColorsFollowApp = decodeSwitch(reader, "keyColorsFollowApp", "Cores por app");
    configuration.keyLightSchedulingEnabled =
        decodeSwitch(reader, "keyLightSchedulingEnabled", "Esquemas por horário");
    configuration.keyLightSchemes = decodeSchemes(reader);
    configuration.keyLightPrecedence = decodeLightRuleOrder(reader, "keyLightPrecedence");
    configuration.lightStyles =
        decodeSkippingBadItems(reader, "lightStyles", "estilos de luz", decodeLightStyle);
    // As with schedule bands, the cut counts only the styles that could be read.
    cutTo(configuration.lightStyles, Configuration::maxLightStyles);
    return configuration;
}

} // namespace kestrune
