/*
 * Lays out a title and its info button by hand rather than with a layout, because the button must
 * sit right after the words that are shown. place() does the positioning and runs on construction,
 * on a resize and when a child's size hint changes.
 */
#include "VeskUI/Lights/Views/LightsInfoViews.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/LightsText.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int labelInfoSpacing = 4;
constexpr InfoButtonLook lightsInfoLook{rawValue(LightsText::moreInformation), Theme::Typography::body, 280,
                                        14};

} // namespace

InfoButton* lightsInfoButton(const std::string& text, QWidget* parent) {
    return new InfoButton(qText(text), parent, lightsInfoLook);
}

LightsLabelWithInfo::LightsLabelWithInfo(const std::string& title, const std::optional<std::string>& info,
                                         const Theme::TextStyle& font, QWidget* parent)
    : QWidget(parent)
    , title_(oneLineLabel(qText(title), font, Palette::textPrimary, this)) {
    title_->setParent(this);
    if (info) {
        info_ = lightsInfoButton(*info, this);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    place();
}

// The gap counts only along with the button, so a title without one gets the full width.
int LightsLabelWithInfo::infoRoom() const {
    return info_ ? labelInfoSpacing + info_->sizeHint().width() : 0;
}

QSize LightsLabelWithInfo::sizeHint() const {
    const QSize title = title_->sizeHint();
    return {title.width() + infoRoom(), std::max(title.height(), info_ ? info_->sizeHint().height() : 0)};
}

QSize LightsLabelWithInfo::minimumSizeHint() const {
    // The title's width is left out, so a parent layout may squeeze it to nothing while the button
    // keeps its room.
    return {infoRoom(), sizeHint().height()};
}

bool LightsLabelWithInfo::event(QEvent* event) {
    // The title's text or font changed its size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The parent may leave this widget's size as it is, and then no resize event would follow
        // to place the children.
        place();
    }
    return QWidget::event(event);
}

void LightsLabelWithInfo::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void LightsLabelWithInfo::place() {
    const int room = std::max(0, width() - infoRoom());
    // The shortened text is used just for measuring; the label's own text stays whole, so a wider
    // widget can show more again.
    const QString shown = elidedAtWord(title_->text(), title_->font(), room);
    // With a width of 200 and a button 20 wide, the room is 176; words measuring 120.3 give a
    // title of 121 and a button at 125. Rounding up keeps the last letter from being cut.
    const int titleWidth =
        std::min(room, static_cast<int>(std::ceil(QFontMetricsF(title_->font()).horizontalAdvance(shown))));
    const int titleHeight = title_->sizeHint().height();
    title_->setGeometry(0, (height() - titleHeight) / 2, titleWidth, titleHeight);
    if (info_) {
        const QSize button = info_->sizeHint();
        info_->setGeometry(titleWidth + labelInfoSpacing, (height() - button.height()) / 2, button.width(),
                           button.height());
    }
}

} // namespace kestrune

#include "moc_LightsInfoViews.cpp"
