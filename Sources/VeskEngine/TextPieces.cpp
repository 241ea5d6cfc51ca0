/*
 * Splits text to be typed into runs of characters and single key presses, in the order of the
 * text. One pass over the graphemes gathers a run, and closes it before a line break or tab,
 * before a character that would overfill it, and at the end.
 */
#include "VeskEngine/TextPieces.hpp"

#include "Platform/Text/Text.hpp"

#include <utility>

namespace kestrune {

namespace {

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t scalar : text::codePoints(text)) {
        units += scalar > 0xFFFF ? 2 : 1;
    }
    return units;
}

} // namespace

std::vector<TypedPiece> TypedPiece::pieces(std::string_view text) {
    std::vector<TypedPiece> pieces;
    std::string run;
    std::size_t runUnits = 0;
    auto closeRun = [&] {
        if (!run.empty()) {
            pieces.push_back(TypedPiece::text(std::exchange(run, {})));
            runUnits = 0;
        }
    };
    for (std::string_view character : text::graphemes(text)) {
        const char32_t first = text::decodeCodePoint(character, 0).codePoint;
        if (text::isLineBreak(first) || character == "\t") {
            closeRun();
            pieces.push_back(TypedPiece::key(character == "\t" ? tabKey : returnKey));
            continue;
        }
        const std::size_t units = utf16Length(character);
        // At 19 units, an emoji of 2 closes the run first. A character longer than 20 units still
        // gets a run, as an empty run takes whatever comes.
        if (!run.empty() && runUnits + units > maxRunUnits) {
            closeRun();
        }
        run += character;
        runUnits += units;
    }
    closeRun();
    return pieces;
}

} // namespace kestrune
