#pragma once

// The action picker's catalog: twelve sections in category order, narrowed to what one control
// accepts, the editor that opens first, and the search across every section. Pure apart from the
// section list and the search's folded texts, both built on first use.

#include "VeskUI/Actions/CatalogItem.hpp"
#include "VeskUI/Design/ControlStyles.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct ActionCatalog {
    static std::span<const CatalogSection> sections();
    static const CatalogSection* section(ActionCategory category);
    // Every section, each holding what the control accepts; the knob press sees its knob section
    // second.
    static std::vector<CatalogSection> sections(KeyControl control);
    // The editor to open when the category is shown: the one of the action in force, else the only
    // entry of a one-entry section that needs an editor.
    static std::optional<CatalogItem> initialEditor(ActionCategory category, const Action& currentAction);

    // The items whose key holds the query, case, accents and surrounding blanks aside, in order.
    template <class Item, class Key>
    static std::vector<Item> filter(const std::vector<Item>& items, std::string_view query, Key&& key) {
        std::vector<std::string> keys;
        keys.reserve(items.size());
        for (const Item& item : items) {
            keys.emplace_back(key(item));
        }
        std::vector<Item> kept;
        for (std::size_t index : pickerMatches(query, keys)) {
            kept.push_back(items[index]);
        }
        return kept;
    }

    // The entries whose search text holds every word of the query, by section; within a section
    // the titles that start with the first word come first. No words, no sections.
    static std::vector<CatalogSection> search(std::string_view query, KeyControl control);
    // Whether the entry's folded search text holds every (folded) token.
    static bool matches(const CatalogItem& item, std::span<const std::string> tokens);
};

// The colloquial words an entry is also found by, already folded.
struct CatalogKeywords {
    static std::span<const std::string_view> words(const CatalogItem& item);
};

} // namespace kestrune
