/*
 * Gives each category its title, symbol and JSON text. Title and symbol come from one table
 * indexed by the enum's numeric value, while JSON uses the raw value, so rewording a title leaves
 * stored presets readable.
 */
#include "VeskRules/Presets/PresetCategory.hpp"

#include "Platform/Json/JsonReader.hpp"
#include "VeskRules/L10n.hpp"

#include <nlohmann/json.hpp>

namespace kestrune {

namespace {

struct CategoryRow {
    std::string_view title;
    std::string_view symbol;
};

// In the order of PresetCategory.
constexpr CategoryRow presetCategoryRows[] = {
    {"Trabalho", "briefcase"},
    {"Reuniões", "video"},
    {"Desenvolvimento", "chevron.left.forwardslash.chevron.right"},
    {"Design e criação", "paintbrush.pointed"},
    {"Games", "gamecontroller"},
    {"Mídia", "play.circle"},
    {"Escrita e estudo", "pencil.and.outline"},
    {"Startups e negócios", "chart.line.uptrend.xyaxis"},
    {"Comunicação", "bubble.left.and.bubble.right"},
    {"Sistema e navegação", "macwindow"},
    {"Luzes e estilos", "lightbulb"},
    {"Calculadora e números", "plusminus"},
    {"Outros", "square.grid.2x2"},
};
// Stops the build on a missing or extra row, but two swapped rows would still compile and trade
// their titles and symbols.
static_assert(std::size(presetCategoryRows) == enumCount<PresetCategory>);

const CategoryRow& row(PresetCategory category) {
    return presetCategoryRows[static_cast<std::size_t>(category)];
}

} // namespace

std::string_view sourceTitle(PresetCategory category) {
    return row(category).title;
}

std::string title(PresetCategory category) {
    return L10n::tr(sourceTitle(category));
}

std::string_view symbolName(PresetCategory category) {
    return row(category).symbol;
}

// Takes the first 12 categories, which leaves out `other` because it is declared last. A category
// added before `other` needs the size 12 raised here and in the header, since the assertion below
// would still hold.
const std::array<PresetCategory, 12>& browsableCategories() {
    static constexpr std::array<PresetCategory, 12> browsable = [] {
        std::array<PresetCategory, 12> all{};
        for (std::size_t index = 0; index < all.size(); ++index) {
            all[index] = allCases<PresetCategory>()[index];
        }
        return all;
    }();
    static_assert(browsable.back() != PresetCategory::other);
    return browsable;
}

Json encode(PresetCategory category) {
    return std::string(rawValue(category));
}

PresetCategory decodePresetCategory(const JsonReader& reader) {
    // The unknown text is not kept: encoding the result writes the raw value of `other`.
    return fromRaw<PresetCategory>(reader.string()).value_or(PresetCategory::other);
}

} // namespace kestrune
