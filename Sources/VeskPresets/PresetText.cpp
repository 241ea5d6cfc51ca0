#include "VeskPresets/PresetText.hpp"

#include <vector>

namespace kestrune {

namespace {

std::vector<std::string_view> piecesAtBars(std::string_view literal) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t bar = literal.find('|', start);
        pieces.push_back(literal.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            return pieces;
        }
        start = bar + 1;
    }
}

} // namespace

PresetText::PresetText(std::string_view literal)
    : pt(literal)
    , en(literal)
    , es(literal) {
    const std::vector<std::string_view> pieces = piecesAtBars(literal);
    if (pieces.size() == 3) {
        pt = pieces[0];
        en = pieces[1];
        es = pieces[2];
        isWellFormed = !pt.empty() && !en.empty() && !es.empty();
    } else {
        isWellFormed = pieces.size() == 1;
    }
}

PresetText::PresetText(std::string pt, std::string en, std::string es)
    : pt(std::move(pt))
    , en(std::move(en))
    , es(std::move(es)) {
    isWellFormed = !this->pt.empty() && !this->en.empty() && !this->es.empty();
}

} // namespace kestrune
