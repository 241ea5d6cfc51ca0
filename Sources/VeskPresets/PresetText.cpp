/*
 * Splits a "pt|en|es" literal at its bars, or takes three separate texts, and records whether the
 * outcome is well formed.
 */
#include "VeskPresets/PresetText.hpp"

namespace kestrune {

PresetText::PresetText(std::string_view literal) {
    const std::size_t first = literal.find('|');
    const std::size_t second = first == std::string_view::npos ? first : literal.find('|', first + 1);
    const bool threePieces =
        second != std::string_view::npos && literal.find('|', second + 1) == std::string_view::npos;
    if (threePieces) {
        pt = literal.substr(0, first);
        // In "Novo|New|Nuevo" the bars stand at 4 and 8, so this takes 8 - 4 - 1 = 3 characters
        // from position 5: "New".
        en = literal.substr(first + 1, second - first - 1);
        es = literal.substr(second + 1);
        isWellFormed = !pt.empty() && !en.empty() && !es.empty();
    } else {
        // One piece is the same text in every language; any other number of pieces is kept whole.
        pt = en = es = literal;
        // No bar at all counts as well formed, even for an empty literal; "a|b" and "a|b|c|d" do
        // not.
        isWellFormed = first == std::string_view::npos;
    }
}

PresetText::PresetText(std::string pt, std::string en, std::string es)
    : pt(std::move(pt))
    , en(std::move(en))
    , es(std::move(es)) {
    // The parameters have been moved from and hide the members, so `this->` is needed to test the
    // stored texts.
    isWellFormed = !this->pt.empty() && !this->en.empty() && !this->es.empty();
}

} // namespace kestrune
