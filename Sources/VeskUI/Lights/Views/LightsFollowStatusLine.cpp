/*
 * Renders a follower state as a mark, a label and an optional info button in one row. The
 * constructor and later updates share setState(), which ignores a repeated state, and otherwise
 * empties the row and builds it anew from LightsFollowStatus.
 */
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/LightsFollowStatus.hpp"
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"

#include <QHBoxLayout>

namespace kestrune {

namespace {

constexpr double markSize = 14;

} // namespace

LightsFollowStatusLine::LightsFollowStatusLine(const KeyColorFollowState& state, bool schedulingOn,
                                               QWidget* parent)
    : QWidget(parent)
    , row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(8);
    setState(state, schedulingOn);
}

void LightsFollowStatusLine::clear() {
    // Null pointers are fine here, since delete ignores them; the first call finds all three null.
    for (QWidget* child : {mark_, static_cast<QWidget*>(label_), static_cast<QWidget*>(info_)}) {
        delete child;
    }
    mark_ = nullptr;
    label_ = nullptr;
    info_ = nullptr;
    // The deleted widgets leave the layout by themselves, but the trailing stretch stays and would
    // pile up with each rebuild. takeAt() hands over ownership, hence the delete.
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item;
    }
}

void LightsFollowStatusLine::setState(const KeyColorFollowState& state, bool schedulingOn) {
    // Both remembered values start empty, so the constructor's call never stops here.
    if (shown_ == state && shownScheduling_ == schedulingOn) {
        return;
    }
    shown_ = state;
    shownScheduling_ = schedulingOn;
    // Runs before the status is tested, so the accessors return null when there is nothing to
    // show.
    clear();
    const std::optional<LightsFollowStatus> status = LightsFollowStatus::of(state, schedulingOn);
    setAccessibleName(status ? qText(status->label) : QString());
    if (!status) {
        hide();
        return;
    }
    // Shown again only where it was hidden here, so a line that is not yet in a window stays put.
    if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        show();
    }
    const ToneSource tint = status->isCaution ? Palette::caution : Palette::textSecondary;
    // A status without a symbol gets the spinner in its place.
    if (status->symbolName) {
        mark_ = new SymbolMark(*status->symbolName, markSize, tint, this);
    } else {
        mark_ = new ActivitySpinner(markSize, this);
    }
    label_ = themedLabel(qText(status->label), Theme::Typography::caption, tint, this);
    row_->addWidget(mark_, 0, Qt::AlignVCenter);
    row_->addWidget(label_, 0, Qt::AlignVCenter);
    if (status->info) {
        info_ = lightsInfoButton(*status->info, this);
        row_->addWidget(info_, 0, Qt::AlignVCenter);
    }
    row_->addStretch();
}

} // namespace kestrune

#include "moc_LightsFollowStatusLine.cpp"
