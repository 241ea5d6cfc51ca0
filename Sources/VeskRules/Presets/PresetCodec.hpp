#pragma once

// The preset file: an envelope {"format": "kestrune.preset", "schemaVersion": 1, "preset": {…}}
// written as pretty-printed UTF-8 JSON with sorted keys. Decoding treats the bytes as hostile: it
// bounds their size and complexity before any typed reading, then checks the envelope, reads the
// preset tolerantly, normalises it and validates it.

#include "VeskRules/Presets/PresetDocument.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct DecodedPreset {
    PresetDocument document; // normalised and valid
    // The sentences for the items that tolerant reading left out, in the order they were noted.
    std::vector<std::string> ignoredItems;

    bool operator==(const DecodedPreset&) const = default;
};

struct PresetCodec {
    static constexpr std::string_view formatName = "kestrune.preset";
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::string_view fileExtension = "veskpreset";

    // The file's bytes for the document as it is (callers normalise first). Fails only when the
    // document cannot be written as JSON (a text that is not UTF-8, a number that is not finite).
    static std::expected<std::string, std::string> encode(const PresetDocument& document);

    // Refuses, in this order: more than 65,536 bytes (`tooLarge`), bytes that are not JSON
    // (`malformed`), more than 2,500 values or nesting deeper than 10 levels (`tooComplex`), an
    // envelope of another format (`wrongFormat`), a newer schema (`newerVersion`) or one of 0 or
    // less (`invalid`), a preset that cannot be read or that the validator refuses (`invalid`).
    static std::expected<DecodedPreset, PresetFileError> decode(std::string_view bytes);

    // Whether bytes of this size and shape would pass the first three checks of `decode`, so that
    // nothing is written that could not be read back.
    static std::expected<void, PresetFileError> checkBounds(std::string_view bytes);
};

} // namespace kestrune
