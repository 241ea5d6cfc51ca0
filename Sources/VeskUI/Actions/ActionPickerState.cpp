/*
 * Moves the picker between browsing a category, searching and editing an entry, as plain state
 * without widgets. Opening and tab changes derive the editor and the fold from the action in
 * force, while choosing an entry derives them from that entry. A move returns an action only when
 * the entry can be applied at once.
 */
#include "VeskUI/Actions/ActionPickerState.hpp"

#include "Platform/Text/Text.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"

#include <algorithm>

namespace kestrune {

ActionPickerState ActionPickerState::opening(const Action& actionInForce) {
    const CatalogItem current = CatalogItem::of(actionInForce);
    return {
        .category = current.category(),
        .editor = ActionCatalog::initialEditor(current.category(), actionInForce),
        .query = {},
        .isExpanded = startsExpanded(current.category(), current),
    };
}

bool ActionPickerState::startsExpanded(ActionCategory category, const CatalogItem& item) {
    const CatalogSection* section = ActionCatalog::section(category);
    if (section == nullptr || !section->folds()) {
        return false;
    }
    const auto folded = section->items.begin() + CatalogSection::foldedCount;
    // Not found among the first foldedCount items means unfolded, so an item absent from the
    // section unfolds it too. The folds() check comes first because the iterator arithmetic needs
    // that many items.
    return std::find(section->items.begin(), folded, item) == folded;
}

bool ActionPickerState::isSearching() const {
    return !text::folded(text::trimmedView(query)).empty();
}

void ActionPickerState::select(ActionCategory shown, const Action& actionInForce) {
    query.clear();
    category = shown;
    isExpanded = startsExpanded(shown, CatalogItem::of(actionInForce));
    editor = ActionCatalog::initialEditor(shown, actionInForce);
}

ActionPickerState::Write ActionPickerState::choose(const CatalogItem& item) {
    if (isSearching()) {
        leaveSearch(item);
    }
    std::optional<Action> immediate = item.immediateAction();
    if (!immediate) {
        editor = item;
        return std::nullopt;
    }
    editor.reset();
    return immediate;
}

void ActionPickerState::leaveSearch(const CatalogItem& item) {
    query.clear();
    category = item.category();
    isExpanded = startsExpanded(category, item);
}

ActionPickerState::Write ActionPickerState::chooseFirstResult(KeyControl control) {
    const std::vector<CatalogSection> found = ActionCatalog::search(query, control);
    if (found.empty() || found.front().items.empty()) {
        return std::nullopt;
    }
    // The results are a local copy, so the item outlives the query that choose() clears.
    return choose(found.front().items.front());
}

} // namespace kestrune
