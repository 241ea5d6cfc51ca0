#include "VeskUI/Settings/Views/SettingsControls.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace kestrune {

namespace {

constexpr int choiceTilePadding = 8;
constexpr int choiceTileSpacing = 8;
constexpr double choiceTileRadius = 14;
// A title shrinks on its one line this far before it takes a second line.
constexpr double choiceTileTitleScale = 0.85;
constexpr int choiceTileTitleLines = 2;

} // namespace

SettingsChoiceTile::SettingsChoiceTile(QString title, bool isSelected, QWidget* picture, QWidget* parent)
    : ControlButton(parent)
    , picture_(picture) {
    setCheckable(true);
    setChecked(isSelected);
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picture_->setParent(this);
    // Clicks on the picture are the tile's.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont SettingsChoiceTile::titleFont(bool selected) const {
    const Theme::TextStyle style{Theme::Typography::caption.size,
                                 selected ? Theme::FontWeight::semibold : Theme::FontWeight::regular};
    return fontOf(style, this);
}

QSize SettingsChoiceTile::pictureSize() const {
    const QSize hinted = picture_->sizeHint();
    return hinted.isValid() ? hinted : picture_->size();
}

FittedLines SettingsChoiceTile::titleAt(double width, bool selected) const {
    return fitLines(text(), titleFont(selected), width, choiceTileTitleScale, choiceTileTitleLines);
}

QStringList SettingsChoiceTile::titleLines() const {
    return titleAt(width() - 2 * choiceTilePadding, isChecked()).lines;
}

// Measured in the selected weight, the widest: choosing a tile never changes its height.
int SettingsChoiceTile::heightForWidth(int width) const {
    const QFontMetricsF metrics(titleFont(true));
    const auto lines = std::max<qsizetype>(1, titleAt(width - 2 * choiceTilePadding, true).lines.size());
    const double title = metrics.height() + static_cast<double>(lines - 1) * metrics.lineSpacing();
    return pictureSize().height() + choiceTileSpacing + static_cast<int>(std::ceil(title)) +
           2 * choiceTilePadding;
}

// At the width it has, as tall as its title there: not every layout between the tile and the window
// asks the height for a width.
QSize SettingsChoiceTile::sizeHint() const {
    const int hinted = pictureSize().width() + 2 * choiceTilePadding;
    return {hinted, heightForWidth(std::max(width(), hinted))};
}

QSize SettingsChoiceTile::minimumSizeHint() const {
    return sizeHint();
}

void SettingsChoiceTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath face = roundedPath(rect(), choiceTileRadius);
    const bool selected = isChecked();
    painter.fillPath(face, selected ? colorOf(Palette::accent(), 0.12) : colorOf(Palette::fill()));
    if (selected) {
        strokeInside(painter, face, colorOf(Palette::accent()), 2);
    } else {
        strokeInside(painter, face, colorOf(Palette::hairline()), 1);
    }

    // The lines from the top of their place: the titles of a row of tiles start level whatever
    // their number of lines.
    const double lineWidth = width() - 2 * choiceTilePadding;
    const FittedLines title = titleAt(lineWidth, selected);
    const QFontMetricsF metrics(title.font);
    painter.setFont(title.font);
    painter.setPen(colorOf(selected ? Palette::textPrimary() : Palette::textSecondary()));
    double lineTop = choiceTilePadding + picture_->height() + choiceTileSpacing;
    for (const QString& line : title.lines) {
        painter.drawText(QRectF(choiceTilePadding, lineTop, lineWidth, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
        lineTop += metrics.lineSpacing();
    }
}

void SettingsChoiceTile::resizeEvent(QResizeEvent* event) {
    ControlButton::resizeEvent(event);
    if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width())) {
        updateGeometry();
    }
    const QSize picture = pictureSize();
    picture_->setGeometry((width() - picture.width()) / 2, choiceTilePadding, picture.width(),
                          picture.height());
}

QLabel* settingsLabel(const QString& text) {
    const Theme::TextStyle style{Theme::Typography::caption.size, Theme::FontWeight::semibold};
    QLabel* label = themedLabel(text, style, &Palette::textSecondary);
    markAsHeading(label, text);
    return label;
}

} // namespace kestrune

#include "moc_SettingsControls.cpp"
