/*
 * Checks how a Configuration is written to JSON and read back, and which damage the reader
 * forgives. Most tests start from minimalDocument(), change it and pass it through read(), which
 * returns the configuration with the sentences logged on the way. One table lists damage that
 * costs a single item or setting, another the damage that makes decoding throw. The two encoding
 * tests go through ConfigurationStore instead and look at the bytes. Expected sentences are in
 * Portuguese and compared word for word, so rewording a message breaks these tests.
 */
#include "ConfigurationSamples.hpp"
#include "DecodingFixture.hpp"
#include "VeskRules/Configuration/ConfigurationCoding.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

constexpr std::string_view globalID = "00000000-0000-4000-8000-000000000001";

// The smallest document that reads: the required keys and one global profile.
Json minimalDocument() {
    // An empty key map needs Json::object(), because bare braces would make a JSON null.
    Json document = {
        {"schemaVersion", 9},
        {"inputMap", encode(InputMap::factory())},
        {"profiles", {{{"id", globalID}, {"kind", {{"type", "global"}}}, {"keys", Json::object()}}}},
        {"hasCompletedOnboarding", false},
        {"showsModeHUD", true},
    };
    return document;
}

struct Decoded {
    Configuration configuration;
    std::vector<std::string> messages;
};

Decoded read(const Json& document) {
    // Nothing is caught here: an exception from decoding reaches the caller, which the last test
    // relies on.
    testing::DecodeRun run(document.dump());
    Configuration configuration = decodeConfiguration(run.reader());
    // The messages are collected after decoding; taken any earlier, the list would miss the
    // sentences logged by decodeConfiguration().
    return {std::move(configuration), run.messages()};
}

// Pads the number to twelve digits: 3 gives an id ending in 000000000003 and the name S3. The same
// number twice therefore gives the same identifier, which the test of repeated schemes needs.
Json scheme(int number) {
    return {{"id", fmt::format("00000000-0000-4000-8000-{:012}", number)},
            {"name", fmt::format("S{}", number)}};
}

TEST(ConfigurationCoding, RoundTripsEveryFieldAndWritesTheSameBytesTwice) {
    const Configuration original = testing::richConfiguration();
    const auto bytes = ConfigurationStore::encode(original);
    ASSERT_TRUE(bytes.has_value());
    const auto decoded = ConfigurationStore::decodeReport(*bytes);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().userMessage();
    EXPECT_EQ(decoded->configuration, original);
    EXPECT_TRUE(decoded->ignoredItems.empty());
    EXPECT_FALSE(decoded->repaired);
    // Encodes the decoded value, not the original, so the bytes must be stable across a full write
    // and read.
    EXPECT_EQ(ConfigurationStore::encode(decoded->configuration).value(), *bytes);
}

TEST(ConfigurationCoding, WritesPrettySortedKeysAndLeavesOutWhatIsNone) {
    SequenceUuidGenerator ids;
    const auto bytes = ConfigurationStore::encode(Configuration::factory(ids));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NE(bytes->find("\n  \"appearance\""), std::string::npos) << *bytes;
    // Position stands in for order. The check above has already shown that appearance is there, so
    // its position is a real one.
    EXPECT_LT(bytes->find("\"appearance\""), bytes->find("\"schemaVersion\""));
    const Json written = Json::parse(*bytes);
    // contains() is also true for a key holding null, so a value that is none must be left out,
    // not written as null.
    for (const char* key : {"device", "pinnedProfileID", "deviceNickname", "dictationLanguage"}) {
        EXPECT_FALSE(written.contains(key)) << key;
    }
    const Json& profile = written.at("profiles").at(0);
    for (const char* key : {"keyColors", "boardColors", "scheduleRules", "customName", "style"}) {
        EXPECT_FALSE(profile.contains(key)) << key;
    }
    // Unlike the optional keys, this one must be present: a profile without keys makes the whole
    // document fail to read.
    EXPECT_TRUE(profile.at("keys").is_object());
}

// Missing is not the same as damaged: absent keys get their default with nothing logged. Some
// defaults are true, such as smoothScrolling and dictationCleansText, so a reader that fell back
// to false would fail here.
TEST(ConfigurationCoding, MissingOptionalKeysReadAsTheirDefaultsWithoutASentence) {
    const Decoded decoded = read(minimalDocument());
    const Configuration& configuration = decoded.configuration;
    EXPECT_TRUE(decoded.messages.empty());
    EXPECT_TRUE(configuration.smoothScrolling);
    EXPECT_EQ(configuration.appearance, AppearanceSettings::defaults());
    EXPECT_EQ(configuration.language, AppLanguage::system);
    EXPECT_TRUE(configuration.routines.empty());
    EXPECT_TRUE(configuration.dictationCleansText);
    EXPECT_EQ(configuration.otherKeysLight, OtherKeysLight::keep);
    EXPECT_FALSE(configuration.keyColorsFollowApp);
    EXPECT_FALSE(configuration.keyLightSchedulingEnabled);
    EXPECT_EQ(configuration.keyLightPrecedence, defaultLightRuleOrder());
    EXPECT_FALSE(configuration.device.has_value());
}

// One case per tolerance rule: the change to the minimal document, the sentences it must log, and
// what it must read as.
struct ToleranceCase {
    const char* name;
    std::function<void(Json&)> change;
    std::vector<std::string> sentences;
    std::function<bool(const Configuration&)> holds;
};

TEST(ConfigurationCoding, RepairsDamageThatCostsOneItemOrSetting) {
    // The explicit Json& return type matters: without it the lambda would return a copy and edits
    // would never reach the document.
    const auto profile = [](Json& document) -> Json& { return document["profiles"][0]; };
    const std::vector<ToleranceCase> cases = {
        {"keyColorsFollowApp null",
         [](Json& d) { d["keyColorsFollowApp"] = nullptr; },
         {"Valor inválido para “Cores por app”; deixei desligado."},
         [](const Configuration& c) { return !c.keyColorsFollowApp; }},
        {"keyLightSchedulingEnabled text",
         [](Json& d) { d["keyLightSchedulingEnabled"] = "yes"; },
         {"Valor inválido para “Esquemas por horário”; deixei desligado."},
         [](const Configuration& c) { return !c.keyLightSchedulingEnabled; }},
        {"precedence kept",
         [](Json& d) { d["keyLightPrecedence"] = {"schedule", "app"}; },
         {},
         [](const Configuration& c) {
             // The reverse of the default order (app, then schedule), so falling back to the
             // default would be noticed.
             return c.keyLightPrecedence == LightRuleOrder{LightRuleKind::schedule, LightRuleKind::app};
         }},
        {"precedence repeated",
         [](Json& d) { d["keyLightPrecedence"] = {"app", "app"}; },
         {"Ordem das regras de luz com nome desconhecido, repetido ou faltando; usei a ordem padrão."},
         [](const Configuration& c) { return c.keyLightPrecedence == defaultLightRuleOrder(); }},
        {"precedence number",
         [](Json& d) { d["keyLightPrecedence"] = 3; },
         {"Ordem das regras de luz ilegível; usei a ordem padrão (app, depois horário)."},
         [](const Configuration& c) { return c.keyLightPrecedence == defaultLightRuleOrder(); }},
        {"otherKeysLight off",
         [](Json& d) { d["otherKeysLight"] = "off"; },
         {},
         [](const Configuration& c) { return c.otherKeysLight == OtherKeysLight::off; }},
        {"otherKeysLight unknown",
         [](Json& d) { d["otherKeysLight"] = "dim"; },
         {"Valor desconhecido “dim” para a luz das outras teclas; mantive as teclas como estão."},
         [](const Configuration& c) { return c.otherKeysLight == OtherKeysLight::keep; }},
        {"otherKeysLight number",
         [](Json& d) { d["otherKeysLight"] = 1; },
         {},
         [](const Configuration& c) { return c.otherKeysLight == OtherKeysLight::keep; }},
        {"dictationLanguage French",
         [](Json& d) { d["dictationLanguage"] = "fr-FR"; },
         {},
         [](const Configuration& c) { return !c.dictationLanguage; }},
        {"deviceNickname number",
         [](Json& d) { d["deviceNickname"] = 7; },
         {},
         [](const Configuration& c) { return !c.deviceNickname; }},
        {"lightStyles number",
         [](Json& d) { d["lightStyles"] = 7; },
         {"A lista de estilos de luz está num formato que não entendi; ignorei tudo."},
         [](const Configuration& c) { return c.lightStyles.empty(); }},
        {"unknown profile kind",
         [&](Json& d) {
             // Appended after the global profile, at index 1, so the sentence says item 1. Only
             // this profile is dropped and the size stays 1.
             d["profiles"].push_back({{"id", "00000000-0000-4000-8000-000000000002"},
                                      {"kind", {{"type", "group"}}},
                                      {"keys", Json::object()}});
         },
         {"Tipo desconhecido “group” em ProfileKind (profiles.item 1.kind)."},
         [](const Configuration& c) { return c.profiles.size() == 1; }},
        {"keys of unknown control and kind",
         [&](Json& d) {
             // One good entry beside two bad ones: f13 is no known control, teleport no known
             // action. The sentence about the action is expected before the one about the key.
             profile(d)["keys"] = {{"f5", {{"type", "disabled"}}},
                                   {"f13", {{"type", "disabled"}}},
                                   {"f6", {{"type", "teleport"}}}};
         },
         {"Tipo desconhecido “teleport” em Action (profiles.item 0.keys.f6).",
          "Tecla desconhecida “f13” em Profile."},
         [](const Configuration& c) {
             return c.profiles[0].keys == KeyActionMap{{KeyControl::f5, Action::disabled()}};
         }},
        {"unknown rotation kind",
         [&](Json& d) { profile(d)["knobRotation"] = {{"type", "spiral"}}; },
         {"Tipo desconhecido “spiral” em KnobRotation (profiles.item 0.knobRotation)."},
         [](const Configuration& c) { return !c.profiles[0].knobRotation; }},
        {"board colour of a control",
         [&](Json& d) { profile(d)["boardColors"] = {{"f1", "#FF0000"}}; },
         {"Cor ignorada para a tecla “f1”."},
         [](const Configuration& c) { return c.profiles[0].boardColors.empty(); }},
        {"key colours not an object",
         [&](Json& d) { profile(d)["keyColors"] = 1; },
         {"As cores das teclas (Profile) estão num formato que não entendi; ignorei todas."},
         [](const Configuration& c) { return c.profiles[0].keyColors.empty(); }},
    };
    for (const ToleranceCase& testCase : cases) {
        Json document = minimalDocument();
        testCase.change(document);
        const Decoded decoded = read(document);
        // Exact comparison, so an extra sentence fails as surely as a missing one; the case name
        // tells which row broke.
        EXPECT_EQ(decoded.messages, testCase.sentences) << testCase.name;
        EXPECT_TRUE(testCase.holds(decoded.configuration)) << testCase.name;
    }
}

TEST(ConfigurationCoding, DropsRepeatedSchemesWithASentenceEachThenKeepsTheFirst24) {
    Json document = minimalDocument();
    Json schemes = Json::array();
    for (int number = 1; number <= 28; ++number) {
        schemes.push_back(scheme(number));
        // Repeats 3 and 9 right after the first copy, making 30 entries with 28 distinct
        // identifiers.
        if (number == 3 || number == 9) {
            schemes.push_back(scheme(number));
        }
    }
    document["keyLightSchemes"] = schemes;
    const Decoded decoded = read(document);
    // One sentence for each of the two repeats. The four schemes cut by the limit log nothing.
    EXPECT_EQ(decoded.messages,
              std::vector<std::string>(2, "Dois esquemas de cores com o mesmo identificador; "
                                          "ignorei o segundo."));
    // Repeats go first, then the limit applies: 28 distinct schemes are cut to S1 to S24. Cutting
    // first would take 24 entries including both repeats and end with 22 schemes, the last one
    // S22.
    ASSERT_EQ(decoded.configuration.keyLightSchemes.size(), 24u);
    EXPECT_EQ(decoded.configuration.keyLightSchemes.back().name, "S24");
}

TEST(ConfigurationCoding, KeepsTheFirst16TimeBandsSilently) {
    Json document = minimalDocument();
    Json bands = Json::array();
    for (int number = 1; number <= 20; ++number) {
        // Adding 100 gives ids ending in 101 to 120, all different, so the limit alone removes
        // bands.
        bands.push_back({{"id", fmt::format("00000000-0000-4000-8000-{:012}", 100 + number)},
                         {"start", "08:00"},
                         {"end", "09:00"},
                         {"days", {"monday"}},
                         {"schemeID", globalID}});
    }
    document["profiles"][0]["scheduleRules"] = bands;
    const Decoded decoded = read(document);
    // front() is evaluated only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(decoded.messages.empty()) << decoded.messages.front();
    EXPECT_EQ(decoded.configuration.profiles[0].scheduleRules.size(), 16u);
}

// The counterpart of the tolerance table, and the border runs between similar keys: a number as
// deviceNickname reads as none, while a number as customName fails; fr-FR as dictationLanguage
// reads as none, while the number 1 there fails.
TEST(ConfigurationCoding, DamageOutsideTheTolerantPlacesFailsTheDocument) {
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"no inputMap", [](Json& d) { d.erase("inputMap"); }},
        {"showsModeHUD null", [](Json& d) { d["showsModeHUD"] = nullptr; }},
        {"profiles not a list", [](Json& d) { d["profiles"] = Json::object(); }},
        {"unknown language", [](Json& d) { d["language"] = "fr"; }},
        {"dictationLanguage number", [](Json& d) { d["dictationLanguage"] = 1; }},
        {"smoothScrolling text", [](Json& d) { d["smoothScrolling"] = "on"; }},
        {"pinnedProfileID not a UUID", [](Json& d) { d["pinnedProfileID"] = "pin"; }},
        {"profile without keys", [](Json& d) { d["profiles"][0].erase("keys"); }},
        {"customName number", [](Json& d) { d["profiles"][0]["customName"] = 4; }},
        {"action damaged", [](Json& d) { d["profiles"][0]["keys"]["f1"] = {{"type", "openPath"}}; }},
        {"device without name", [](Json& d) { d["device"] = {{"vendorID", 1}, {"productID", 2}}; }},
        {"routine damaged", [](Json& d) { d["routines"] = {{{"name", "x"}}}; }},
        {"top level a list", [](Json& d) { d = Json::array(); }},
    };
    for (const auto& [name, change] : cases) {
        Json document = minimalDocument();
        change(document);
        // Any exception will do; the type and the wording are not pinned.
        EXPECT_ANY_THROW(read(document)) << name;
    }
}

} // namespace
} // namespace kestrune
