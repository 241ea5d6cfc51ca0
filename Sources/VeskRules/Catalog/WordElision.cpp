#include "VeskRules/Catalog/WordElision.hpp"

#include "Platform/Text/Text.hpp"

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

bool isAddressLetter(char c) {
    return text::isAsciiLetter(c) || (c >= '0' && c <= '9');
}

// A word that is an address, a path or an identifier reads by its start: a slash or an at sign
// anywhere, or a dot with a letter or digit on both sides ("sample.invalid", "com.example.notes",
// "plano.pdf"); a sentence's full stop is not one.
bool readsAsAddress(std::string_view word) {
    if (word.find_first_of("/@") != std::string_view::npos) {
        return true;
    }
    for (std::size_t dot = word.find('.'); dot != std::string_view::npos; dot = word.find('.', dot + 1)) {
        if (dot > 0 && dot + 1 < word.size() && isAddressLetter(word[dot - 1]) &&
            isAddressLetter(word[dot + 1])) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string elided(std::string_view text, double width, const Measure& measure) {
    if (text.empty() || measure(text) <= width) {
        return std::string(text);
    }
    const double room = width - measure(ellipsis);
    const auto ending = [](std::string_view start) { return std::string(start) + std::string(ellipsis); };

    // The longest start, cut between two characters, that fits: the most characters whose start
    // fits, found by halving, as a long text measured character by character would take long.
    const std::vector<std::string_view> characters = text::graphemes(text);
    const auto start = [&](std::size_t count) {
        return count == characters.size()
                   ? text
                   : text.substr(0, static_cast<std::size_t>(characters[count].data() - text.data()));
    };
    std::size_t fitting = 0;
    for (std::size_t low = 1, high = characters.size() - 1; low <= high && high > 0;) {
        const std::size_t middle = low + (high - low) / 2;
        if (measure(start(middle)) <= room) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    const std::string_view cut = start(fitting);

    const std::size_t lastSpace = cut.rfind(' ');
    const std::size_t wordStart = lastSpace == std::string_view::npos ? 0 : lastSpace + 1;
    const std::size_t wordEnd = std::min(text.find(' ', cut.size()), text.size());
    if (readsAsAddress(text.substr(wordStart, wordEnd - wordStart))) {
        return ending(cut);
    }
    // The last word end within the cut: a space at most where the cut falls.
    for (std::size_t space = text.rfind(' ', cut.size()); space != std::string_view::npos && space > 0;
         space = text.rfind(' ', space - 1)) {
        if (const std::string_view words = withoutTrailingSeparators(text.substr(0, space)); !words.empty()) {
            return ending(words);
        }
    }
    // Not even the first word fits: it is cut between two characters.
    return ending(cut);
}

} // namespace kestrune::WordElision
