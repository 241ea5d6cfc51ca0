/*
 * Lifts an older document to schema 9 by editing its JSON tree one schema step at a time, then
 * writes it out compactly for the caller to parse and decode.
 */
#include "VeskRules/Configuration/ConfigurationMigration.hpp"

#include "Platform/Json/JsonReader.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

// The last version with a step to run; step 8 writes version 9. A new schema needs this raised.
constexpr std::int64_t lastMigratedVersion = 8;

bool isShowKeyGuide(const Json& value) {
    if (!value.is_object()) {
        return false;
    }
    const auto type = value.find("type");
    // The type is tested first because get_ref throws on a value that is not a string.
    return type != value.end() && type->is_string() && type->get_ref<const std::string&>() == "showKeyGuide";
}

// Schema 2 replaced the key-guide action by a while-held action with the key-guide effect, wherever
// such an object stands. The tree was parsed with a depth limit, so the recursion is bounded.
void renameShowKeyGuide(Json& value) {
    if (isShowKeyGuide(value)) {
        // The whole object is replaced, with any other members it had, by
        // {"type":"whileHeld","effect":{"type":"keyGuide"}}.
        value = Json{{"type", "whileHeld"}, {"effect", {{"type", "keyGuide"}}}};
    } else if (value.is_object() || value.is_array()) {
        for (Json& child : value) {
            renameShowKeyGuide(child);
        }
    }
}

} // namespace

std::expected<std::string, ConfigurationStoreError> ConfigurationMigration::migrate(std::string_view bytes,
                                                                                    std::int64_t version) {
    if (version > lastMigratedVersion) {
        return std::string(bytes);
    }
    auto document = parseJson(bytes);
    if (!document || !document->is_object()) {
        return std::unexpected(
            ConfigurationStoreError::invalid("O arquivo de configuração não é um objeto JSON."));
    }
    // Version 1 runs steps 1 to 8, of which the first alone rewrites content; version 7 runs 7 and
    // 8. Both end at 9. decodeReport refuses versions below 1 beforehand.
    for (std::int64_t step = version; step <= lastMigratedVersion; ++step) {
        if (step == 1) {
            renameShowKeyGuide(*document);
        }
        (*document)["schemaVersion"] = step + 1;
    }
    auto migrated = writeJsonCompact(*document);
    if (!migrated) {
        return std::unexpected(ConfigurationStoreError::invalid(
            "Não consegui migrar o arquivo de configuração: " + migrated.error().message));
    }
    return std::move(*migrated);
}

} // namespace kestrune
