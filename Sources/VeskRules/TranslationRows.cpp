/*
 * Flattens tables entry by entry; the set insert tells whether a source text is new, and a
 * repeated source is skipped whole.
 */
#include "VeskRules/TranslationRows.hpp"

namespace kestrune {

TranslationRows& TranslationRows::add(TranslationTable table) {
    for (const TranslationEntry& entry : table) {
        add(entry);
    }
    return *this;
}

TranslationRows& TranslationRows::add(const TranslationEntry& entry) {
    if (sources_.insert(entry.source).second) {
        rows_.push_back(entry);
    }
    return *this;
}

} // namespace kestrune
