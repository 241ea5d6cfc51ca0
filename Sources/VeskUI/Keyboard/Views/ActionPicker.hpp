#pragma once

// Where the user chooses what one key (or the knob press) does in the profile being edited: the
// category tabs and the search along the top; below, the search results or the chosen category's
// recent chips, tiles and notes, and beside them, while an entry with parameters is open, its
// editor card. Every choice writes through the store and is remembered among the recent actions.

#include "Platform/Values/Observable.hpp"
#include "VeskUI/Actions/ActionPickerState.hpp"
#include "VeskUI/Keyboard/Views/ActionEditor.hpp"

#include <QWidget>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;

namespace kestrune {

class ActionCategoryTabs;
class ActionSearchResults;
class ActionTileGrid;
class RecentActionsRow;
class SearchField;

class ActionPicker final : public QWidget {
    Q_OBJECT

public:
    // With the application's file dialogs and key events.
    ActionPicker(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model, KeyControl control,
                 QWidget* parent = nullptr);
    ActionPicker(ActionEditorContext context, KeyControl control, QWidget* parent = nullptr);
    ~ActionPicker() override;

    const ActionPickerState& state() const { return state_; }
    ActionCategoryTabs* tabs() const { return tabs_; }
    SearchField* search() const { return search_; }
    // What the content column shows now; each is none when it is not there.
    ActionSearchResults* results() const { return results_; }
    RecentActionsRow* recents() const { return recents_; }
    ActionTileGrid* grid() const { return grid_; }
    QWidget* legend() const { return legend_; }
    QWidget* infoButton() const { return info_; }
    // The open card's editor; none while the card is closed.
    ActionEditor* editor() const { return editor_; }
    QWidget* editorCard() const { return card_; }

private:
    Action actionInForce() const;
    // Runs one of the user's moves with the panel's movement, then writes what it set.
    void perform(const std::function<ActionPickerState::Write()>& move);
    void write(const Action& action);
    void queryChanged(const QString& text);
    void refresh();
    void rebuildContent();
    void rebuildCard();

    ActionEditorContext context_;
    KeyControl control_;
    std::vector<CatalogSection> sections_;
    ActionPickerState state_;
    std::optional<CatalogItem> cardItem_;
    ActionCategoryTabs* tabs_;
    SearchField* search_;
    QHBoxLayout* body_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    ActionSearchResults* results_ = nullptr;
    RecentActionsRow* recents_ = nullptr;
    ActionTileGrid* grid_ = nullptr;
    QWidget* legend_ = nullptr;
    QWidget* info_ = nullptr;
    QWidget* card_ = nullptr;
    ActionEditor* editor_ = nullptr;
    bool isPerforming_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
