/*
 * Edits a draft of one routine and saves, tests, stops or removes it through the store. Field
 * edits, step menus and step cards all produce a changed draft and pass it to setDraft(), which
 * stores it and calls refresh(). That derives one state from the draft, the saved routine and the
 * current run, then brings every part of the sheet in line with it. Starts, ends and reports of
 * runs arrive by observers and take the same route. The sheet never closes itself: it calls
 * onClose, and its owner takes it down.
 */
#include "VeskUI/Routines/Views/RoutineEditorSheet.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineStepPresentation.hpp"
#include "VeskUI/Actions/Views/TextEditors.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Card.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/Overlays.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/ReadingOrderFocus.hpp"
#include "VeskUI/Routines/RoutinesStore.hpp"
#include "VeskUI/Routines/RoutinesStrings.hpp"
#include "VeskUI/Routines/Views/RoutineMark.hpp"
#include "VeskUI/Routines/Views/RoutineReportView.hpp"
#include "VeskUI/Routines/Views/RoutineStepCard.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace kestrune {

namespace {

constexpr int sheetPadding = 24;
constexpr int sheetRowSpacing = 12;
constexpr int sheetHeaderSpacing = 8;
constexpr int sheetPolicySpacing = 4;
constexpr int sheetStepSpacing = 8;
constexpr int sheetNoStepsPadding = 12;
constexpr int sheetEmojiWidth = 52;
constexpr double sheetEmojiSize = 22;
// Inside the field's surface and the editor's own margins.
constexpr double sheetEmojiTextWidth = 28;
constexpr double sheetEmojiPlaceholderScale = 0.3;
// Caps the report so that a long one scrolls in its own area and leaves the rest of the height to
// the steps.
constexpr int sheetReportHeight = 190;
constexpr double sheetButtonSize = 34;
constexpr double sheetMenuIconSize = 16;

// A one-line field on the editor field's surface.
QLineEdit* sheetField(std::string_view placeholder, const QFont& font) {
    // One word serves as placeholder and as accessible name. The placeholder vanishes once
    // something is typed, but assistive technologies can still name the field.
    auto* field = new QLineEdit;
    field->setFrame(false);
    makeBareField(field);
    field->setFont(font);
    field->setPlaceholderText(qTranslated(placeholder));
    field->setAccessibleName(qTranslated(placeholder));
    return field;
}

MainIconButton* footerButton(std::string symbolName, std::string_view label, MainIconButton::Look look,
                             QWidget* owner) {
    auto* button =
        new MainIconButton(std::move(symbolName), qTranslated(label), look, sheetButtonSize, owner);
    button->setFixedSize(static_cast<int>(sheetButtonSize), static_cast<int>(sheetButtonSize));
    return button;
}

// Shows the text unless the field holds it already, so that typing keeps its cursor.
void showLineText(QLineEdit* field, const std::string& text) {
    const QString shown = qText(text);
    if (field->text() != shown) {
        // Writing the draft's text back is not an edit by the user, so the field sends no change
        // signal for it.
        const QSignalBlocker quiet(field);
        field->setText(shown);
    }
}

} // namespace

// The base class is initialised before the members, so the title can still ask the draft whether
// it is new; the move into draft_ comes after. In the body the first refresh() comes last, because
// it touches widgets from the header, the policy row, the steps, the report area and the footer.
RoutineEditorSheet::RoutineEditorSheet(RoutinesStore& store, MainModel& model, std::optional<Routine> saved,
                                       RoutineDraft draft, Callbacks callbacks, QWidget* parent)
    : WindowSheet(parent,
                  qTranslated(draft.isNew() ? RoutinesStrings::newRoutine : RoutinesStrings::editRoutine))
    , store_(store)
    , model_(model)
    , saved_(std::move(saved))
    , draft_(std::move(draft))
    , callbacks_(std::move(callbacks)) {
    setFixedSize(sheetSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    column->setSpacing(sheetRowSpacing);
    column->addWidget(makeHeader());
    column->addWidget(makePolicyRow());
    // The stretch gives the spare height to the steps, while the other rows keep the height they
    // ask for.
    column->addWidget(makeSteps(), 1);
    // Starts with an empty widget, which showReport() replaces when there is a report.
    reportArea_ = quietScrollArea(new QWidget, this);
    reportArea_->setMaximumHeight(sheetReportHeight);
    reportArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    reportArea_->hide();
    column->addWidget(reportArea_);
    column->addWidget(makeFooter());
    applyAppTheme(this);
    // Repaints with the new colours after a theme change. The overload has to be named, since
    // update() exists with several parameter lists.
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));

    RoutineRunStore& runs = store_.runs();
    // Runs belong to the application and can start or end without this sheet's doing, so both the
    // running routine and the last report lead to a refresh.
    subscriptions_.push_back(runs.runningRoutineID.observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(runs.lastReport.observe([this](const auto&) { refresh(); }));
    refresh();
}

RoutineEditorSheet::~RoutineEditorSheet() = default;

WindowConfirmation* RoutineEditorSheet::confirmation() const {
    return confirmation_;
}

QWidget* RoutineEditorSheet::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sheetHeaderSpacing);

    emojiField_ = sheetField(RoutinesStrings::emoji, emojiFont(sheetEmojiSize));
    emojiField_->setAlignment(Qt::AlignCenter);
    auto* emojiSurface = new EditorField(emojiField_, header);
    emojiSurface->setFixedWidth(sheetEmojiWidth);
    row->addWidget(emojiSurface);
    // textEdited is sent for the user's typing and not for setText(), so the field being written
    // by refresh() does not come back here as another edit.
    connect(emojiField_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        RoutineDraft edited = draft_;
        // The draft takes what keptEmoji() leaves of the typed text. If that differs from what was
        // typed, refresh() puts the kept text into the field, so the field and the draft agree.
        edited.emoji = RoutineEditorState::keptEmoji(typed.toStdString());
        setDraft(std::move(edited));
    });

    nameField_ = sheetField(RoutinesStrings::routineName, fontOf(Theme::Typography::title, this));
    nameSurface_ = new EditorField(nameField_, header);
    row->addWidget(nameSurface_, 1);
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        RoutineDraft edited = draft_;
        edited.name = RoutineEditorState::keptName(typed.toStdString());
        setDraft(std::move(edited));
    });
    return header;
}

QWidget* RoutineEditorSheet::makePolicyRow() {
    auto* policy = new QWidget(this);
    auto* row = new QHBoxLayout(policy);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sheetPolicySpacing);
    // The initial true is a stand-by value; the first refresh() sets the switch from the draft's
    // failure policy.
    keepGoing_ = new NeonSwitch(qTranslated(RoutinesStrings::keepGoing), true, policy);
    row->addWidget(keepGoing_, 0, Qt::AlignVCenter);
    // clicked reports the user's action and is not sent by the setChecked() in refresh(), which
    // would otherwise lead back into setDraft().
    connect(keepGoing_, &QAbstractButton::clicked, this, [this](bool keepsGoing) {
        RoutineDraft edited = draft_;
        edited.failurePolicy = keepsGoing ? RoutineFailurePolicy::keepGoing : RoutineFailurePolicy::stop;
        setDraft(std::move(edited));
    });
    row->addStretch(1);
    return policy;
}

// The column's order is relied on later: the line for no steps comes first, the cards go in
// directly below it, and the plus button, the command warning and the stretch stay beneath them.
QWidget* RoutineEditorSheet::makeSteps() {
    auto* steps = new QWidget;
    stepsColumn_ = new QVBoxLayout(steps);
    stepsColumn_->setContentsMargins(0, 0, 0, 0);
    stepsColumn_->setSpacing(sheetStepSpacing);

    noSteps_ = themedLabel(qTranslated(RoutinesStrings::noSteps), Theme::Typography::body,
                           Palette::textSecondary, steps);
    noSteps_->setContentsMargins(0, sheetNoStepsPadding, 0, sheetNoStepsPadding);
    stepsColumn_->addWidget(noSteps_);

    addStep_ = new DiscMenuButton("plus", sheetButtonSize, qTranslated(RoutinesStrings::addStep), steps);
    for (RoutineStepKind kind : allCases<RoutineStepKind>()) {
        QAction* entry =
            addStep_->menu()->addAction(symbolIcon(RoutineStepPresentation::symbolName(kind),
                                                   sheetMenuIconSize, colorOf(Palette::textPrimary())),
                                        menuEntryText(RoutineStepPresentation::kindTitle(kind)));
        connect(entry, &QAction::triggered, this, [this, kind] {
            // setDraft() comes first, so that the draft already ends with the new step when
            // focusNewStep() reads its identifier.
            setDraft(draft_.adding(kind, store_.identifiers()));
            focusNewStep();
        });
    }
    stepsColumn_->addWidget(addStep_, 0, Qt::AlignLeft);

    commandWarning_ = new Callout("exclamationmark.triangle.fill", Palette::warning(),
                                  qTranslated(RoutinesStrings::runsCommands),
                                  new InfoButton(qTranslated(RoutinesStrings::commandsWarning)), steps);
    stepsColumn_->addWidget(commandWarning_);
    stepsColumn_->addStretch(1);
    return quietScrollArea(steps, this);
}

QWidget* RoutineEditorSheet::makeFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(sheetHeaderSpacing);
    // Test and stop are neighbours in the row and take turns: refresh() shows one and hides the
    // other.
    delete_ = footerButton("trash", RoutinesStrings::removeRoutine, {.tint = Palette::danger()}, footer);
    test_ = footerButton("play.fill", RoutinesStrings::testRoutine, {}, footer);
    stop_ = footerButton("stop.fill", RoutinesStrings::stopRoutine, {.tint = Palette::warning()}, footer);
    cancel_ = footerButton("xmark", "Cancelar", {}, footer);
    save_ = footerButton("checkmark", RoutinesStrings::saveRoutine,
                         {.tint = std::nullopt, .isProminent = true}, footer);
    row->addWidget(delete_);
    row->addWidget(test_);
    row->addWidget(stop_);
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(save_);
    connect(delete_, &QAbstractButton::clicked, this, &RoutineEditorSheet::remove);
    connect(test_, &QAbstractButton::clicked, this, &RoutineEditorSheet::test);
    connect(stop_, &QAbstractButton::clicked, this, &RoutineEditorSheet::stop);
    connect(cancel_, &QAbstractButton::clicked, this, &RoutineEditorSheet::cancel);
    connect(save_, &QAbstractButton::clicked, this, &RoutineEditorSheet::save);
    // What a step's field of several lines holds is applied with the routine.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Return and Enter are separate keys to Qt, the main one and the one on the keypad, so
        // both get a shortcut. The window context makes them work from any field of the sheet.
        // They click the save button, and as click() does nothing on a disabled button, they obey
        // the same condition.
        auto* saving = new QShortcut(QKeySequence(Qt::ControlModifier | key), save_, nullptr, nullptr,
                                     Qt::WindowShortcut);
        connect(saving, &QShortcut::activated, save_, &QAbstractButton::click);
    }
    // A routine never saved has nothing to remove.
    delete_->setVisible(!draft_.isNew());
    return footer;
}

// Follows the order of the state, since the map is sorted by identifier. at() relies on
// showCards() having made a card for each step of the current state, which refresh() sees to.
std::vector<RoutineStepCard*> RoutineEditorSheet::cards() const {
    std::vector<RoutineStepCard*> ordered;
    for (const RoutineEditorState::Card& card : state_.cards) {
        ordered.push_back(cards_.at(card.stepID));
    }
    return ordered;
}

// The way in for changes to the draft. Callers pass a complete new draft, so an edit is seen whole
// and the sheet is never refreshed halfway through one.
void RoutineEditorSheet::setDraft(RoutineDraft draft) {
    draft_ = std::move(draft);
    refresh();
}

// Can be called at any time and as often as needed: what already matches is left alone, which
// keeps the cursor, the focus and the scroll position through typing.
void RoutineEditorSheet::refresh() {
    const RoutineRunStore& runs = store_.runs();
    // Comes first because everything below reads this state, the cards and the report included.
    state_ = RoutineEditorState::of(draft_, saved_, runs.runningRoutineID.value(), runs.lastReport.value());

    showLineText(emojiField_, draft_.emoji);
    // The empty field's word is drawn as small as it must be to show whole in so narrow a field.
    emojiField_->setFont(draft_.emoji.empty() ? fitText(emojiField_->placeholderText(),
                                                        fontOf(Theme::TextStyle{sheetEmojiSize}, this),
                                                        sheetEmojiTextWidth, sheetEmojiPlaceholderScale)
                                                    .font
                                              : emojiFont(sheetEmojiSize));
    showLineText(nameField_, draft_.name);
    nameSurface_->setInvalid(state_.isNameInvalid);
    keepGoing_->setChecked(draft_.failurePolicy == RoutineFailurePolicy::keepGoing);
    const QString policyText = qTranslated(state_.policyExplained);
    // The explanation changes with the policy, and the info button gets its text when it is built,
    // so a new text means a new button. Comparing with the one shown avoids replacing it on every
    // keystroke.
    if (policyInfo_ == nullptr || policyInfo_->accessibleDescription() != policyText) {
        auto* info = new InfoButton(policyText, keepGoing_->parentWidget());
        auto* row = static_cast<QHBoxLayout*>(keepGoing_->parentWidget()->layout());
        if (policyInfo_ != nullptr) {
            // replaceWidget() returns the layout item of the old button, which now belongs to the
            // caller, so it is deleted here. The button itself is a separate object and goes with
            // deleteLater().
            delete row->replaceWidget(policyInfo_, info);
            policyInfo_->deleteLater();
        } else {
            // Place 1 lies between the switch at 0 and the stretch.
            row->insertWidget(1, info, 0, Qt::AlignVCenter);
        }
        policyInfo_ = info;
    }

    noSteps_->setVisible(draft_.steps().empty());
    showCards();
    addStep_->setEnabled(state_.canAddStep);
    commandWarning_->setVisible(state_.runsCommands);
    showReport();

    test_->setVisible(!state_.isRunningThis);
    test_->setEnabled(state_.canTest);
    stop_->setVisible(state_.isRunningThis);
    save_->setEnabled(state_.canSave);
}

// Cards are matched to steps by identifier and reused, so an edit or a move does not destroy the
// field being typed in. Take steps A, B, C at places 1, 2, 3 and remove B: A stays, C is wanted at
// 2 but found at 3 and is moved there, and B, missing from the new map, is then taken out.
void RoutineEditorSheet::showCards() {
    std::map<Uuid, RoutineStepCard*> shown;
    // Below the line that says there are no steps.
    int place = stepsColumn_->indexOf(noSteps_) + 1;
    for (const RoutineEditorState::Card& card : state_.cards) {
        // Card numbers count from 1 as shown to the user, so card 1 reads the step at index 0.
        const RoutineDraft::Step& step = draft_.steps()[static_cast<std::size_t>(card.number - 1)];
        RoutineStepCard* widget = nullptr;
        if (const auto found = cards_.find(step.id); found != cards_.end()) {
            widget = found->second;
        } else {
            // Copied because step refers into draft_, which the first edit replaces, while the
            // card's callbacks live on. They go by identifier, not by place, so they still hit the
            // right step after a move.
            const Uuid id = step.id;
            widget = new RoutineStepCard(
                step, store_.services(), model_,
                {.onChange = [this,
                              id](const RoutineStep& edited) { setDraft(draft_.replacing(id, edited)); },
                 .onMove = [this, id](int offset) { setDraft(draft_.moving(id, offset)); },
                 .onRemove = [this, id] { setDraft(draft_.removing(id)); },
                 .onDropStep = [this, id](const Uuid& dropped) { setDraft(draft_.movingOnto(dropped, id)); }},
                stepsColumn_->parentWidget());
        }
        widget->display(card.number, step, card.problem, card.canMoveUp, card.canMoveDown);
        // A new card is not in the layout yet and indexOf() gives -1, so it is inserted by the
        // same branch that moves a misplaced one. A card already in place is not touched.
        if (stepsColumn_->indexOf(widget) != place) {
            stepsColumn_->removeWidget(widget);
            stepsColumn_->insertWidget(place, widget);
        }
        widget->show();
        shown.emplace(step.id, widget);
        ++place;
    }
    // cards_ still holds the previous set here; it is replaced after the leftovers have been
    // found.
    for (const auto& [id, widget] : cards_) {
        if (!shown.contains(id)) {
            // The press that removed the step may come from inside its card.
            stepsColumn_->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    cards_ = std::move(shown);
}

void RoutineEditorSheet::focusNewStep() {
    // back() has no meaning on an empty list.
    if (draft_.steps().empty()) {
        return;
    }
    // Once the menu has closed and given the focus back to "+": the step added is what is
    // filled in next.
    QMetaObject::invokeMethod(
        this,
        [this, id = draft_.steps().back().id] {
            // Looked up by identifier when the queued call runs, since the step may have been
            // removed in the meantime. With the sheet as context, Qt drops the call if the sheet
            // is gone by then.
            const auto card = cards_.find(id);
            if (card == cards_.end()) {
                return;
            }
            if (QWidget* first = ReadingOrderFocus::next(card->second, nullptr, true)) {
                first->setFocus(Qt::OtherFocusReason);
            }
        },
        Qt::QueuedConnection);
}

// The steps are part of the comparison as the view is built from both: editing a step renews the
// view under an unchanged report. When neither has changed the view stays, along with its scroll
// position.
void RoutineEditorSheet::showReport() {
    std::optional<std::pair<RoutineReport, std::vector<RoutineStep>>> wanted;
    if (state_.report) {
        wanted.emplace(*state_.report, draft_.routine().steps);
    }
    if (wanted == shownReport_) {
        return;
    }
    shownReport_ = std::move(wanted);
    // Cleared before the old content is deleted below, so that it does not point at a destroyed
    // view.
    reportView_ = nullptr;
    if (!shownReport_) {
        reportArea_->hide();
        return;
    }
    reportView_ = new RoutineReportView(shownReport_->first, shownReport_->second);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(reportView_);
    // takeWidget() hands the old content over to the caller, so it has to be deleted here, and the
    // old view goes with it as its child.
    delete reportArea_->takeWidget();
    reportArea_->setWidget(content);
    // Has to follow setWidget(), which turns the filling on for the widget it is given; the
    // sheet's own background is meant to show through.
    content->setAutoFillBackground(false);
    reportArea_->show();
}

// On a refusal the sheet stays open with the draft untouched, so the user can make room and try
// again.
void RoutineEditorSheet::save() {
    if (!state_.canSave) {
        return;
    }
    const Routine routine = draft_.routine();
    if (!store_.saveRoutine(routine)) {
        store_.reportFailure(L10n::tr(RoutinesStrings::noRoomForRoutine));
        return;
    }
    // Must come before onClose: the owner notes a new routine's identifier here and gives it to
    // the key on closing. The other way round it would close with nothing noted.
    if (callbacks_.onSaved) {
        callbacks_.onSaved(routine);
    }
    // Last, because the owner hides the sheet and schedules its deletion in response.
    if (callbacks_.onClose) {
        callbacks_.onClose();
    }
}

void RoutineEditorSheet::cancel() {
    // With nothing to lose the sheet closes without a question; otherwise it closes once the user
    // agrees to discard, and stays as it is if not.
    if (!state_.closingAsks) {
        if (callbacks_.onClose) {
            callbacks_.onClose();
        }
        return;
    }
    ask(RoutinesStrings::confirmDiscard, {}, RoutinesStrings::discard, RoutinesStrings::keepEditing, true,
        [this] {
            if (callbacks_.onClose) {
                callbacks_.onClose();
            }
        });
}

// A dismissal that arrives as reject() gets the same question about unsaved changes as the cancel
// button.
void RoutineEditorSheet::reject() {
    cancel();
}

void RoutineEditorSheet::test() {
    if (!state_.canTest) {
        return;
    }
    // A routine with commands is confirmed first, since testing is no simulation. Others start at
    // once.
    if (state_.runsCommands) {
        ask(RoutinesStrings::confirmTest, RoutinesStrings::commandsRunForReal, RoutinesStrings::runNow,
            "Cancelar", false, [this] { run(); });
        return;
    }
    run();
}

// Nothing is updated here: the start and the report come back through the observed run store, and
// refresh() swaps the test button for the stop button.
void RoutineEditorSheet::run() {
    // The draft as it stands on screen, saved or not; nothing is saved. A busy answer becomes the
    // store's passing notice.
    store_.runRoutine(draft_.routine());
}

// Stops the application's one run, whichever it is. The button is shown just while that run is
// this routine's.
void RoutineEditorSheet::stop() {
    store_.stopRoutine();
}

// Unlike saving, this leaves onSaved out, so closing afterwards gives the key no routine.
void RoutineEditorSheet::remove() {
    if (draft_.isNew()) {
        return;
    }
    ask(RoutinesStrings::confirmRemove, RoutinesStrings::removeExplained, "Remover", "Cancelar", true,
        [this] {
            // Removal comes before closing, since closing puts the sheet on its way to deletion.
            store_.removeRoutine(draft_.routineID());
            if (callbacks_.onClose) {
                callbacks_.onClose();
            }
        });
}

// Shared by discarding, testing and removing. The title, the message and the button words are
// source texts and are translated here; an empty message leaves that line out of translation.
void RoutineEditorSheet::ask(std::string_view title, std::string_view message, std::string_view confirm,
                             std::string_view cancel, bool isDestructive, std::function<void()> onConfirm) {
    // One question at a time: asking again while one is open is ignored, and the first keeps its
    // own action.
    if (confirmation_ != nullptr) {
        return;
    }
    confirmation_ =
        new WindowConfirmation(this, {.title = qTranslated(title),
                                      .message = message.empty() ? QString() : qTranslated(message),
                                      .confirm = qTranslated(confirm),
                                      .cancel = qTranslated(cancel),
                                      .isDestructive = isDestructive});
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    // The answer itself acts, never a flag read after the question has closed.
    connect(confirmation_, &WindowConfirmation::answered, this,
            [onConfirm = std::move(onConfirm)](bool confirmed) {
                // A refusal needs no action of its own, as the sheet is still open underneath with
                // its draft.
                if (confirmed) {
                    onConfirm();
                }
            });
    confirmation_->open();
}

void RoutineEditorSheet::paintEvent(QPaintEvent*) {
    // Fills the whole sheet with the theme's base colour, read at each paint, so a theme change
    // needs just a repaint.
    QPainter(this).fillRect(rect(), colorOf(Palette::base()));
}

} // namespace kestrune

#include "moc_RoutineEditorSheet.cpp"
