/*
 * Holds the effect and colour tables as compile-time data with Portuguese names and turns rows
 * into records on request. Translation happens in that conversion, so records already handed out
 * keep the language they were made in. `builtin` and `effect` read the table, while `offered`
 * filters a list its caller supplies.
 */
#include "VeskUI/Services/LightEffectCatalog.hpp"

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

// Identifiers are not positions: they run from 0 to 18 and then jump to `perKeyID`, so index 19
// holds effect 21. Keep the array size equal to the number of rows, since a larger size would add
// zeroed rows with null names.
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

// "Branco" is translated by the key colours' table.
constexpr std::array<const char*, 8> colorNames{"Vermelho", "Verde", "Azul",   "Amarelo",
                                                "Magenta",  "Ciano", "Branco", "Aleatória"};

// The values are matched to `LightEffectInfo` by position, so their order must follow its field
// order.
LightEffectInfo info(const Entry& entry) {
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
    // Searches by identifier because of the gap in the numbering: 21 finds the last row, while 19
    // finds none and gives no value.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return info(*found);
}

std::vector<LightEffectInfo> offered(const std::vector<LightEffectInfo>& effects,
                                     std::optional<int> current) {
    std::vector<LightEffectInfo> kept;
    for (const LightEffectInfo& effect : effects) {
        // An empty `current` equals no identifier, so 9, 14 and 18 are all dropped. With `current`
        // 9, effect 9 stays and only 14 and 18 go, leaving 18 of the 20 built-in effects.
        if (std::ranges::find(unconfirmedIDs, effect.id) == unconfirmedIDs.end() || current == effect.id) {
            kept.push_back(effect);
        }
    }
    return kept;
}

} // namespace kestrune::LightEffectCatalog

namespace kestrune {

std::vector<LightColorInfo> LightColorInfo::all() {
    std::vector<LightColorInfo> colors;
    colors.reserve(LightEffectCatalog::colorNames.size());
    for (std::size_t id = 0; id < LightEffectCatalog::colorNames.size(); ++id) {
        // The position becomes the colour code, so reordering `colorNames` would change which
        // colour a name selects; "Aleatória" must stay at 7 to match `randomID`.
        colors.push_back({static_cast<int>(id), L10n::tr(LightEffectCatalog::colorNames[id])});
    }
    return colors;
}

} // namespace kestrune
