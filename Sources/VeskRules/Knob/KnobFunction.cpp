/*
 * Builds knob functions with default parameters, reads the parameter back, and supplies titles,
 * symbols and a hash. Titles and symbols come from a constant table indexed by kind, so they
 * ignore the parameter. The parameter accessors look at what the variant holds, and the hash uses
 * them to mix in whichever parameter is there.
 */
#include "VeskRules/Knob/KnobFunction.hpp"

#include "VeskRules/Hashing.hpp"
#include "VeskRules/L10n.hpp"

#include <array>

namespace kestrune {

namespace {

struct KnobFunctionRow {
    std::string_view sourceTitle;
    std::string_view symbolName;
};

// One row per kind, in declaration order.
constexpr std::array<KnobFunctionRow, enumCount<KnobFunctionKind>> knobFunctionRows = {{
    {"Volume", "speaker.wave.2"},
    {"Brilho", "sun.max"},
    {"Scroll vertical", "arrow.up.and.down"},
    {"Scroll horizontal", "arrow.left.and.right"},
    {"Zoom", "plus.magnifyingglass"},
    {"Desfazer/Refazer", "arrow.uturn.backward"},
    {"Trocar de aba", "square.on.square"},
    {"Brilho das luzes", "light.max"},
    {"Áreas de trabalho", "rectangle.split.3x1"},
    {"Janelas do app", "macwindow.on.rectangle"},
    {"Cursor de texto", "character.cursor.ibeam"},
    {"Selecionar texto", "highlighter"},
    {"Voltar/avançar", "arrow.backward.circle"},
    {"Faixa de mídia", "music.note"},
    {"Lista", "list.bullet"},
    {"Quadro a quadro", "forward.frame"},
    {"Pincel", "paintbrush"},
    {"Página", "doc.text"},
    {"Par de atalhos", "keyboard"},
}};

// The kind's number is the index, so a new kind needs its row at the same position as in the enum.
const KnobFunctionRow& row(KnobFunctionKind kind) {
    return knobFunctionRows[static_cast<std::size_t>(kind)];
}

} // namespace

// A kind that takes a parameter needs its own case here; the default would leave it without one,
// and its accessor would return nothing.
KnobFunction KnobFunction::of(KnobFunctionKind kind) {
    switch (kind) {
    case KnobFunctionKind::switchTabs:
        return switchTabs(TabSwitchStyle::brackets);
    case KnobFunctionKind::textCursor:
    case KnobFunctionKind::selectText:
        return {kind, TextUnit::character};
    case KnobFunctionKind::customPair:
        return {kind, KnobKeyPair{}};
    default:
        return {kind, std::monostate{}};
    }
}

std::optional<TabSwitchStyle> KnobFunction::tabSwitchStyle() const {
    if (const auto* style = std::get_if<TabSwitchStyle>(&parameter_)) {
        return *style;
    }
    return std::nullopt;
}

// Text cursor and text selection both yield a unit, so only `kind()` tells the two apart.
std::optional<TextUnit> KnobFunction::textUnit() const {
    if (const auto* unit = std::get_if<TextUnit>(&parameter_)) {
        return *unit;
    }
    return std::nullopt;
}

std::string_view KnobFunction::sourceTitle() const {
    return row(kind_).sourceTitle;
}

std::string KnobFunction::title() const {
    return L10n::tr(sourceTitle());
}

std::string_view KnobFunction::symbolName() const {
    return row(kind_).symbolName;
}

} // namespace kestrune

std::size_t
std::hash<kestrune::KnobFunction>::operator()(const kestrune::KnobFunction& function) const noexcept {
    // Starting from the kind keeps text cursor and text selection with the same unit from hashing
    // the same input. A function without a parameter hashes to its kind's number alone.
    std::size_t seed = static_cast<std::size_t>(function.kind());
    if (const auto style = function.tabSwitchStyle()) {
        kestrune::hashCombine(seed, std::hash<std::string_view>{}(kestrune::rawValue(*style)));
    } else if (const auto unit = function.textUnit()) {
        kestrune::hashCombine(seed, std::hash<std::string_view>{}(kestrune::rawValue(*unit)));
    } else if (const auto* pair = function.keyPair()) {
        kestrune::hashCombine(seed, std::hash<kestrune::KeyCombo>{}(pair->counterClockwise));
        kestrune::hashCombine(seed, std::hash<kestrune::KeyCombo>{}(pair->clockwise));
    }
    return seed;
}
