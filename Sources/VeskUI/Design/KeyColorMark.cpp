/*
 * Chooses a mark's outline by contrast ratio and hashes the mark so that equal marks hash alike.
 */
#include "VeskUI/Design/KeyColorMark.hpp"

#include <algorithm>
#include <limits>

namespace kestrune {

namespace {

constexpr Tone keyColorMarkWhite{1, 1, 1, 1};
constexpr Tone keyColorMarkBlack{0, 0, 0, 1};

// The contrast an outline tone keeps on the background where it reads worst.
double keyColorMarkWorstContrast(const Tone& outline, std::span<const Tone> backgrounds) {
    // Infinity is the neutral start for a minimum, so an empty list would return infinity.
    // KeyColorMark::on never gets here with one, because any_of over nothing is false.
    double worst = std::numeric_limits<double>::infinity();
    for (const Tone& background : backgrounds) {
        worst = std::min(worst, contrastRatio(outline, background));
    }
    return worst;
}

} // namespace

KeyColorMark KeyColorMark::on(KeyColor color, std::span<const Tone> backgrounds) {
    const Tone fill = Tone::fromHex(color.rgbValue());
    const bool vanishes = std::ranges::any_of(backgrounds, [&](const Tone& background) {
        return contrastRatio(fill, background) < minimumContrast;
    });
    if (!vanishes) {
        return {fill, std::nullopt};
    }
    // A tie goes to white: on one white and one black background each candidate's worst contrast
    // is the one with itself, so the two are equal.
    const bool whiteReads = keyColorMarkWorstContrast(keyColorMarkWhite, backgrounds) >=
                            keyColorMarkWorstContrast(keyColorMarkBlack, backgrounds);
    return {fill, whiteReads ? keyColorMarkWhite : keyColorMarkBlack};
}

std::size_t hashValue(const KeyColorMark& mark) {
    const std::size_t fill = hashValue(mark.fill);
    // The added 1 keeps an outline that hashes to 0 from giving the same result as no outline.
    return mark.outline ? fill ^ (hashValue(*mark.outline) * 31 + 1) : fill;
}

} // namespace kestrune
