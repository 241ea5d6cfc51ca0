/*
 * Cuts text at its start or end by user-perceived characters, never inside one.
 */
#include "VeskRules/Catalog/ShortenedText.hpp"

#include "Platform/Text/Text.hpp"

#include <vector>

namespace kestrune {

std::string shortened(std::string_view text, std::size_t limit) {
    if (text::characterCount(text) <= limit) {
        return std::string(text);
    }
    // The ellipsis comes on top of the limit: "abcde" with limit 3 becomes "abc…", four
    // characters.
    std::string kept = text::characterPrefix(text, limit);
    kept += ellipsis;
    return kept;
}

std::string characterSuffix(std::string_view text, std::size_t count) {
    const std::vector<std::string_view> characters = text::graphemes(text);
    if (characters.size() <= count) {
        return std::string(text);
    }
    const std::string_view first = characters[characters.size() - count];
    // The distance between the pointers is the byte offset of the first character kept.
    return std::string(text.substr(static_cast<std::size_t>(first.data() - text.data())));
}

} // namespace kestrune
