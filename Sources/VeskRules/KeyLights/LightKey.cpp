/*
 * Derives the facts about a board key from the enum's order and its case names, with small tables
 * for the exceptions. Row lengths cut the ordered key list into rows and positions. The case name
 * gives the cap text unless a legend table overrides it, and the same name links a key to its
 * bindable control. Display names start from LightKeyStrings, fall back on the legend and then go
 * through translation.
 */
#include "VeskRules/KeyLights/LightKey.hpp"

#include "VeskRules/KeyLights/LightKeyStrings.hpp"
#include "VeskRules/L10n.hpp"

#include <string>

namespace kestrune {

namespace {

// The sum is 80, one for each case of LightKey; a change to one length moves the start of the rows
// after it.
constexpr std::array<std::size_t, lightKeyRowCount> rowLengths = {13, 15, 15, 14, 14, 9};

struct KeyText {
    LightKey key;
    std::string_view text;
};

// The empty text of the space bar is a real entry: without it the cap would read "SPACE".
constexpr KeyText specialLegends[] = {
    {LightKey::esc, "Esc"},
    {LightKey::grave, "`"},
    {LightKey::minus, "-"},
    {LightKey::equal, "="},
    {LightKey::backspace, "Backspace"},
    {LightKey::tab, "Tab"},
    {LightKey::leftBracket, "["},
    {LightKey::rightBracket, "]"},
    {LightKey::backslash, "\\"},
    {LightKey::capsLock, "Caps"},
    {LightKey::semicolon, ";"},
    {LightKey::quote, "'"},
    {LightKey::enter, "Enter"},
    {LightKey::leftShift, "Shift"},
    {LightKey::comma, ","},
    {LightKey::period, "."},
    {LightKey::slash, "/"},
    {LightKey::rightShift, "Shift"},
    {LightKey::upArrow, "↑"},
    {LightKey::leftControl, "Ctrl"},
    {LightKey::leftWin, "Win"},
    {LightKey::leftAlt, "Alt"},
    {LightKey::space, ""},
    {LightKey::fn, "Fn"},
    {LightKey::rightControl, "Ctrl"},
    {LightKey::leftArrow, "←"},
    {LightKey::downArrow, "↓"},
    {LightKey::rightArrow, "→"},
};

// Control keys whose cap is abbreviated; the function keys show their name in capitals.
constexpr KeyText controlLegends[] = {
    {LightKey::forwardDelete, "Del"},
    {LightKey::pageUp, "PgUp"},
    {LightKey::pageDown, "PgDn"},
    {LightKey::end, "End"},
};

// The optional keeps a found but empty text, as for the space bar, apart from a key with no row.
std::optional<std::string_view> lookUp(std::span<const KeyText> rows, LightKey key) {
    for (const KeyText& row : rows) {
        if (row.key == key) {
            return row.text;
        }
    }
    return std::nullopt;
}

std::string upperCased(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// Tries the tables first, then the name: digit1 loses its prefix and gives "1", while q gives "Q"
// and f1 gives "F1".
std::string makeLegend(LightKey key) {
    if (const auto special = lookUp(specialLegends, key)) {
        return std::string(*special);
    }
    if (keyControl(key)) {
        if (const auto abbreviated = lookUp(controlLegends, key)) {
            return std::string(*abbreviated);
        }
    }
    constexpr std::string_view digitPrefix = "digit";
    const std::string_view raw = rawValue(key);
    if (raw.starts_with(digitPrefix)) {
        return std::string(raw.substr(digitPrefix.size()));
    }
    return upperCased(raw);
}

// Built once on the first call and then kept, so the views that legend returns stay valid.
const std::array<std::string, enumCount<LightKey>>& legends() {
    static const auto table = [] {
        std::array<std::string, enumCount<LightKey>> all;
        for (LightKey key : allCases<LightKey>()) {
            all[static_cast<std::size_t>(key)] = makeLegend(key);
        }
        return all;
    }();
    return table;
}

// Walks the rows with one running index, so it relies on enum values counting from 0 in layout
// order. forwardDelete has value 27: the first row takes 13, which leaves place 14 of row 1.
constexpr std::array<LightKeyPosition, enumCount<LightKey>> positions = [] {
    std::array<LightKeyPosition, enumCount<LightKey>> all{};
    std::size_t next = 0;
    for (std::size_t row = 0; row < rowLengths.size(); ++row) {
        for (std::size_t index = 0; index < rowLengths[row]; ++index) {
            all[next++] = {static_cast<int>(row), static_cast<int>(index)};
        }
    }
    return all;
}();

} // namespace

// allCases is the layout order, so each row is the next run of keys.
const LightKeyRows& lightKeyLayoutRows() {
    static const LightKeyRows rows = [] {
        // With a larger sum, first would reach past the keys left; with a smaller one, the last
        // keys would belong to no row.
        static_assert(rowLengths[0] + rowLengths[1] + rowLengths[2] + rowLengths[3] + rowLengths[4] +
                          rowLengths[5] ==
                      enumCount<LightKey>);
        LightKeyRows all;
        std::span<const LightKey> rest = allCases<LightKey>();
        for (std::size_t row = 0; row < rowLengths.size(); ++row) {
            all[row] = rest.first(rowLengths[row]);
            rest = rest.subspan(rowLengths[row]);
        }
        return all;
    }();
    return rows;
}

LightKeyPosition position(LightKey key) {
    return positions[static_cast<std::size_t>(key)];
}

std::string_view legend(LightKey key) {
    return legends()[static_cast<std::size_t>(key)];
}

// The space bar needs its own row in LightKeyStrings, since its legend is empty.
std::string_view displayNameSource(LightKey key) {
    return LightKeyStrings::source(key).value_or(legend(key));
}

std::string displayName(LightKey key) {
    return L10n::tr(displayNameSource(key));
}

std::string displayName(LightKey key, AppLanguage setting, std::span<const std::string> preferredLanguages) {
    return L10n::translate(displayNameSource(key), resolved(setting, preferredLanguages),
                           LightKeyStrings::table());
}

// Matches on the case name, not on the enum value, so a control and its key must be spelled alike
// in both enums.
std::optional<KeyControl> keyControl(LightKey key) {
    for (KeyControl control : boardKeys()) {
        if (rawValue(control) == rawValue(key)) {
            return control;
        }
    }
    return std::nullopt;
}

std::optional<LightKey> lightKey(KeyControl control) {
    if (control == KeyControl::knobPress) {
        return std::nullopt;
    }
    return fromRaw<LightKey>(rawValue(control));
}

} // namespace kestrune
