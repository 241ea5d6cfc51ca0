/*
 * Converts between written key combinations and key codes in both directions. Reading trims the
 * text, collects leading modifier symbols, resolves what remains to one key code and then builds a
 * fresh label, so different spellings of a combination end in the same text. Writing puts the
 * modifier prefix before the key's name, and a separate function strips that prefix again from a
 * label. The tables are constant and shared by both directions, and compile-time checks guard the
 * ones searched by code.
 */
#include "VeskRules/Catalog/ShortcutNotation.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskRules/L10n.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace kestrune::ShortcutNotation {

namespace {

struct ModifierSymbol {
    std::string_view symbol;
    Modifiers modifier;
};

// Also the order in which labels write them.
constexpr ModifierSymbol modifierSymbols[] = {
    {"⌃", Modifiers::control()},
    {"⌥", Modifiers::option()},
    {"⇧", Modifiers::shift()},
    {"⌘", Modifiers::command()},
};

// The trailing space is part of the prefix. Reading a combination does not accept this prefix, so
// "fn ⌘K" names no key there, whereas keyPart strips it.
constexpr std::string_view functionPrefix = "fn ";

struct KeyName {
    std::string_view name;
    std::uint16_t keyCode;
};

// Written names, matched against the upper-cased text.
constexpr KeyName namedKeys[] = {
    {"↩", 36},   {"RETURN", 36},    {"ENTER", 36}, {"⇥", 48},    {"TAB", 48},  {"SPACE", 49}, {"␣", 49},
    {"⌫", 51},   {"BACKSPACE", 51}, {"⎋", 53},     {"ESC", 53},  {"⌦", 117},   {"DEL", 117},  {"←", 123},
    {"→", 124},  {"↓", 125},        {"↑", 126},    {"⇞", 116},   {"⇟", 121},   {"↖", 115},    {"↘", 119},
    {"F1", 122}, {"F2", 120},       {"F3", 99},    {"F4", 118},  {"F5", 96},   {"F6", 97},    {"F7", 98},
    {"F8", 100}, {"F9", 101},       {"F10", 109},  {"F11", 103}, {"F12", 111},
};

// One character each, matched against the lower-cased text; labels upper-case them.
constexpr KeyName characterKeys[] = {
    {"a", 0},   {"s", 1},  {"d", 2},  {"f", 3},  {"h", 4},  {"g", 5},  {"z", 6},  {"x", 7},
    {"c", 8},   {"v", 9},  {"b", 11}, {"q", 12}, {"w", 13}, {"e", 14}, {"r", 15}, {"y", 16},
    {"t", 17},  {"1", 18}, {"2", 19}, {"3", 20}, {"4", 21}, {"6", 22}, {"5", 23}, {"=", 24},
    {"9", 25},  {"7", 26}, {"-", 27}, {"8", 28}, {"0", 29}, {"]", 30}, {"o", 31}, {"u", 32},
    {"[", 33},  {"i", 34}, {"p", 35}, {"l", 37}, {"j", 38}, {"'", 39}, {"k", 40}, {";", 41},
    {"\\", 42}, {",", 43}, {"/", 44}, {"n", 45}, {"m", 46}, {".", 47}, {"`", 50},
};

// The one name written for each code, searched by code; namedKeys has several spellings per code
// and is searched by name. Space is absent because its name is translated.
constexpr KeyName displayNames[] = {
    {"↩", 36},   {"⇥", 48},    {"⌫", 51},    {"⎋", 53},    {"⌦", 117}, {"⇞", 116}, {"⇟", 121},
    {"↖", 115},  {"↘", 119},   {"←", 123},   {"→", 124},   {"↓", 125}, {"↑", 126}, {"F1", 122},
    {"F2", 120}, {"F3", 99},   {"F4", 118},  {"F5", 96},   {"F6", 97}, {"F7", 98}, {"F8", 100},
    {"F9", 101}, {"F10", 109}, {"F11", 103}, {"F12", 111},
};

// Return, Tab, Space, Delete and Escape are typed without fn, so a label keeps fn for them.
constexpr std::uint16_t plainNamedKeys[] = {36, 48, 49, 51, 53};

// A search by code stops at the first match, so a second row with the same code would never be
// shown. Comparing all pairs is cheap enough here because it happens at compile time.
constexpr bool codesAreDistinct(std::span<const KeyName> table) {
    for (std::size_t index = 0; index < table.size(); ++index) {
        for (std::size_t other = index + 1; other < table.size(); ++other) {
            if (table[index].keyCode == table[other].keyCode) {
                return false;
            }
        }
    }
    return true;
}
static_assert(std::size(namedKeys) == 33 && std::size(characterKeys) == 47 && std::size(displayNames) == 25);
// namedKeys is left out on purpose: it repeats codes, as with "↩", "RETURN" and "ENTER" for 36.
static_assert(codesAreDistinct(characterKeys) && codesAreDistinct(displayNames));

constexpr std::uint16_t spaceKeyCode = 49;
constexpr std::string_view spaceName = "Espaço";

std::optional<std::uint16_t> codeNamed(std::span<const KeyName> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &KeyName::name);
    return found == table.end() ? std::nullopt : std::optional(found->keyCode);
}

std::optional<std::string_view> nameOf(std::span<const KeyName> table, std::uint16_t keyCode) {
    const auto found = std::ranges::find(table, keyCode, &KeyName::keyCode);
    return found == table.end() ? std::nullopt : std::optional(found->name);
}

// Spaces of every width and tabs, but not line breaks.
bool isHorizontalBlank(char32_t codePoint) {
    return codePoint == U'\t' || text::generalCategory(codePoint) == text::GeneralCategory::spaceSeparator;
}

// Walks the code points and records the byte range from the first non-blank one to the end of the
// last. For " ⌘K " that is bytes 1 to 5, since "⌘" takes three. Blank text leaves both ends at 0
// and gives an empty view. The result points into the input, so it lives only as long as that text
// does.
std::string_view trimmedHorizontally(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = 0;
    bool seenContent = false;
    for (auto it = text::codePoints(text).begin(); it != std::default_sentinel; ++it) {
        if (isHorizontalBlank(*it)) {
            continue;
        }
        if (!seenContent) {
            start = it.offset();
            seenContent = true;
        }
        end = it.endOffset();
    }
    return text.substr(start, end - start);
}

std::optional<std::uint16_t> keyCodeNamed(std::string_view rest, std::size_t characterCount) {
    if (rest.empty()) {
        return std::nullopt;
    }
    // Full names are tried first, in upper case, so "f5" finds "F5" (96). A lone "f" is no such
    // name and goes on to the character table, which holds lower-case letters (3).
    if (const auto named = codeNamed(namedKeys, text::upperCased(rest))) {
        return named;
    }
    if (characterCount == 1) {
        return codeNamed(characterKeys, text::lowerCased(rest));
    }
    return std::nullopt;
}

// Changing single bytes is enough because the names in characterKeys are all ASCII.
std::string upperCasedAscii(std::string_view character) {
    std::string result(character);
    std::ranges::transform(result, result.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return result;
}

} // namespace

std::optional<KeyCombo> combo(std::string_view written) {
    if (!text::isValidUtf8(written)) {
        return std::nullopt;
    }
    const std::string_view trimmed = trimmedHorizontally(written);
    // Splitting into user-perceived characters means a modifier symbol counts only when it stands
    // alone as a whole character.
    const std::vector<std::string_view> characters = text::graphemes(trimmed);

    Modifiers modifiers;
    std::size_t keyStart = 0;
    // Stops at the first character that is not a modifier symbol. Blanks are not skipped here, so
    // "⌘ K" leaves " K", two characters that name no key.
    for (; keyStart < characters.size(); ++keyStart) {
        const auto symbol = std::ranges::find(modifierSymbols, characters[keyStart], &ModifierSymbol::symbol);
        if (symbol == std::end(modifierSymbols)) {
            break;
        }
        modifiers.formUnion(symbol->modifier);
    }
    // Byte offset of the key, found by pointer distance, which relies on the characters being
    // views into `trimmed`. When the text holds only modifier symbols there is no character to
    // point at, so the offset is the end and the rest is empty, which names no key.
    const std::size_t restOffset =
        keyStart < characters.size() ? static_cast<std::size_t>(characters[keyStart].data() - trimmed.data())
                                     : trimmed.size();
    const auto keyCode = keyCodeNamed(trimmed.substr(restOffset), characters.size() - keyStart);
    if (!keyCode) {
        return std::nullopt;
    }
    // The label is rebuilt instead of copied from the input: "⌘⇧k" gives code 40 and the label
    // "⇧⌘K".
    return KeyCombo{*keyCode, modifiers, label(*keyCode, modifiers)};
}

std::string label(std::uint16_t keyCode, Modifiers modifiers) {
    // Code 123 with fn and Command gives "⌘←", while code 51 with fn gives "fn ⌫". Space and
    // character keys are not in displayNames, so they keep fn as well. The set is a copy, so the
    // caller's modifiers do not change.
    if (nameOf(displayNames, keyCode) &&
        std::ranges::find(plainNamedKeys, keyCode) == std::end(plainNamedKeys)) {
        modifiers.subtract(Modifiers::function());
    }
    return symbols(modifiers) + keyName(keyCode);
}

std::string symbols(Modifiers modifiers) {
    std::string result;
    if (modifiers.contains(Modifiers::function())) {
        result.append(functionPrefix);
    }
    for (const ModifierSymbol& symbol : modifierSymbols) {
        if (modifiers.contains(symbol.modifier)) {
            result.append(symbol.symbol);
        }
    }
    return result;
}

std::string keyName(std::uint16_t keyCode) {
    if (keyCode == spaceKeyCode) {
        return L10n::tr(spaceName);
    }
    if (const auto displayName = nameOf(displayNames, keyCode)) {
        return std::string(*displayName);
    }
    if (const auto character = nameOf(characterKeys, keyCode)) {
        return upperCasedAscii(*character);
    }
    // Reached for a code in neither table: 200 becomes "#200".
    return "#" + std::to_string(keyCode);
}

std::string_view keyPart(std::string_view label) {
    // Trimming first lets the fn prefix be recognised after leading blanks.
    std::string_view rest = trimmedHorizontally(label);
    if (rest.starts_with(functionPrefix)) {
        rest.remove_prefix(functionPrefix.size());
    }
    // Repeats until a whole pass removes nothing, because one pass tests the symbols in table
    // order only. For "⌘⌥K" the first pass removes "⌘", the second "⌥", and the third ends the
    // loop with "K".
    for (bool found = true; found;) {
        found = false;
        for (const ModifierSymbol& symbol : modifierSymbols) {
            if (rest.starts_with(symbol.symbol)) {
                rest.remove_prefix(symbol.symbol.size());
                found = true;
            }
        }
    }
    // Drops blanks left between the modifiers and the key. The view returned points into the
    // label.
    return trimmedHorizontally(rest);
}

} // namespace kestrune::ShortcutNotation
