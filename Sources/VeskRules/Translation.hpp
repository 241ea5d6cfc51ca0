#pragma once

// The English and Spanish forms of one Portuguese source text, and the static tables that hold
// them. Every area keeps its texts in one table of rows; `L10n` merges the tables.

#include <span>
#include <string_view>

namespace kestrune {

struct Translation {
    std::string_view en;
    std::string_view es;

    bool operator==(const Translation&) const = default;
};

struct TranslationEntry {
    std::string_view source; // the Portuguese text, which is also the key
    Translation translation;
};

// A table is a static array of rows, written as data:
//     constexpr TranslationEntry rows[] = {{"Brilho", {"Brightness", "Brillo"}}, …};
using TranslationTable = std::span<const TranslationEntry>;

} // namespace kestrune
