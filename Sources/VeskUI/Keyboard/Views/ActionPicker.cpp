/*
 * Turns choices, typing and tab changes into moves on state_, then redraws the picker from that
 * state and the store. A choice or a tab change runs inside perform: the move changes state_ or
 * returns an action, write puts such an action in the recent actions and the profile, and refresh
 * brings tabs, search field, content and card up to date. Changes made elsewhere reach the same
 * refresh through the subscriptions, held back while isPerforming_ is set. The content column is
 * built anew at each refresh, the card only when state_ names another entry or none.
 */
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"

#include "VeskRules/Resolution/ResolvedBindings.hpp"
#include "VeskUI/Actions/ActionCatalog.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/ActionCategoryTabs.hpp"
#include "VeskUI/Actions/Views/ActionSearchResults.hpp"
#include "VeskUI/Actions/Views/ActionTiles.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ApplicationKeyTaps.hpp"
#include "VeskUI/Design/Views/DesktopFilePanels.hpp"
#include "VeskUI/Design/Views/FilePanels.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int pickerSpacing = 14;
constexpr int pickerTopSpacing = 12;
constexpr int pickerBodySpacing = 16;
constexpr int pickerSearchWidth = 200;
constexpr int pickerCardWidth = 360;
constexpr int pickerCardPadding = 12;
constexpr int pickerCardSpacing = 8;
constexpr double pickerCardRadius = 14;

ActionEditorContext applicationEditorContext(ProfilesStore& profiles, RoutinesStore& routines,
                                             MainModel& model) {
    FilePanels& panels = desktopFilePanels();
    // The context holds references, so the key taps must outlive the pickers using them: one
    // static instance, made at the first call, serves them all.
    static ApplicationKeyTaps keyTaps;
    return {profiles, routines, model, panels, keyTaps};
}

// The note a category adds under its tiles; none for the others.
std::optional<std::string_view> pickerCategoryInfo(ActionCategory category) {
    // The texts come back untranslated; rebuildContent translates them when it makes the info
    // button.
    switch (category) {
    case ActionCategory::hold:
        return "Ativa ao segurar a tecla e desativa ao soltar.";
    case ActionCategory::dictation:
        return "Fale e o texto é digitado no campo em foco. O áudio fica neste computador e nunca é gravado.";
    default:
        return std::nullopt;
    }
}

// The card around the open editor: the entry's title over its editor, on the picker's fill.
class PickerEditorCard final : public QWidget {
public:
    PickerEditorCard(const CatalogItem& item, ActionEditor* editor, QWidget* parent)
        : QWidget(parent) {
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        // The padding belongs to the inner widget, so it scrolls with the entry while the scroll
        // area reaches the card's edges.
        column->setContentsMargins(pickerCardPadding, pickerCardPadding, pickerCardPadding,
                                   pickerCardPadding);
        column->setSpacing(pickerCardSpacing);
        column->addWidget(
            themedLabel(qText(item.title()), Theme::Typography::headline, Palette::textPrimary));
        // The editor arrives without a parent; adding it here makes it a child of the inner
        // widget, which ties its life to the card's.
        column->addWidget(editor);
        // The stack keeps to the top. A layout aligned to the top would be given its size hint's
        // height, which for wrapping content is that of a single line.
        column->addStretch(1);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        QScrollArea* scroller = quietScrollArea(inner, this);
        // A long editor, such as many routines, goes on below the card's edge.
        showScrollBarWhenNeeded(scroller);
        layout->addWidget(scroller);
        setFixedWidth(pickerCardWidth);
        // Colours are looked up at paint time, so a repaint is all a theme change needs.
        connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = roundedPath(rect(), pickerCardRadius);
        painter.fillPath(shape, colorOf(Palette::fill()));
        strokeInside(painter, shape, colorOf(Palette::hairline()), 1);
    }
};

} // namespace

ActionPicker::ActionPicker(ProfilesStore& profiles, RoutinesStore& routines, MainModel& model,
                           KeyControl control, QWidget* parent)
    : ActionPicker(applicationEditorContext(profiles, routines, model), control, parent) {}

// The order of the members matters: state_ opens from actionInForce, which reads context_ and
// control_, so both must be declared before it.
ActionPicker::ActionPicker(ActionEditorContext context, KeyControl control, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , control_(control)
    , sections_(ActionCatalog::sections(control))
    , state_(ActionPickerState::opening(actionInForce())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pickerSpacing);

    auto* top = new QHBoxLayout;
    top->setSpacing(pickerTopSpacing);
    const CatalogItem current = CatalogItem::of(actionInForce());
    // The tabs take two categories: the one being browsed and the one the action in force belongs
    // to. They differ once the user looks around, which writes nothing, since the empty Write
    // leaves perform with only the redraw.
    tabs_ = new ActionCategoryTabs(
        sections_, state_.category, current.category(),
        [this](ActionCategory category) {
            perform([&] {
                state_.select(category, actionInForce());
                return ActionPickerState::Write();
            });
        },
        this);
    top->addWidget(tabs_, 1, Qt::AlignVCenter);
    search_ = new SearchField(
        qTranslated("Buscar ação"), [this] { perform([&] { return state_.chooseFirstResult(control_); }); },
        this);
    search_->setFixedWidth(pickerSearchWidth);
    connect(search_, &SearchField::textChanged, this, &ActionPicker::queryChanged);
    top->addWidget(search_, 0, Qt::AlignVCenter);
    layout->addLayout(top);

    // The card later joins this row at its fixed width, and the content column, the only part with
    // stretch, gives way. In a row 900 wide, an open card leaves it 900 - 360 - 16 = 524.
    body_ = new QHBoxLayout;
    body_->setSpacing(pickerBodySpacing);
    auto* column = new QWidget;
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(pickerSpacing);
    body_->addWidget(quietScrollArea(column, this), 1);
    layout->addLayout(body_, 1);

    // Must come after the widgets above: refresh uses tabs_, search_ and column_, and also body_
    // when the opening state already has an editor open.
    refresh();
    followChanges(
        subscriptions_,
        [this] {
            // One choice sets both the recent actions and the profile; without this check each
            // announcement could rebuild the content before perform does so itself.
            if (!isPerforming_) {
                refresh();
            }
        },
        context_.profiles.configuration(), context_.profiles.selectedProfileID(),
        context_.model.recentActions);
}

ActionPicker::~ActionPicker() = default;

Action ActionPicker::actionInForce() const {
    // Asked of the store at each call and not kept, so a refresh right after a write already sees
    // the new action.
    return context_.profiles.bindings().action(control_);
}

void ActionPicker::perform(const std::function<ActionPickerState::Write()>& move) {
    withMotion(MainMotion::swap, [&] {
        // The store's announcements of the write wait for the one redraw at the end.
        isPerforming_ = true;
        // An empty result means the move only changed state_, as a tab change does; the redraw
        // below follows either way.
        if (const ActionPickerState::Write written = move()) {
            write(*written);
        }
        isPerforming_ = false;
        refresh();
    });
}

void ActionPicker::write(const Action& action) {
    // A choice from the recent chips passes here too, so it is recorded again like any other.
    context_.model.recentActions.set(context_.model.recentActions.value().recording(action));
    context_.profiles.setAction(action, control_);
}

void ActionPicker::queryChanged(const QString& text) {
    // Read before the query changes, or entering and leaving a search could not be told from
    // typing within one.
    const bool wasSearching = state_.isSearching();
    state_.query = text.toStdString();
    // Typing within a search only changes the results.
    withMotion(MainMotion::swap, [&] {
        // The only case left without a redraw is a query that was no search and still is none.
        if (wasSearching != state_.isSearching() || state_.isSearching()) {
            refresh();
        }
    });
}

void ActionPicker::refresh() {
    const CatalogItem current = CatalogItem::of(actionInForce());
    tabs_->setSelection(state_.category);
    tabs_->setInUse(current.category());
    tabs_->setDimmed(state_.isSearching());
    // A move may have emptied the query (leaving the search): the field shows what the state holds.
    if (search_->editor()->text().toStdString() != state_.query) {
        // Without the blocker, search_ would report this text as if typed and enter queryChanged
        // again in the middle of the refresh.
        const QSignalBlocker quiet(search_);
        search_->editor()->setText(qText(state_.query));
    }
    rebuildContent();
    // An action applied from the open editor leaves state_.editor as it was, so the card stays and
    // the user goes on in the same fields.
    if (state_.editor != cardItem_) {
        rebuildCard();
    }
}

void ActionPicker::rebuildContent() {
    const Action inForce = actionInForce();
    const CatalogItem current = CatalogItem::of(inForce);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(pickerSpacing);
    // These point into the old content, which is about to go. Only what is built below is set
    // again, so the accessors return null for the rest.
    results_ = nullptr;
    recents_ = nullptr;
    grid_ = nullptr;
    legend_ = nullptr;
    info_ = nullptr;
    const CatalogItemChoice choose = [this](const CatalogItem& item) {
        perform([&] { return state_.choose(item); });
    };
    // A search takes the place of the category. If the control has no section for the chosen
    // category, neither branch runs and the column stays blank.
    if (state_.isSearching()) {
        results_ =
            new ActionSearchResults(state_.query, ActionCatalog::search(state_.query, control_), control_,
                                    current, state_.editor, choose, content, context_.model.desktop());
        column->addWidget(results_);
    } else if (const auto shown = std::ranges::find(sections_, state_.category, &CatalogSection::category);
               shown != sections_.end()) {
        // A chip carries a complete action, so it is applied as it is and does not pass through
        // state_.choose, the way tiles and results do.
        recents_ = new RecentActionsRow(
            context_.model.recentActions.value().available(control_), inForce,
            [this](const Action& action) { perform([&] { return ActionPickerState::apply(action); }); },
            content);
        column->addWidget(recents_);
        // Expanding is only noted in state_, with no refresh, so that the next grid built here
        // starts out the same way.
        grid_ = new ActionTileGrid(
            *shown, control_, current, state_.editor, state_.isExpanded,
            [this](bool expanded) { withMotion(MainMotion::swap, [&] { state_.isExpanded = expanded; }); },
            choose, content, context_.model.desktop());
        column->addWidget(grid_);
        // One such entry in the section is enough, whether or not the grid is expanded.
        if (std::ranges::any_of(shown->items, &ActionItemTile::needsAccessibility)) {
            legend_ = new AccessibilityLegend(content);
            column->addWidget(legend_, 0, Qt::AlignLeft);
        }
        if (const auto info = pickerCategoryInfo(state_.category)) {
            info_ = new InfoButton(qTranslated(*info), content);
            column->addWidget(info_, 0, Qt::AlignLeft);
        }
    }
    column->addStretch(1);
    if (content_ != nullptr) {
        // replaceWidget hands back the layout item of the old content, which is the caller's to
        // delete; the widget itself survives that.
        delete column_->replaceWidget(content_, content);
        // The click that brought this change may come from a tile inside the old content.
        content_->hide();
        content_->deleteLater();
    } else {
        column_->addWidget(content);
    }
    content_ = content;
    content_->show();
    revealWithMotion(content_);
}

void ActionPicker::rebuildCard() {
    // Noted before the early return below, so that a closed card also counts as up to date at the
    // next refresh.
    cardItem_ = state_.editor;
    editor_ = nullptr;
    if (card_ != nullptr) {
        // Hidden at once but deleted later, because the call may come from a widget inside this
        // very card.
        card_->hide();
        card_->deleteLater();
        card_ = nullptr;
    }
    if (!state_.editor) {
        return;
    }
    editor_ =
        new ActionEditor(*state_.editor, actionInForce(), control_, context_, [this](const Action& action) {
            perform([&] { return ActionPickerState::apply(action); });
        });
    card_ = new PickerEditorCard(*state_.editor, editor_, this);
    body_->addWidget(card_);
    revealWithMotion(card_);
}

} // namespace kestrune

#include "moc_ActionPicker.cpp"
