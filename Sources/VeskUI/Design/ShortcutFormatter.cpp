/*
 * Turns key codes and modifiers into the text a shortcut is shown by. label puts the result of
 * symbols before that of keyName, once recordedModifiers has taken fn off the keys that drop it.
 * Key names come from two tables: namedKeys wins over the typed character, while layoutKeys serves
 * only when there is no printable one.
 */
#include "VeskUI/Design/ShortcutFormatter.hpp"

#include "Platform/Text.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace kestrune::ShortcutFormatter {

namespace {

struct KeyName {
    std::uint16_t keyCode;
    std::string_view name;
};

constexpr KeyName namedKeys[] = {
    {36, "↩"},      {48, "⇥"},    {49, "Espaço"}, {51, "⌫"},    {53, "⎋"},    {71, "⌧"},    {76, "⌤"},
    {114, "Ajuda"}, {115, "↖"},   {116, "⇞"},     {117, "⌦"},   {119, "↘"},   {121, "⇟"},   {123, "←"},
    {124, "→"},     {125, "↓"},   {126, "↑"},     {122, "F1"},  {120, "F2"},  {99, "F3"},   {118, "F4"},
    {96, "F5"},     {97, "F6"},   {98, "F7"},     {100, "F8"},  {101, "F9"},  {109, "F10"}, {103, "F11"},
    {111, "F12"},   {105, "F13"}, {107, "F14"},   {113, "F15"}, {106, "F16"}, {64, "F17"},  {79, "F18"},
    {80, "F19"},    {90, "F20"},
};

// The character keys, named by what they print on a US keyboard.
constexpr KeyName layoutKeys[] = {
    {0, "A"},   {1, "S"},  {2, "D"},  {3, "F"},  {4, "H"},  {5, "G"},  {6, "Z"},  {7, "X"},
    {8, "C"},   {9, "V"},  {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {16, "Y"},
    {17, "T"},  {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {22, "6"}, {23, "5"}, {24, "="},
    {25, "9"},  {26, "7"}, {27, "-"}, {28, "8"}, {29, "0"}, {30, "]"}, {31, "O"}, {32, "U"},
    {33, "["},  {34, "I"}, {35, "P"}, {37, "L"}, {38, "J"}, {39, "'"}, {40, "K"}, {41, ";"},
    {42, "\\"}, {43, ","}, {44, "/"}, {45, "N"}, {46, "M"}, {47, "."}, {50, "`"},
};
// An edit that adds or removes a table entry has to change these counts too, or the build fails.
static_assert(std::size(namedKeys) == 37 && std::size(layoutKeys) == 47);

// The entries of namedKeys that keep fn. A key newly added to namedKeys drops fn unless its code
// is listed here as well.
constexpr std::array<std::uint16_t, 5> plainNamedKeys = {36, 48, 49, 51, 53};
constexpr std::uint16_t spaceKey = 49;
constexpr std::uint16_t helpKey = 114;

std::optional<std::string_view> nameIn(std::span<const KeyName> table, std::uint16_t keyCode) {
    const auto found = std::ranges::find(table, keyCode, &KeyName::keyCode);
    return found == table.end() ? std::nullopt : std::optional(found->name);
}

// One control character, below 32 or equal to 127, is enough to refuse the whole string.
bool isPrintable(std::string_view character) {
    return !character.empty() && std::ranges::none_of(text::codePoints(character), [](char32_t scalar) {
        return scalar < 32 || scalar == 127;
    });
}

} // namespace

std::string symbols(Modifiers modifiers) {
    std::string text;
    // The order of this list is the order of the symbols in the text.
    for (const auto& [modifier, symbol] : {std::pair{Modifiers::function(), "fn "},
                                           {Modifiers::control(), "⌃"},
                                           {Modifiers::option(), "⌥"},
                                           {Modifiers::shift(), "⇧"},
                                           {Modifiers::command(), "⌘"}}) {
        if (modifiers.contains(modifier)) {
            text += symbol;
        }
    }
    return text;
}

std::string keyName(std::uint16_t keyCode, std::optional<std::string_view> baseCharacter) {
    if (keyCode == helpKey || keyCode == spaceKey) {
        // These two names are words and go through translation; the table's others are symbols or
        // F-numbers. The dereference relies on both codes being in namedKeys.
        return L10n::tr(*nameIn(namedKeys, keyCode));
    }
    if (const auto named = nameIn(namedKeys, keyCode)) {
        return std::string(*named);
    }
    // The typed character comes before the US name: on a French keyboard code 0 types q, and the
    // key shows as Q, not A.
    if (baseCharacter) {
        const std::string character = text::trimmed(*baseCharacter);
        if (isPrintable(character)) {
            return text::upperCased(character);
        }
    }
    if (const auto layout = nameIn(layoutKeys, keyCode)) {
        return std::string(*layout);
    }
    return L10n::tr("Tecla %d", keyCode);
}

bool dropsFunction(std::uint16_t keyCode) {
    // F5 (96) is named and not in the plain list, so it drops fn; Return (36) is in both and keeps
    // it; C (8) is not in namedKeys and keeps it too.
    return nameIn(namedKeys, keyCode) && std::ranges::find(plainNamedKeys, keyCode) == plainNamedKeys.end();
}

Modifiers recordedModifiers(std::uint16_t keyCode, Modifiers modifiers) {
    return dropsFunction(keyCode) ? modifiers.subtracting(Modifiers::function()) : modifiers;
}

std::string label(const KeyCombo& combo) {
    if (!combo.label.empty()) {
        return combo.label;
    }
    // Code 123 with fn and command gives ⌘←. No base character is passed here, so character keys
    // get their US names.
    return symbols(recordedModifiers(combo.keyCode, combo.modifiers)) + keyName(combo.keyCode);
}

} // namespace kestrune::ShortcutFormatter
