#include "VeskUI/Design/Views/ChoiceBar.hpp"

#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/ControlPainting.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace kestrune {

namespace {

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

protected:
    void paintEvent(QPaintEvent*) override {
        const ResolvedTheme theme = Palette::theme();
        const SegmentLook look = choiceSegmentLook(isChecked(), theme);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds = rect();
        if (look.fill) {
            painter.fillPath(roundedPath(bounds, 8), colorOf(*look.fill));
        }
        if (look.border) {
            strokeRoundedInside(painter, bounds, 8, *look.border, 1.5);
        }
        const QRectF content = bounds.adjusted(8, 0, -8, 0);
        const QFont titleFont = fontOf(Theme::Typography::body.weighted(look.titleWeight), this);
        const ChoiceMarkLook mark{Theme::Typography::headline.size, this};
        const double markWidth = mark.width(item_.mark);
        const FittedText title =
            fitText(qText(item_.title), titleFont, std::max(0.0, content.width() - markWidth - 8), 0.8);
        const double titleWidth = QFontMetricsF(title.font).horizontalAdvance(title.text);
        double x = content.center().x() - (markWidth + 8 + titleWidth) / 2;
        mark.draw(painter, QRectF(x, bounds.center().y() - 11, markWidth, 22), item_.mark,
                  colorOf(look.mark));
        x += markWidth + 8;
        painter.setFont(title.font);
        painter.setPen(colorOf(look.title));
        painter.drawText(QRectF(x, bounds.top(), titleWidth + 1, bounds.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, title.text);
    }

private:
    ChoiceItem item_;
};

} // namespace

ChoiceBar::ChoiceBar(std::vector<ChoiceItem> items, std::string selection, QString label,
                     std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QWidget(parent)
    , items_(std::move(items))
    , selection_(std::move(selection)) {
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
    for (const ChoiceItem& item : items_) {
        auto* segment = new ChoiceSegment(item, this);
        segments_.push_back(segment);
        connect(segment, &QAbstractButton::clicked, this, [this, segment, onSelect] {
            // The bar changes nothing itself: the owner's next selection decides what is highlighted.
            segment->setChecked(segment->item().value == selection_);
            onSelect(segment->item().value);
        });
    }
    setSelection(selection_);
}

void ChoiceBar::setSelection(std::string selection) {
    selection_ = std::move(selection);
    for (ControlButton* segment : segments_) {
        segment->setChecked(static_cast<ChoiceSegment*>(segment)->item().value == selection_);
    }
    update();
}

QSize ChoiceBar::sizeHint() const {
    double width = 6;
    for (ControlButton* segment : segments_) {
        const auto& item = static_cast<ChoiceSegment*>(segment)->item();
        width += QFontMetricsF(fontOf(Theme::Typography::body.weighted(Theme::FontWeight::semibold), this))
                     .horizontalAdvance(qText(item.title)) +
                 16 + 8 + 24 + 3;
    }
    return {static_cast<int>(std::ceil(width)), 46};
}

void ChoiceBar::resizeEvent(QResizeEvent*) {
    layoutSegments();
}

void ChoiceBar::layoutSegments() {
    if (segments_.empty()) {
        return;
    }
    const double inner = width() - 6 - 3.0 * static_cast<double>(segments_.size() - 1);
    const double each = inner / static_cast<double>(segments_.size());
    double x = 3;
    for (ControlButton* segment : segments_) {
        segment->setGeometry(static_cast<int>(std::lround(x)), 3, static_cast<int>(std::lround(each)),
                             height() - 6);
        x += each + 3;
    }
}

void ChoiceBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), 11), colorOf(Palette::fill()));
    strokeRoundedInside(painter, rect(), 11, Palette::hairline(), 1);
}

} // namespace kestrune
