#pragma once

// What a key that runs a routine offers: the user's routines, one of which the key runs, each with
// a pencil that edits it, and a plus menu that starts a new routine, blank or from a template.
// Editing and creating open the routine editor sheet; a new routine, once saved, becomes the key's.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Actions/Action.hpp"
#include "VeskUI/Design/Views/HoverRow.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Routines/RoutineDraft.hpp"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kestrune {

class DiscMenuButton;
class MainIconButton;
class MainModel;
class RoutineEditorSheet;
class RoutineMark;
class RoutinesStore;

// One routine of the list: its selection mark, its mark, its name over its step count, and the
// pencil. The row is lit while the pointer is over it.
class RoutineChoiceRow final : public HoverRow {
    Q_OBJECT

public:
    RoutineChoiceRow(const Routine& routine, bool isSelected, std::function<void()> onPick,
                     std::function<void()> onEdit, QWidget* parent = nullptr);

    const Uuid& routineID() const { return routineID_; }
    // The part that picks the routine; checked while it is the key's.
    ControlButton* pickButton() const { return pick_; }
    MainIconButton* editButton() const { return edit_; }
    RoutineMark* mark() const { return mark_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* stepsLabel() const { return steps_; }

private:
    Uuid routineID_;
    ControlButton* pick_;
    RoutineMark* mark_;
    QLabel* name_;
    QLabel* steps_;
    MainIconButton* edit_;
};

class RoutineActionEditor final : public QWidget {
    Q_OBJECT

public:
    // The routine the key's action runs now; none for any other action.
    using Current = std::function<std::optional<Uuid>()>;

    // `current` is read again whenever the configuration or the profile being edited (`profileID`)
    // changes. The routines, the profile and the model outlive the editor; `apply` sets the key's
    // action.
    RoutineActionEditor(Current current, const Observable<Uuid>& profileID, RoutinesStore& routines,
                        MainModel& model, std::function<void(const Action&)> apply,
                        QWidget* parent = nullptr);
    ~RoutineActionEditor() override;

    // Opens the editor sheet on the draft, unless one is open.
    void edit(RoutineDraft draft);

    // In the configuration's order.
    const std::vector<RoutineChoiceRow*>& rows() const { return rows_; }
    // "Nenhuma rotina" with its info button; shown while there are no routines.
    QWidget* emptyLine() const { return empty_; }
    DiscMenuButton* newRoutineButton() const { return newRoutine_; }
    // None while no sheet is open.
    RoutineEditorSheet* sheet() const;

private:
    void rebuild();
    void closeSheet();

    Current current_;
    RoutinesStore& routines_;
    MainModel& model_;
    std::function<void(const Action&)> apply_;
    QVBoxLayout* list_;
    QWidget* empty_;
    std::vector<RoutineChoiceRow*> rows_;
    DiscMenuButton* newRoutine_;
    QPointer<RoutineEditorSheet> sheet_;
    // A new routine saved from the sheet, which the key takes once the sheet has closed.
    std::optional<Uuid> savedNewRoutine_;
    std::vector<Subscription> subscriptions_;
};

} // namespace kestrune
