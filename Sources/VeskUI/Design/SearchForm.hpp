#pragma once

// How the pickers compare what is typed with what they list: both sides trimmed of blanks and
// line breaks and folded (letter case and accents aside), then a plain substring test.

#include "VeskRules/L10n.hpp"

#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrune {

// The text trimmed, then folded.
std::string searchForm(std::string_view text);
// The words of the query's search form, split at U+0020 alone; none for a blank query.
std::vector<std::string> searchTokens(std::string_view query);
// The search forms of the terms joined by single spaces: one text a token may match anywhere in.
std::string searchText(std::span<const std::string> terms);
// Whether every token occurs in the (already folded) text.
bool containsEveryToken(std::string_view foldedText, std::span<const std::string> tokens);

// An entry's search forms: of all its terms joined, and of its title in the language in force.
struct FoldedTexts {
    std::string searchText;
    std::string title;
};

// The items whose search text holds every token: first those whose title starts with the first
// token, then the others, each run in the items' order.
template <class Item, class TextsOf>
std::vector<Item> matchingTitlesFirst(std::span<const Item> items, std::span<const std::string> tokens,
                                      TextsOf&& textsOf) {
    std::vector<Item> leading;
    std::vector<Item> others;
    for (const Item& item : items) {
        const FoldedTexts& texts = textsOf(item);
        if (containsEveryToken(texts.searchText, tokens)) {
            const bool leads = !tokens.empty() && texts.title.starts_with(tokens.front());
            (leads ? leading : others).push_back(item);
        }
    }
    leading.insert(leading.end(), others.begin(), others.end());
    return leading;
}

// What a picker folds once rather than on every keystroke: built on first use and again whenever
// the language in force differs from the one it was built in (titles fold per language).
template <class Value> class FoldedPerLanguage {
public:
    explicit FoldedPerLanguage(std::function<Value()> build)
        : build_(std::move(build)) {}

    template <class Use> auto with(Use&& use) {
        const std::lock_guard lock(mutex_);
        const AppLanguage language = L10n::language();
        if (!language_ || *language_ != language) {
            value_ = build_();
            language_ = language;
        }
        return std::forward<Use>(use)(std::as_const(value_));
    }

private:
    std::function<Value()> build_;
    std::mutex mutex_;
    std::optional<AppLanguage> language_;
    Value value_{};
};

} // namespace kestrune
