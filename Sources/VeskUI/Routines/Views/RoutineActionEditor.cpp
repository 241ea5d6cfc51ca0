/*
 * Lets the user pick which routine a key runs, and opens the editor sheet to change a routine or
 * create one. The list is thrown away and built again from the configuration whenever the
 * configuration or the edited profile changes, so the rows hold no state worth keeping. Picking a
 * row reports an action through the callback given by the owner; the list itself changes when that
 * comes back as a new configuration. The sheet reports in two steps, saved and then closed, and a
 * newly created routine is given to the key in the second.
 */
#include "VeskUI/Routines/Views/RoutineActionEditor.hpp"

#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/HoverRow.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Routines/RoutineChoices.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/Views/RoutineEditorSheet.hpp"
#include "VeskUI/Routines/Views/RoutineMark.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

namespace kestrune {

namespace {

constexpr int choiceRowSpacing = 8;
constexpr int choiceRowSidePadding = 8;
constexpr int choiceRowEndPadding = 5;
constexpr double choiceRowRadius = 6;
constexpr double choiceMarkSize = 20;
constexpr double choiceEditSize = 26;
constexpr double newRoutineButtonSize = 28;
constexpr int chooserSpacing = 8;
constexpr int chooserEmptySpacing = 4;
constexpr double chooserMenuIconSize = 16;

} // namespace

// A snapshot of the routine: name, step count and selection are read here once and never updated,
// since a changed configuration brings new rows. The two callbacks are separate because a click on
// the pencil must not also pick the routine.
RoutineChoiceRow::RoutineChoiceRow(const Routine& routine, bool isSelected, std::function<void()> onPick,
                                   std::function<void()> onEdit, QWidget* parent)
    : HoverRow({.cornerRadius = choiceRowRadius}, parent)
    , routineID_(routine.id)
    , pick_(new HoverRowButton(this))
    , mark_(new RoutineMark(routine, choiceMarkSize, pick_))
    , name_(oneLineLabel(qText(routine.displayName()), Theme::Typography::body, Palette::textPrimary, pick_))
    , steps_(themedLabel(qText(RoutineChoices::stepCount(routine.steps.size())), Theme::Typography::caption,
                         Palette::textSecondary, pick_))
    , edit_(
          new MainIconButton("pencil", qTranslated(RoutinesStrings::editRoutine), {}, choiceEditSize, this)) {
    // Makes Qt repaint the row as the pointer enters and leaves, which the lit state depends on.
    setAttribute(Qt::WA_Hover);
    // The selected state is what assistive technologies read; the click keeps it as given.
    pick_->setCheckable(true);
    pick_->setChecked(isSelected);
    pick_->setAccessibleName(name_->text());
    pick_->setAccessibleDescription(steps_->text());
    pick_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* label = new QHBoxLayout(pick_);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(choiceRowSpacing);
    label->addWidget(new SymbolMark(isSelected ? "largecircle.fill.circle" : "circle",
                                    Theme::Typography::body.size,
                                    isSelected ? Palette::accentBright : Palette::textSecondary, pick_));
    label->addWidget(mark_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(name_);
    texts->addWidget(steps_);
    label->addLayout(texts, 1);
    // A checkable button has already toggled itself when clicked arrives. Putting the given state
    // back keeps the mark honest: a click on the selected row would otherwise uncheck it, and a
    // click on another would show two rows as checked until the list is rebuilt.
    connect(pick_, &QAbstractButton::clicked, this, [this, isSelected, onPick = std::move(onPick)] {
        pick_->setChecked(isSelected);
        onPick();
    });

    edit_->setFixedSize(static_cast<int>(choiceEditSize), static_cast<int>(choiceEditSize));
    connect(edit_, &QAbstractButton::clicked, this, [onEdit = std::move(onEdit)] { onEdit(); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(choiceRowSidePadding, choiceRowEndPadding, choiceRowSidePadding,
                            choiceRowEndPadding);
    row->setSpacing(choiceRowSpacing);
    row->addWidget(pick_, 1);
    row->addWidget(edit_, 0, Qt::AlignVCenter);
}

// The parts are laid out first, then the list is filled, and the observers come last, because
// rebuild() touches the list, the empty line and the plus button.
RoutineActionEditor::RoutineActionEditor(Current current, const Observable<Uuid>& profileID,
                                         RoutinesStore& routines, MainModel& model,
                                         std::function<void(const Action&)> apply, QWidget* parent)
    : QWidget(parent)
    , current_(std::move(current))
    , routines_(routines)
    , model_(model)
    , apply_(std::move(apply))
    , list_(new QVBoxLayout)
    , empty_(new QWidget(this))
    , newRoutine_(
          new DiscMenuButton("plus", newRoutineButtonSize, qTranslated(RoutinesStrings::newRoutine), this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(chooserSpacing);

    auto* emptyRow = new QHBoxLayout(empty_);
    emptyRow->setContentsMargins(0, 0, 0, 0);
    emptyRow->setSpacing(chooserEmptySpacing);
    emptyRow->addWidget(themedLabel(qTranslated(RoutinesStrings::noRoutines), Theme::Typography::caption,
                                    Palette::textSecondary, empty_));
    emptyRow->addWidget(new InfoButton(qTranslated(RoutinesStrings::routineExplained), empty_));
    emptyRow->addStretch(1);
    column->addWidget(empty_);

    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(1);
    column->addLayout(list_);

    QMenu* menu = newRoutine_->menu();
    QAction* blank = menu->addAction(symbolIcon("plus", chooserMenuIconSize, colorOf(Palette::textPrimary())),
                                     qTranslated(RoutinesStrings::blankRoutine));
    // The draft is made when the entry is chosen, not when the menu is built, so choosing it twice
    // gives two drafts made separately with the store's identifier generator.
    connect(blank, &QAction::triggered, this,
            [this] { edit(RoutineChoices::blankDraft(routines_.identifiers())); });
    menu->addSeparator();
    // Walks all templates of the enumeration, so a new one appears in the menu without a change
    // here. The value is captured by copy since the loop variable is gone when the entry is
    // triggered.
    for (RoutineTemplate routineTemplate : allCases<RoutineTemplate>()) {
        QAction* entry = menu->addAction(menuEntryText(RoutineChoices::templateLabel(routineTemplate)));
        connect(entry, &QAction::triggered, this, [this, routineTemplate] {
            edit(RoutineChoices::templateDraft(routineTemplate, routines_.identifiers()));
        });
    }
    column->addWidget(newRoutine_, 0, Qt::AlignLeft);

    // The first fill is done directly, so the rows are there without waiting for a change.
    rebuild();
    subscriptions_.push_back(routines_.configuration().observe([this](const Configuration&) { rebuild(); }));
    subscriptions_.push_back(profileID.observe([this](const auto&) { rebuild(); }));
}

RoutineActionEditor::~RoutineActionEditor() = default;

RoutineEditorSheet* RoutineActionEditor::sheet() const {
    return sheet_;
}

// Replaces all rows. The selection is asked for anew through current_, so a switch of profile
// moves the mark even when the routines stay the same.
void RoutineActionEditor::rebuild() {
    for (RoutineChoiceRow* row : rows_) {
        // The click that brought the change may come from inside the row.
        list_->removeWidget(row);
        // Deletion waits for the event loop, and until then the old row would still be painted
        // over the new ones.
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    const Configuration& configuration = routines_.configuration().value();
    // Without a value no row is selected, since an empty optional equals no identifier. The same
    // holds for a key whose routine has been removed.
    const std::optional<Uuid> current = current_();
    for (const Routine& routine : configuration.routines) {
        const Uuid id = routine.id;
        auto* row = new RoutineChoiceRow(
            routine, current == id, [this, id] { apply_(Action::runRoutine(id)); },
            [this, id] {
                // Looks the routine up again at the click instead of keeping a reference to the
                // one in the loop, which a later configuration may have replaced. A routine that
                // is gone opens nothing. The namespace is spelled out because the loop variable
                // hides the function of the same name.
                if (const Routine* stored = kestrune::routine(routines_.configuration().value(), id)) {
                    edit(RoutineDraft(*stored, false, routines_.identifiers()));
                }
            },
            this);
        list_->addWidget(row);
        rows_.push_back(row);
    }
    empty_->setVisible(configuration.routines.empty());
    // Editing stays possible at the limit; just the creation of another routine is closed off.
    newRoutine_->setEnabled(RoutineChoices::canCreate(configuration));
}

void RoutineActionEditor::edit(RoutineDraft draft) {
    if (sheet_ != nullptr) {
        return;
    }
    // A copy of what is stored, which the sheet compares the draft against. It stays empty when
    // the configuration does not hold the draft's identifier, as with a new routine.
    std::optional<Routine> saved;
    if (const Routine* stored = routine(routines_.configuration().value(), draft.routineID())) {
        saved = *stored;
    }
    // Read before the draft is moved into the sheet, and captured by value for the callback.
    const bool isNew = draft.isNew();
    // Forgets anything left from an earlier sheet, so closing this one without saving cannot
    // assign an old routine to the key.
    savedNewRoutine_.reset();
    sheet_ = new RoutineEditorSheet(routines_, model_, std::move(saved), std::move(draft),
                                    {.onClose = [this] { closeSheet(); },
                                     .onSaved =
                                         [this, isNew](const Routine& routine) {
                                             // Just remembers the identifier. The key is changed
                                             // in closeSheet(), which the sheet calls for right
                                             // after this.
                                             if (isNew) {
                                                 savedNewRoutine_ = routine.id;
                                             }
                                         }},
                                    this);
    sheet_->open();
}

// Reached after a save, a cancel and a removal alike. What tells them apart is savedNewRoutine_,
// which is set after the saving of a new routine and empty otherwise.
void RoutineActionEditor::closeSheet() {
    if (sheet_ != nullptr) {
        // Its own button may have asked for this.
        sheet_->hide();
        sheet_->deleteLater();
        // The pointer would clear itself only when the sheet is really destroyed, later in the
        // event loop. Clearing it now lets edit() open another sheet at once.
        sheet_ = nullptr;
    }
    // The key runs the routine it was created for; an edit of an existing one leaves the key alone.
    if (const std::optional<Uuid> created = std::exchange(savedNewRoutine_, std::nullopt)) {
        // The exchange has already emptied the member, so the rebuilds that this action may set
        // off, or another close, cannot apply the same routine twice.
        apply_(Action::runRoutine(*created));
    }
}

} // namespace kestrune

#include "moc_RoutineActionEditor.cpp"
