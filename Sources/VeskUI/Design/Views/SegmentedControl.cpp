/*
 * Draws a pill of checkable buttons, one per option, and checks the segment whose value equals the
 * selection. The constructor builds the segments, and both the initial choice and a click go
 * through setSelection. There is no layout: sizeHint adds up the segments' own hints and
 * resizeEvent puts them in a row by the same measures, so the two have to change together. The
 * control paints the pill behind, while a segment paints its own highlight, symbol and title.
 */
#include "VeskUI/Design/Views/SegmentedControl.hpp"

#include "VeskUI/Design/Palette.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

struct SegmentMeasures {
    double spacing, padding, height, symbolSize;
};

SegmentMeasures measuresOf(SegmentedControl::Size size) {
    return size == SegmentedControl::Size::regular ? SegmentMeasures{2, 3, 26, 13}
                                                   : SegmentMeasures{4, 4, 38, 19};
}

class Segment final : public ControlButton {
public:
    Segment(SegmentedControl::Option option, bool showsTitles, std::optional<double> width,
            SegmentMeasures measures, QWidget* parent)
        : ControlButton(parent)
        , option_(std::move(option))
        , showsTitles_(showsTitles)
        , width_(width)
        , measures_(measures) {
        setCheckable(true);
        setToolTip(plainToolTip(option_.title));
        setAccessibleName(option_.title);
    }

    const SegmentedControl::Option& option() const { return option_; }

    QSize sizeHint() const override {
        // A given width wins over the content and makes the segments equally wide whatever their
        // titles.
        if (width_) {
            return {static_cast<int>(std::lround(*width_)), static_cast<int>(measures_.height)};
        }
        // The symbol with its side margins: a 13 pixel symbol alone needs 13 + 20 = 33, and with a
        // title 40 wide 13 + 24 + 6 + 40 = 83.
        double width = measures_.symbolSize + 2 * (showsTitles_ ? 12 : 10);
        if (showsTitles_) {
            // Measured in semibold, the selected weight, even when not selected, so a segment
            // keeps its width as the selection moves.
            width += 6 + QFontMetricsF(
                             fontOf(Theme::Typography::caption.weighted(Theme::FontWeight::semibold), this))
                             .horizontalAdvance(option_.title);
        }
        return {static_cast<int>(std::ceil(width)), static_cast<int>(measures_.height)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        const bool selected = isChecked();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (selected) {
            painter.fillPath(pillPath(bounds), colorOf(theme.accent.accent, 0.24));
            painter.strokePath(pillPath(bounds, 0.5), QPen(colorOf(theme.accent.bright, 0.45), 1));
        }
        const QFont titleFont =
            fontOf(Theme::Typography::caption.weighted(selected ? Theme::FontWeight::semibold
                                                                : Theme::FontWeight::regular),
                   this);
        const double titleWidth =
            showsTitles_ ? QFontMetricsF(titleFont).horizontalAdvance(option_.title) : 0;
        const double content = measures_.symbolSize + (showsTitles_ ? 6 + titleWidth : 0);
        // In bounds 83 wide, a 13 pixel symbol and a title of 40 make a content of 59, so x is
        // 41.5 - 29.5 = 12.
        const double x = bounds.center().x() - content / 2;
        drawSymbol(painter, QRectF(x, 0, measures_.symbolSize, height()), option_.symbolName,
                   measures_.symbolSize, colorOf(selected ? theme.accent.bright : theme.text.secondary));
        if (showsTitles_) {
            painter.setFont(titleFont);
            painter.setPen(colorOf(selected ? theme.text.primary : theme.text.secondary));
            // The extra pixel keeps rounding from cutting the last letter, as drawText clips to
            // its rectangle.
            painter.drawText(QRectF(x + measures_.symbolSize + 6, 0, titleWidth + 1, height()),
                             Qt::AlignVCenter | Qt::AlignLeft, option_.title);
        }
    }

private:
    SegmentedControl::Option option_;
    bool showsTitles_;
    std::optional<double> width_;
    SegmentMeasures measures_;
};

} // namespace

SegmentedControl::SegmentedControl(std::vector<Option> options, std::string selection, bool showsTitles,
                                   std::optional<double> segmentWidth, Size size,
                                   std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , options_(std::move(options))
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    for (const Option& option : options_) {
        auto* segment = new Segment(option, showsTitles, segmentWidth, measuresOf(size_), this);
        segments_.push_back(segment);
        // A click flips a checkable button's state first, so clicking the selected segment would
        // leave it unchecked; setSelection restores it. onSelect runs before that, must hold a
        // function, and must leave the control alive, as it is used afterwards.
        connect(segment, &QAbstractButton::clicked, this, [this, segment, onSelect] {
            onSelect(segment->option().value);
            setSelection(segment->option().value);
        });
    }
    setSelection(std::move(selection));
}

void SegmentedControl::setSelection(std::string selection) {
    selection_ = std::move(selection);
    for (ControlButton* segment : segments_) {
        // A value that no option has leaves every segment unchecked. setChecked does not emit
        // clicked, so onSelect is not called from here. The cast holds because the constructor
        // fills the list with Segment objects.
        segment->setChecked(static_cast<Segment*>(segment)->option().value == selection_);
    }
}

QSize SegmentedControl::sizeHint() const {
    const SegmentMeasures measures = measuresOf(size_);
    // Three segments 33 wide at the regular size take 6 of padding, 99 of segments and 4 of
    // spacing, so 109, and are 26 + 6 = 32 high.
    double width = 2 * measures.padding;
    for (std::size_t index = 0; index < segments_.size(); ++index) {
        width += segments_[index]->sizeHint().width() + (index > 0 ? measures.spacing : 0);
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(measures.height + 2 * measures.padding)};
}

void SegmentedControl::resizeEvent(QResizeEvent*) {
    const SegmentMeasures measures = measuresOf(size_);
    // Those three segments start at 3, 38 and 73, and the last ends at 106, which leaves the right
    // padding of 3.
    double x = measures.padding;
    for (ControlButton* segment : segments_) {
        const QSize hint = segment->sizeHint();
        segment->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(measures.padding),
                             hint.width(), hint.height());
        x += hint.width() + measures.spacing;
    }
}

void SegmentedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(pillPath(rect()), colorOf(Palette::fill()));
    painter.strokePath(pillPath(rect(), 0.5), QPen(colorOf(Palette::hairline()), 1));
}

} // namespace kestrune

#include "moc_SegmentedControl.cpp"
