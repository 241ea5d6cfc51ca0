#include "VeskUI/Design/WordElision.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace kestrune::WordElision {

namespace {

constexpr std::array<std::string_view, 8> wordSeparators{" ", ",", ";", ":", "-", "–", "—", "·"};

// The text without the spaces and separators it ends with.
std::string_view withoutTrailingSeparators(std::string_view text) {
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (std::string_view separator : wordSeparators) {
            if (text.ends_with(separator)) {
                text.remove_suffix(separator.size());
                trimmed = true;
            }
        }
    }
    return text;
}

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The starts of the text that end where a word ends, longest first.
std::vector<std::string_view> wordStarts(std::string_view text) {
    std::vector<std::string_view> starts;
    for (std::size_t space = text.rfind(' '); space != std::string_view::npos && space > 0;
         space = text.rfind(' ', space - 1)) {
        const std::string_view start = withoutTrailingSeparators(text.substr(0, space));
        if (!start.empty() && (starts.empty() || starts.back() != start)) {
            starts.push_back(start);
        }
    }
    return starts;
}

} // namespace

std::string elided(std::string_view text, double width, const Measure& measure) {
    if (measure(text) <= width) {
        return std::string(text);
    }
    const auto ending = [](std::string_view start) { return std::string(start) + std::string(ellipsis); };
    // The longest start, cut between two characters, that fits.
    std::string_view cut = text;
    while (!cut.empty()) {
        // One whole character off the end: its continuation bytes, then its lead byte.
        while (isContinuationByte(cut.back()) && cut.size() > 1) {
            cut.remove_suffix(1);
        }
        cut.remove_suffix(1);
        if (measure(ending(cut)) <= width) {
            break;
        }
    }
    // An address or a path reads by its start: cut inside it rather than drop it.
    const std::size_t wordStart = cut.rfind(' ') == std::string_view::npos ? 0 : cut.rfind(' ') + 1;
    const std::size_t wordEnd = std::min(text.find(' ', cut.size()), text.size());
    if (text.substr(wordStart, wordEnd - wordStart).find('/') != std::string_view::npos) {
        return ending(cut);
    }
    for (std::string_view start : wordStarts(text)) {
        if (start.size() <= cut.size() && measure(ending(start)) <= width) {
            return ending(start);
        }
    }
    // Not even the first word fits: it is cut between two characters.
    return ending(cut);
}

} // namespace kestrune::WordElision
