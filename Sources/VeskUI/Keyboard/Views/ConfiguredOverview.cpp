/*
 * Shows the edited profile's changes as a heading over a grid of rows, all built from a snapshot
 * of the store. A change in the store or the knob mode takes a new snapshot, and only one that
 * differs from the last replaces the whole body. Clicks in the rows and the header go to the store
 * and come back by that same path. The number of columns follows the width and the widest row,
 * worked out after each build and each resize.
 */
#include "VeskUI/Keyboard/Views/ConfiguredOverview.hpp"

#include "VeskRules/Editing/ChangedControl.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Keyboard/Views/ChangedKeys.hpp"
#include "VeskUI/Profiles/ProfileIdentity.hpp"
#include "VeskUI/Profiles/ProfilesStore.hpp"
#include "VeskUI/Services/FollowChanges.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrune {

namespace {

constexpr int overviewPadding = 24, overviewSpacing = 16, overviewRowSpacing = 8;

// The profile's own heading (its panel title), else where the functions apply.
std::string overviewHeading(const Profile& profile) {
    if (std::optional<std::string> heading = ProfileIdentity::heading(profile)) {
        // Moves the string out of the optional instead of copying it.
        return *std::move(heading);
    }
    return profile.isGlobal() ? L10n::tr("Em todos os apps") : L10n::tr("No %@", profile.displayName());
}

} // namespace

ConfiguredOverviewContent ConfiguredOverviewContent::of(const ProfilesStore& profiles,
                                                        const KnobModeState& modeState) {
    const Configuration& configuration = profiles.configuration().value();
    const Profile profile = profiles.selectedProfile();
    ConfiguredOverviewContent content{
        .heading = overviewHeading(profile),
        .controls = ConfiguredSummary::controls(ControlPresentations(
            ProfileResolver::resolve(configuration, profile.id), profile, modeState, configuration.routines)),
        .undoable = {},
    };
    // The rows and the right to undo come from separate sources: a control may be listed without
    // being in this set, and its row then has no undo button. build looks controls up by their
    // id(), so both kinds of id must agree.
    for (const ChangedControl& change :
         changedControls(configuration, profiles.selectedProfileID().value())) {
        if (change.canUndo()) {
            content.undoable.emplace(change.id());
        }
    }
    return content;
}

ConfiguredOverview::ConfiguredOverview(ProfilesStore& profiles, const Observable<KnobModeState>& modeState,
                                       QWidget* parent)
    : QWidget(parent)
    , profiles_(profiles)
    , modeState_(modeState)
    , column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    content_ = ConfiguredOverviewContent::of(profiles_, modeState_.value());
    // The widget may not have its final width yet, so this first column count is provisional;
    // resizeEvent corrects it.
    build();
    followChanges(
        subscriptions_, [this] { refresh(); }, profiles_.configuration(), profiles_.selectedProfileID(),
        modeState_);
}

void ConfiguredOverview::refresh() {
    ConfiguredOverviewContent content = ConfiguredOverviewContent::of(profiles_, modeState_.value());
    // A change that leaves the snapshot equal ends here, which keeps the body on screen together
    // with its scroll position.
    if (content == content_) {
        return;
    }
    content_ = std::move(content);
    build();
}

void ConfiguredOverview::build() {
    // The old body may hold the button whose click brought this change: it goes once that is over.
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    // The old body lives on until its deferred deletion, but these must stop pointing into it. A
    // null grid_ also makes arrangeRows do nothing when the new body has no rows.
    changesHeader_ = nullptr;
    emptyLine_ = nullptr;
    grid_ = nullptr;
    rows_.clear();

    body_ = new QWidget(this);
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(overviewPadding, overviewPadding, overviewPadding, overviewPadding);
    stack->setSpacing(overviewSpacing);
    QLabel* heading =
        themedLabel(qText(content_.heading), Theme::Typography::title, &Palette::textPrimary, this);
    heading->setParent(body_);
    heading_ = heading;
    markAsHeading(heading_, heading->text());
    stack->addWidget(heading_);

    if (content_.controls.empty()) {
        emptyLine_ = new QWidget(body_);
        auto* line = new QHBoxLayout(emptyLine_);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(4);
        QLabel* nothing = themedLabel(qTranslated("Nada configurado"), Theme::Typography::body,
                                      &Palette::textTertiary, this);
        nothing->setParent(emptyLine_);
        line->addWidget(nothing, 0, Qt::AlignVCenter);
        line->addWidget(
            new InfoButton(qTranslated("Nada configurado ainda: o teclado funciona como sai da caixa."),
                           emptyLine_),
            0, Qt::AlignVCenter);
        line->addStretch(1);
        stack->addWidget(emptyLine_);
        stack->addStretch(1);
    } else {
        changesHeader_ = new ChangedKeysHeader(
            profiles_.canUndoAllChanges(), [this] { profiles_.undoAllChanges(); }, body_);
        stack->addWidget(changesHeader_);
        // The list starts closer to its header than the other items are to each other.
        stack->addSpacing(overviewRowSpacing - overviewSpacing);
        auto* list = new QWidget;
        grid_ = new QGridLayout(list);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setHorizontalSpacing(columnSpacing);
        grid_->setVerticalSpacing(overviewRowSpacing);
        grid_->setAlignment(Qt::AlignTop);
        for (const ConfiguredControl& control : content_.controls) {
            // Copied for the callbacks below, because control refers into content_, which the next
            // differing snapshot replaces.
            const ControlID id = control.control;
            rows_.push_back(new ChangedKeyRow(
                control, content_.undoable.contains(control.id()),
                [this, id] { withMotion(MainMotion::swap, [&] { profiles_.selectedControl().set(id); }); },
                [this, id] { profiles_.undoChange(id); }, list));
        }
        stack->addWidget(quietScrollArea(list, body_), 1);
        // arrangeRows never arrives at zero columns, so this makes it place the new rows even when
        // their count of columns is the same as before.
        columns_ = 0;
        arrangeRows();
    }
    column_->addWidget(body_);
    body_->show();
    revealWithMotion(body_);
}

void ConfiguredOverview::arrangeRows() {
    if (!grid_) {
        return;
    }
    // Measured on the overview itself, since the new body has not been laid out yet; the limit at
    // 0 covers widths below the two paddings, 48 together.
    const int available = std::max(0, width() - 2 * overviewPadding);
    int columnWidth = minimumColumnWidth;
    for (const ChangedKeyRow* row : rows_) {
        // The widest row sets the width for all, so several columns appear only where no title has
        // to be cut.
        columnWidth = std::max(columnWidth, row->wholeWidth());
    }
    // n columns need n widths and n - 1 gaps, hence the one gap added above. For example, with 652
    // available, rows of 300 and gaps of 12, 664 / 312 gives 2; a single column remains even when
    // it does not fit.
    const int columns = std::max(1, (available + columnSpacing) / (columnWidth + columnSpacing));
    // Most steps of a resize keep the count, and the rows then stay where they are.
    if (columns == columns_) {
        return;
    }
    for (ChangedKeyRow* row : rows_) {
        grid_->removeWidget(row);
    }
    // A grid layout keeps its columns once made. Going from 3 to 2, the empty third would
    // otherwise hold on to its stretch and a share of the width.
    for (int column = 0; column < grid_->columnCount(); ++column) {
        grid_->setColumnStretch(column, 0);
    }
    columns_ = columns;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const int position = static_cast<int>(index);
        // Fills row by row: with 2 columns, the item at position 3 lands in row 1, column 1, both
        // counted from 0.
        grid_->addWidget(rows_[index], position / columns, position % columns);
    }
    // Equal stretch gives the columns equal shares of the spare width.
    for (int column = 0; column < columns; ++column) {
        grid_->setColumnStretch(column, 1);
    }
}

void ConfiguredOverview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeRows();
}

} // namespace kestrune

#include "moc_ConfiguredOverview.cpp"
