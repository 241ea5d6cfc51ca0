#pragma once

// Joins translation tables into one. A source text keeps the entry of the first table that holds
// it, the same rule by which `L10n` merges the registered tables, so a table joined here reads as
// it would if its parts were registered one after the other.

#include "VeskRules/Translation.hpp"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrune {

class TranslationRows {
public:
    TranslationRows& add(TranslationTable table);
    TranslationRows& add(const TranslationEntry& entry);

    // The joined rows; they view the texts of the tables added, which are static.
    const std::vector<TranslationEntry>& rows() const { return rows_; }

private:
    std::vector<TranslationEntry> rows_;
    std::unordered_set<std::string_view> sources_;
};

} // namespace kestrune
