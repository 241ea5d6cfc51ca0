/*
 * Holds a constant table of effects and converts its rows to `LightEffectInfo`, either the whole
 * table or the one row with a given number. Both paths share one conversion, which translates the
 * name on each call, so a result kept across a language change still has the old name.
 */
#include "VeskUI/Lights/LightEffectCatalog.hpp"

#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>

namespace kestrune::LightEffectCatalog {

namespace {

struct Entry {
    int id;
    const char* name;
    const char* symbolName;
    bool hasSpeed;
    bool hasColor;
    bool isEditable;
    bool needsKeyColors;
};

// Ids are not positions: `perKeyID` is 21 but sits at index 19. A row beyond the 20 declared fails
// to compile, while a missing one would leave a zeroed entry with id 0 and a null name.
constexpr std::array<Entry, 20> entries{{
    {0, "Apagado", "lightbulb.slash", false, false, true, false},
    {1, "Fixo", "lightbulb.fill", false, true, true, false},
    {2, "Respiração", "lungs.fill", true, true, true, false},
    {3, "Arco-íris", "rainbow", true, false, true, false},
    {4, "Clarão", "bolt.fill", true, true, true, false},
    {5, "Gotas de chuva", "drop.fill", true, true, true, false},
    {6, "Onda", "water.waves", true, true, true, false},
    {7, "Ondulações", "dot.radiowaves.left.and.right", true, true, true, false},
    {8, "Estrelas", "star.fill", true, true, true, false},
    {9, "Sombra que some", "circle.lefthalf.filled", true, true, true, false},
    {10, "Cobrinha", "scribble.variable", true, true, true, false},
    {11, "Fluxo neon", "wind", true, true, true, false},
    {12, "Reativo", "hand.tap.fill", true, true, true, false},
    {13, "Onda senoidal", "waveform", true, true, true, false},
    {14, "Varredura", "scope", true, true, true, false},
    {15, "Cata-vento", "fanblades.fill", true, false, true, false},
    {16, "Cachoeira", "cloud.rain.fill", true, false, true, false},
    {17, "Florescer", "camera.macro", true, false, true, false},
    {18, "Tempestade", "tornado", true, true, true, false},
    {perKeyID, "Por tecla", "keyboard", false, false, false, true},
}};

LightEffectInfo info(const Entry& entry) {
    // Values are matched by position, so the order must follow the fields of `LightEffectInfo`;
    // two swapped flags would still compile.
    return {entry.id,       L10n::tr(entry.name), entry.symbolName,    entry.hasSpeed,
            entry.hasColor, entry.isEditable,     entry.needsKeyColors};
}

} // namespace

std::vector<LightEffectInfo> builtin() {
    std::vector<LightEffectInfo> effects;
    effects.reserve(entries.size());
    for (const Entry& entry : entries) {
        effects.push_back(info(entry));
    }
    return effects;
}

std::optional<LightEffectInfo> effect(int id) {
    // Searches by id instead of indexing: 21 finds the last row, while 19, 20 or a negative number
    // reaches the end and gives none.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return info(*found);
}

} // namespace kestrune::LightEffectCatalog
