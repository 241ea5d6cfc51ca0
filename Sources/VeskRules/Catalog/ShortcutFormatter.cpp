/*
 * Turns a key code and its modifiers into readable text by trying sources in a fixed order: the
 * named keys, the character the layout printed, the US layout, and last a numbered fallback. The
 * recording functions prepare what a new combination stores, using the symbol notation for its
 * label. Showing that combination later takes the character back out of the label, so a key keeps
 * the name it had on the user's layout.
 */
#include "VeskRules/Catalog/ShortcutFormatter.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <span>

namespace kestrune::ShortcutFormatter {

namespace {

struct KeyName {
    std::uint16_t keyCode;
    std::string_view name;
};

// The keys the desktop names by a word or an arrow, by the keyboard's virtual key code.
constexpr KeyName namedKeys[] = {
    {36, "Enter"},    {48, "Tab"},     {49, "Espaço"}, {51, "Backspace"}, {53, "Esc"},     {76, "Enter"},
    {71, "Num Lock"}, {114, "Insert"}, {115, "Home"},  {116, "PgUp"},     {117, "Delete"}, {119, "End"},
    {121, "PgDn"},    {123, "←"},      {124, "→"},     {125, "↓"},        {126, "↑"},      {122, "F1"},
    {120, "F2"},      {99, "F3"},      {118, "F4"},    {96, "F5"},        {97, "F6"},      {98, "F7"},
    {100, "F8"},      {101, "F9"},     {109, "F10"},   {103, "F11"},      {111, "F12"},    {105, "F13"},
    {107, "F14"},     {113, "F15"},    {106, "F16"},   {64, "F17"},       {79, "F18"},     {80, "F19"},
    {90, "F20"},      {55, "Super"},   {54, "Super"},  {58, "Alt"},       {61, "Alt"},     {59, "Ctrl"},
    {62, "Ctrl"},     {56, "Shift"},   {60, "Shift"},  {57, "Caps Lock"},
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
// Fixes the table sizes, so a row lost or added by accident stops the build.
static_assert(std::size(namedKeys) == 46 && std::size(layoutKeys) == 47);

// The named keys for which fn is kept. The symbol notation holds the same five codes for its
// labels; change both together, or a recorded combination and its label would disagree about fn.
constexpr std::uint16_t plainNamedKeys[] = {36, 48, 49, 51, 53};
constexpr std::uint16_t spaceKey = 49;

std::optional<std::string_view> nameIn(std::span<const KeyName> table, std::uint16_t keyCode) {
    const auto found = std::ranges::find(table, keyCode, &KeyName::keyCode);
    return found == table.end() ? std::nullopt : std::optional(found->name);
}

// One printable character, upper-cased, or none.
std::optional<std::string> printableCharacter(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    // Blank text trims to nothing and so counts zero characters, which gives none. Longer text
    // such as "#200" also gives none, and the caller falls through to its next source.
    const std::string character = text::trimmed(*text);
    const bool printable = text::characterCount(character) == 1 &&
                           std::ranges::none_of(text::codePoints(character),
                                                [](char32_t scalar) { return scalar < 32 || scalar == 127; });
    return printable ? std::optional(text::upperCased(character)) : std::nullopt;
}

} // namespace

std::string modifierNames(Modifiers modifiers) {
    std::string text;
    if (modifiers.contains(Modifiers::command()) || modifiers.contains(Modifiers::control())) {
        text += "Ctrl+";
    }
    if (modifiers.contains(Modifiers::option())) {
        text += "Alt+";
    }
    if (modifiers.contains(Modifiers::shift())) {
        text += "Shift+";
    }
    return text;
}

std::string keyName(std::uint16_t keyCode, std::optional<std::string_view> character) {
    // Space is the one named key whose name is a word to translate, so it goes through L10n before
    // the plain lookup.
    if (keyCode == spaceKey) {
        return L10n::tr(*nameIn(namedKeys, keyCode));
    }
    if (const auto named = nameIn(namedKeys, keyCode)) {
        return std::string(*named);
    }
    // The layout's character comes before the US table: code 12 with "a" shows "A", as on a French
    // keyboard, and only without a character shows "Q".
    if (auto printable = printableCharacter(character)) {
        return std::move(*printable);
    }
    if (const auto layout = nameIn(layoutKeys, keyCode)) {
        return std::string(*layout);
    }
    return L10n::tr("Tecla %d", keyCode);
}

std::string text(const KeyCombo& combo) {
    // For code 40 with Command and Shift and the label "⇧⌘K", the key part is "K" and the result
    // "Ctrl+Shift+K".
    return modifierNames(combo.modifiers) + keyName(combo.keyCode, ShortcutNotation::keyPart(combo.label));
}

Modifiers recordedModifiers(std::uint16_t keyCode, Modifiers modifiers) {
    // An arrow (123) loses fn, Return (36) keeps it, and a character key such as code 0 keeps it
    // too, since it is not a named key.
    const bool reachedWithFunction =
        nameIn(namedKeys, keyCode) && std::ranges::find(plainNamedKeys, keyCode) == std::end(plainNamedKeys);
    return reachedWithFunction ? modifiers.subtracting(Modifiers::function()) : modifiers;
}

std::string recordedLabel(std::uint16_t keyCode, Modifiers modifiers,
                          std::optional<std::string_view> character) {
    const std::optional<std::string> printable =
        nameIn(namedKeys, keyCode) ? std::nullopt : printableCharacter(character);
    // The modifiers are written as given, fn included; dropping fn is the work of
    // recordedModifiers. Code 12 with Command and "a" gives "⌘A".
    return ShortcutNotation::symbols(modifiers) + printable.value_or(ShortcutNotation::keyName(keyCode));
}

} // namespace kestrune::ShortcutFormatter
