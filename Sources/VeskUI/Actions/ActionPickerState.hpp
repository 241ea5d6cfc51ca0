#pragma once

// What the action picker keeps while it lives: the category shown, the entry whose editor card is
// open, the search text and whether a long section is unfolded, with the five moves the user makes.
// The picker never holds the configuration: a move that sets the control's action hands that
// action back, and the view writes it through the store and records it among the recent actions.

#include "VeskUI/Actions/CatalogItem.hpp"

#include <optional>
#include <string>

namespace kestrune {

struct ActionPickerState {
    ActionCategory category = ActionCategory::basic;
    // Only ever an entry that needs an editor; none while the card is closed.
    std::optional<CatalogItem> editor;
    std::string query;
    bool isExpanded = false;

    // The action a move sets on the control; none when it sets nothing.
    using Write = std::optional<Action>;

    // Opens on the category of the action in force, its editor open when it has one.
    static ActionPickerState opening(const Action& actionInForce);
    // A category of ten or more entries starts unfolded unless the entry is among its first seven.
    static bool startsExpanded(ActionCategory category, const CatalogItem& item);

    // The query holds more than blanks.
    bool isSearching() const;

    // A category tab: the search ends and the category's first editor opens.
    void select(ActionCategory shown, const Action& actionInForce);
    // A tile, a search result or Return: an entry with an editor opens it, any other sets its action
    // and closes the card. While searching, the picker first lands on the entry's category.
    Write choose(const CatalogItem& item);
    void leaveSearch(const CatalogItem& item);
    // A recent chip or an editor: the action is set and the card stays as it is.
    static Write apply(const Action& action) { return action; }
    // Return in the search field chooses the first result, if there is one.
    Write chooseFirstResult(KeyControl control);

    bool operator==(const ActionPickerState&) const = default;
};

} // namespace kestrune
