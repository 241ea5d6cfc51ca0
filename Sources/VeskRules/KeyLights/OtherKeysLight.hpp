#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <string_view>

namespace kestrune {

class JsonReader;

// What keys without a colour show while per-key colours are written: whatever they showed, or dark.
KESTRUNE_ENUM(OtherKeysLight, keep, off);

Json encode(OtherKeysLight value);

// The setting under `key` of an object, never failing: absent or not a text is `keep` silently; a
// text that names no case is `keep`, with a sentence in the run's issue log.
OtherKeysLight decodeOtherKeysLight(const JsonReader& object, std::string_view key);

} // namespace kestrune
