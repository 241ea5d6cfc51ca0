#pragma once

#include "Platform/Json/Json.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <array>
#include <string>
#include <string_view>

namespace kestrune {

class JsonReader;

// The category of a preset, in the order the gallery and the editor offer them.
KESTRUNE_ENUM(PresetCategory, work, meetings, development, design, games, media, writing, business,
              communication, system, lights, numbers, other);

// The Portuguese title, also its translation key ("Trabalho").
std::string_view sourceTitle(PresetCategory category);
// The title in the language in force.
std::string title(PresetCategory category);
// The symbol image name ("briefcase").
std::string_view symbolName(PresetCategory category);

// Every category but `other`, in declaration order.
const std::array<PresetCategory, 12>& browsableCategories();

Json encode(PresetCategory category);
// A text that names no category reads as `other`; a value that is not a text fails.
PresetCategory decodePresetCategory(const JsonReader& reader);

} // namespace kestrune
