/*
 * Brings queries and listed texts to one form, so that matching is a plain substring test;
 * containsEveryToken relies on both sides having been through searchForm.
 */
#include "VeskUI/Design/SearchForm.hpp"

#include "Platform/Text/Text.hpp"

#include <algorithm>
#include <ranges>

namespace kestrune {

std::string searchForm(std::string_view text) {
    return text::folded(text::trimmed(text));
}

std::vector<std::string> searchTokens(std::string_view query) {
    std::vector<std::string> tokens;
    // Repeated spaces give empty words, which would be found in any text, so they are dropped.
    for (const auto word : std::views::split(searchForm(query), ' ')) {
        if (!word.empty()) {
            tokens.emplace_back(word.begin(), word.end());
        }
    }
    return tokens;
}

std::string searchText(std::span<const std::string> terms) {
    std::string joined;
    for (const std::string& term : terms) {
        // The space keeps a token from matching across the end of one term and the start of the
        // next.
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += searchForm(term);
    }
    return joined;
}

bool containsEveryToken(std::string_view foldedText, std::span<const std::string> tokens) {
    // True when there are no tokens, so a blank query matches everything.
    return std::ranges::all_of(tokens, [foldedText](const std::string& token) {
        return foldedText.find(token) != std::string_view::npos;
    });
}

} // namespace kestrune
