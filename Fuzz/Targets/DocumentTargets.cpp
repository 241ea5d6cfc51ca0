// The documents that come from other people or other versions: the configuration file (as start-up
// and import read it), preset files, light style files, and the JSON reader under all of them. What
// decodes must write out again and read back as the same value: anything else would change a user's
// settings on the next save.

#include "FuzzTarget.hpp"
#include "Platform/Json/Json.hpp"
#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/Configuration/ConfigurationImportCheck.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"

#include <nlohmann/json.hpp>

namespace kestrune::fuzz {

bool fuzzConfiguration(FuzzInput input) {
    const auto decoded = ConfigurationStore::decodeReport(textOf(input));
    if (!decoded) {
        return false;
    }
    // What an import would tell the user; it must not trip over anything the reader let through.
    static_cast<void>(ConfigurationImportCheck::problems(decoded->configuration));
    const auto encoded = ConfigurationStore::encode(decoded->configuration);
    fuzzCheck(encoded.has_value(), "a decoded configuration can be written");
    const auto again = ConfigurationStore::decodeReport(*encoded);
    fuzzCheck(again.has_value(), "a written configuration reads back");
    fuzzCheck(again->configuration == decoded->configuration, "a configuration reads back as it was written");
    fuzzCheck(!again->changesTheFile() && !again->repaired, "a written configuration needs no repair");
    return true;
}

bool fuzzPreset(FuzzInput input) {
    const auto decoded = PresetCodec::decode(textOf(input));
    if (!decoded) {
        return false;
    }
    const auto encoded = PresetCodec::encode(decoded->document);
    fuzzCheck(encoded.has_value(), "a decoded preset can be written");
    const auto again = PresetCodec::decode(*encoded);
    fuzzCheck(again.has_value(), "a written preset reads back");
    fuzzCheck(again->document == decoded->document, "a preset reads back as it was written");
    fuzzCheck(again->ignoredItems.empty(), "a written preset has nothing to leave out");
    return true;
}

bool fuzzLightTheme(FuzzInput input) {
    const auto decoded = LightThemeDocument::decode(textOf(input));
    if (!decoded) {
        return false;
    }
    const auto encoded = decoded->encoded();
    fuzzCheck(encoded.has_value(), "a decoded light style can be written");
    const auto again = LightThemeDocument::decode(*encoded);
    fuzzCheck(again.has_value(), "a written light style reads back");
    fuzzCheck(*again == *decoded, "a light style reads back as it was written");
    return true;
}

bool fuzzJson(FuzzInput input) {
    const auto tree = parseJson(textOf(input));
    if (!tree) {
        return false;
    }
    for (const auto write : {writeJsonCompact, writeJsonPretty}) {
        const auto text = write(*tree);
        if (!text) {
            // Only a number beyond a double's range is refused: it parsed as infinity.
            continue;
        }
        const auto again = parseJson(*text);
        fuzzCheck(again.has_value(), "written JSON parses again");
        fuzzCheck(*again == *tree, "JSON parses again as it was written");
    }
    return true;
}

} // namespace kestrune::fuzz
