/*
 * Gives ten keys a full Portuguese name and supplies the English and Spanish forms of those names.
 * A key is looked up in the first table; the text found there is the key of the second, so a name
 * has to be spelled the same in both.
 */
#include "VeskRules/KeyLights/LightKeyStrings.hpp"

namespace kestrune {

namespace {

struct KeyName {
    LightKey key;
    std::string_view source;
};

// For these keys the legend says too little: both Shift keys print "Shift", the arrows print
// symbols and the space bar prints nothing. Keys without a row, such as leftAlt, show their
// legend.
constexpr KeyName sources[] = {
    {LightKey::capsLock, "Caps Lock"},
    {LightKey::leftShift, "Shift esquerdo"},
    {LightKey::rightShift, "Shift direito"},
    {LightKey::leftControl, "Ctrl esquerdo"},
    {LightKey::rightControl, "Ctrl direito"},
    {LightKey::space, "Espaço"},
    {LightKey::leftArrow, "Seta para a esquerda"},
    {LightKey::upArrow, "Seta para cima"},
    {LightKey::downArrow, "Seta para baixo"},
    {LightKey::rightArrow, "Seta para a direita"},
};

// "Caps Lock" reads the same in every language, so it has no row.
constexpr TranslationEntry lightKeyRows[] = {
    {"Shift esquerdo", {"Left Shift", "Shift izquierdo"}},
    {"Shift direito", {"Right Shift", "Shift derecho"}},
    {"Ctrl esquerdo", {"Left Ctrl", "Ctrl izquierdo"}},
    {"Ctrl direito", {"Right Ctrl", "Ctrl derecho"}},
    {"Espaço", {"Space", "Espacio"}},
    {"Seta para a esquerda", {"Left Arrow", "Flecha izquierda"}},
    {"Seta para cima", {"Up Arrow", "Flecha arriba"}},
    {"Seta para baixo", {"Down Arrow", "Flecha abajo"}},
    {"Seta para a direita", {"Right Arrow", "Flecha derecha"}},
};

} // namespace

std::optional<std::string_view> LightKeyStrings::source(LightKey key) {
    for (const KeyName& name : sources) {
        if (name.key == key) {
            return name.source;
        }
    }
    return std::nullopt;
}

TranslationTable LightKeyStrings::table() {
    return lightKeyRows;
}

} // namespace kestrune
