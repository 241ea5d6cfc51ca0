/*
 * Lays out equal-width checkable segments on a rounded track and reports clicks without moving the
 * highlight itself. One measurement drives the arrangement: each segment gives the width its mark
 * and title need side by side, and if one needs more than its share of the bar, they all stack the
 * mark over the title. The height for a width, the resize handler and the layout step rest on that
 * same test, so they agree. The selection is held as a value; a segment's checked state is derived
 * from it and picks its painted look.
 */
#include "VeskUI/Design/Views/ChoiceBar.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

// The inset is both the margin round the segments and the gap between two of them, so a change
// here moves segmentWidth, sizeHint and layoutSegments together.
constexpr int choiceBarInset = 3;
constexpr int choiceBarHeight = 46;
constexpr double segmentPadding = 8;
constexpr double markGap = 8;
constexpr double markHeight = 22;
constexpr double stackedMarkGap = 2;
constexpr double stackedPadding = 6;

QFont segmentTitleFont(Theme::FontWeight weight, const QWidget* widget) {
    return fontOf(Theme::Typography::body.weighted(weight), widget);
}

class ChoiceSegment final : public ControlButton {
public:
    ChoiceSegment(const ChoiceItem& item, QWidget* parent)
        : ControlButton(parent)
        , item_(item) {
        setCheckable(true);
        setText(qText(item.title));
        setAccessibleName(qText(item.title));
    }

    const ChoiceItem& item() const { return item_; }

    // The width its mark and title take side by side, measured in the selected weight, the
    // widest: choosing a segment never changes how the bar is arranged.
    double sideBySideWidth() const {
        // The gap is counted even for an empty mark. A mark of 20 and a title of 50.3 give 20 + 8
        // + 51 + 16 = 95.
        const double title = QFontMetricsF(segmentTitleFont(Theme::FontWeight::semibold, this))
                                 .horizontalAdvance(qText(item_.title));
        return markWidth() + markGap + std::ceil(title) + 2 * segmentPadding;
    }

    static double stackedHeight(const QWidget* widget) {
        return 2 * stackedPadding + markHeight + stackedMarkGap +
               QFontMetricsF(segmentTitleFont(Theme::FontWeight::semibold, widget)).height();
    }

    // The bar calls this on each layout, so an unchanged arrangement asks for no repaint.
    void setMarkAbove(bool isAbove) {
        if (isMarkAbove_ != isAbove) {
            isMarkAbove_ = isAbove;
            update();
        }
    }

    FittedText shownTitle() const {
        // A mark above the title takes none of its width, so only the paddings come off. A segment
        // narrower than what is taken off would give a negative room, which is raised to 0 below.
        const double room = isMarkAbove_ ? width() - 2 * segmentPadding
                                         : width() - 2 * segmentPadding - markWidth() - markGap;
        return fitText(qText(item_.title), segmentTitleFont(look().titleWeight, this), std::max(0.0, room),
                       0.8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SegmentLook look = this->look();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (look.fill) {
            painter.fillPath(roundedPath(bounds, 8), colorOf(*look.fill));
        }
        if (look.border) {
            strokeRoundedInside(painter, bounds, 8, *look.border, 1.5);
        }
        const FittedText title = shownTitle();
        const QFontMetricsF metrics(title.font);
        const double titleWidth = metrics.horizontalAdvance(title.text);
        const double mark = markWidth();
        if (isMarkAbove_) {
            // Mark, gap and title are centred as one block: with a text height of 18 it is 42 tall
            // and starts 21 above the middle.
            const double top = bounds.center().y() - (markHeight + stackedMarkGap + metrics.height()) / 2;
            markLook().draw(painter, QRectF(bounds.center().x() - mark / 2, top, mark, markHeight),
                            item_.mark, colorOf(look.mark));
            painter.setFont(title.font);
            painter.setPen(colorOf(look.title));
            painter.drawText(
                QRectF(bounds.left(), top + markHeight + stackedMarkGap, bounds.width(), metrics.height()),
                Qt::AlignHCenter | Qt::AlignTop, title.text);
            return;
        }
        double x = bounds.center().x() - (mark + markGap + titleWidth) / 2;
        markLook().draw(painter, QRectF(x, bounds.center().y() - markHeight / 2, mark, markHeight),
                        item_.mark, colorOf(look.mark));
        x += mark + markGap;
        painter.setFont(title.font);
        painter.setPen(colorOf(look.title));
        // drawText clips to its rectangle, so one unit beyond the measured width leaves room for
        // rounding.
        painter.drawText(QRectF(x, bounds.top(), titleWidth + 1, bounds.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, title.text);
    }

private:
    SegmentLook look() const { return choiceSegmentLook(isChecked(), Palette::theme()); }
    ChoiceMarkLook markLook() const { return {Theme::Typography::headline.size, this}; }
    double markWidth() const { return markLook().width(item_.mark); }

    ChoiceItem item_;
    bool isMarkAbove_ = false;
};

// The cast is unchecked: it holds because the constructor puts nothing but ChoiceSegment objects
// into segments_.
const ChoiceSegment* segmentOf(const ControlButton* button) {
    return static_cast<const ChoiceSegment*>(button);
}

} // namespace

ChoiceBar::ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
                     std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , items_(std::move(items))
    , selection_(std::move(selection)) {
    setAccessibleName(label);
    // As tall as its width needs, never taller: a layout asks its height for the width it gives.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    for (const ChoiceItem& item : items_) {
        auto* segment = new ChoiceSegment(item, this);
        segments_.push_back(segment);
        // A checkable button toggles itself before it emits clicked, so the check is put back from
        // selection_ first and the owner is told after that. A click on the segment already
        // selected is reported too.
        connect(segment, &QAbstractButton::clicked, this, [this, segment, onSelect] {
            // The bar changes nothing itself: the owner's next selection decides what is highlighted.
            segment->setChecked(segment->item().value == selection_);
            onSelect(segment->item().value);
        });
    }
    setSelection(selection_);
}

// Items sharing a value light up together, and a value that no item has leaves them all unchecked.
// setChecked does not emit clicked, so onSelect is not called from here.
void ChoiceBar::setSelection(std::string selection) {
    selection_ = std::move(selection);
    for (ControlButton* segment : segments_) {
        segment->setChecked(segmentOf(segment)->item().value == selection_);
    }
    update();
}

// Takes off the margins and gaps, then divides: 300 wide with 3 segments gives (300 - 6 - 6) / 3 =
// 96. The division needs at least one segment, so callers test for an empty bar first.
double ChoiceBar::segmentWidth(int width) const {
    const auto count = static_cast<double>(segments_.size());
    return (width - 2 * choiceBarInset - choiceBarInset * (count - 1)) / count;
}

bool ChoiceBar::marksAbove(int width) const {
    const double each = segmentWidth(width);
    // A segment that needs exactly its share still fits; a wider one switches the whole bar.
    return std::ranges::any_of(segments_, [each](const ControlButton* segment) {
        return segmentOf(segment)->sideBySideWidth() > each;
    });
}

int ChoiceBar::heightForWidth(int width) const {
    if (segments_.empty() || !marksAbove(width)) {
        return choiceBarHeight;
    }
    // With a font height of 17 this is 6 + ceil(12 + 22 + 2 + 17) = 59.
    return 2 * choiceBarInset + static_cast<int>(std::ceil(ChoiceSegment::stackedHeight(this)));
}

// The segments share the width alike: the bar is natural where the widest of them is.
QSize ChoiceBar::sizeHint() const {
    double widest = 0;
    for (const ControlButton* segment : segments_) {
        widest = std::max(widest, std::ceil(segmentOf(segment)->sideBySideWidth()));
    }
    const auto count = static_cast<double>(segments_.size());
    // The inverse of segmentWidth: a widest segment of 100 among 3 gives 6 + 6 + 300 = 312, at
    // which each gets its 100 back and the marks stay beside the titles. An empty bar would count
    // -1 gaps, so that is held at 0.
    const double natural = 2 * choiceBarInset + choiceBarInset * std::max(0.0, count - 1) + widest * count;
    // The height is the one for the bar's present width, not for the width hinted here.
    return {static_cast<int>(std::ceil(natural)), heightForWidth(width())};
}

// An index past the last segment throws std::out_of_range.
FittedText ChoiceBar::shownTitle(std::size_t index) const {
    return segmentOf(segments_.at(index))->shownTitle();
}

bool ChoiceBar::showsMarksAbove() const {
    return !segments_.empty() && marksAbove(width());
}

void ChoiceBar::resizeEvent(QResizeEvent* event) {
    // Given another width, its layout asks again for the height that width needs (a resize sent
    // on showing has no old size to compare with).
    if (event->size().height() != heightForWidth(event->size().width())) {
        updateGeometry();
    }
    // Needed even when the height already fits, since the segments are placed by hand and a new
    // width moves them.
    layoutSegments();
}

void ChoiceBar::layoutSegments() {
    if (segments_.empty()) {
        return;
    }
    const double each = segmentWidth(width());
    const bool above = marksAbove(width());
    // x stays fractional and is rounded per segment, so rounding errors do not add up: 200 wide
    // with 3 segments puts them at 3, 69 and 134, each 63 wide, and the last ends at 197, leaving
    // the right margin of 3.
    double x = choiceBarInset;
    for (ControlButton* segment : segments_) {
        segment->setGeometry(static_cast<int>(std::lround(x)), choiceBarInset,
                             static_cast<int>(std::lround(each)), height() - 2 * choiceBarInset);
        static_cast<ChoiceSegment*>(segment)->setMarkAbove(above);
        x += each + choiceBarInset;
    }
}

// Draws just the track; the segments are child widgets and paint over it.
void ChoiceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 11), colorOf(Palette::fill()));
    strokeRoundedInside(painter, rect(), 11, Palette::hairline(), 1);
}

} // namespace kestrune

#include "moc_ChoiceBar.cpp"
