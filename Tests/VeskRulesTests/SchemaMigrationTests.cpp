/*
 * Checks that stored configurations of schemas 1 to 8 are brought up to schema 9 before use.
 * Stored fixtures go through the full decoding, while small hand-written documents go to the
 * migration alone, which takes bytes and a version and returns bytes or an error. Of the steps
 * tested, the first rewrites content and the later ones change only the version number.
 */
#include "VeskRules/Configuration/ConfigurationMigration.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace kestrune {
namespace {

// A file that cannot be opened gives an empty string, so a missing fixture shows up as a failed
// decode or parse in the test.
std::string fixture(int version) {
    std::ifstream file(fmt::format("{}/Configuration/schema-{}.json", KESTRUNE_TEST_DATA_DIR, version));
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// EXPECT does not stop the test, so a failed migration is recorded here and a null document is
// returned in place of dereferencing an empty result.
Json migrated(std::string_view bytes, std::int64_t version) {
    const auto result = ConfigurationMigration::migrate(bytes, version);
    EXPECT_TRUE(result.has_value());
    return result ? Json::parse(*result) : Json();
}

const Json keyGuide = Json::parse(R"({"type": "whileHeld", "effect": {"type": "keyGuide"}})");

TEST(SchemaMigration, EveryOlderSchemaReadsAsTheCurrentOne) {
    for (int version = 1; version <= 8; ++version) {
        const auto decoded = ConfigurationStore::decodeReport(fixture(version));
        ASSERT_TRUE(decoded.has_value()) << version << ": " << decoded.error().userMessage();
        EXPECT_EQ(decoded->migratedFrom, version);
        EXPECT_EQ(decoded->configuration.schemaVersion, 9);
        EXPECT_EQ(decoded->configuration.profiles.at(0).keys.at(KeyControl::f1),
                  Action::builtin(BuiltinAction::copy));
    }
}

TEST(SchemaMigration, FirstStepReplacesKeyGuideObjectsWholeAndExactlyByName) {
    const Json document = migrated(fixture(1), 1);
    EXPECT_EQ(document.at("schemaVersion"), 9);
    const Json& keys = document.at("profiles").at(0).at("keys");
    EXPECT_EQ(keys.at("f8"), keyGuide); // its "label" is gone
    EXPECT_EQ(keys.at("f9"), Json::parse(R"({"type": "ShowKeyGuide"})"));

    // The replacement reaches into arrays and nested objects. A "type" that is not a string is
    // left alone, and "ShowKeyGuide" above shows that case matters.
    const Json list = migrated(R"({"schemaVersion": 1, "steps": [{"type": "showKeyGuide"}, {"type": 4},
                                  {"inner": {"type": "showKeyGuide"}}]})",
                               1);
    EXPECT_EQ(list.at("steps"),
              Json::array({keyGuide, Json::parse(R"({"type": 4})"), Json{{"inner", keyGuide}}}));
}

TEST(SchemaMigration, LaterStepsOnlyStampTheVersion) {
    // Starting from version 2 skips the first step, so the same old object stays as it is.
    const Json document = migrated(fixture(2), 2);
    EXPECT_EQ(document.at("profiles").at(0).at("keys").at("f8"), Json::parse(R"({"type": "showKeyGuide"})"));
    Json expected = Json::parse(fixture(8));
    expected["schemaVersion"] = 9;
    EXPECT_EQ(migrated(fixture(8), 8), expected);
    EXPECT_EQ(migrated(R"({"a": 1})", 5).at("schemaVersion"), 9); // added when missing
}

// At the current version the bytes come straight back, so even broken JSON passes this stage.
TEST(SchemaMigration, CurrentSchemaComesBackUnparsed) {
    const std::string notEvenJson = "{not json";
    EXPECT_EQ(ConfigurationMigration::migrate(notEvenJson, 9), notEvenJson);
}

// Valid JSON that is not an object and text that is not JSON get the same error.
TEST(SchemaMigration, RefusesWhatIsNotAJsonObject) {
    for (const char* text : {"[1, 2]", "{broken", "\"text\""}) {
        EXPECT_EQ(ConfigurationMigration::migrate(text, 3),
                  std::unexpected(
                      ConfigurationStoreError::invalid("O arquivo de configuração não é um objeto JSON.")))
            << text;
    }
}

} // namespace
} // namespace kestrune
