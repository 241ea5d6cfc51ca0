#include "VeskUI/Settings/Views/SettingsControls.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr int choiceTilePadding = 8;
constexpr int choiceTileSpacing = 8;
constexpr double choiceTileRadius = 14;
constexpr double choiceTileTitleScale = 0.85;
constexpr int choiceTileTitleMaxLines = 2;

} // namespace

SettingsChoiceTile::SettingsChoiceTile(QString title, bool isSelected, QWidget* picture, QWidget* parent)
    : ControlButton(parent)
    , picture_(picture) {
    setCheckable(true);
    setChecked(isSelected);
    setText(title);
    setAccessibleName(title);
    // As tall as its title's lines at its width, which a fixed height would cap at one line.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    picture_->setParent(this);
    // Clicks on the picture are the tile's.
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont SettingsChoiceTile::titleFont() const {
    const Theme::TextStyle style{Theme::Typography::caption.size,
                                 isChecked() ? Theme::FontWeight::semibold : Theme::FontWeight::regular};
    return fontOf(style, this);
}

QSize SettingsChoiceTile::pictureSize() const {
    const QSize hinted = picture_->sizeHint();
    return hinted.isValid() ? hinted : picture_->size();
}

FittedLines SettingsChoiceTile::titleAt(double width) const {
    return fitLines(text(), titleFont(), width, choiceTileTitleScale, choiceTileTitleMaxLines);
}

QStringList SettingsChoiceTile::titleLines() const {
    return titleAt(width() - 2 * choiceTilePadding).lines;
}

int SettingsChoiceTile::heightFor(int titleLineCount) const {
    const double title = std::ceil(QFontMetricsF(titleFont()).height() * titleLineCount);
    return pictureSize().height() + choiceTileSpacing + static_cast<int>(title) + 2 * choiceTilePadding;
}

int SettingsChoiceTile::heightForWidth(int width) const {
    const auto lines = titleAt(width - 2 * choiceTilePadding).lines.size();
    return heightFor(std::max(1, static_cast<int>(lines)));
}

QSize SettingsChoiceTile::sizeHint() const {
    return {pictureSize().width() + 2 * choiceTilePadding, heightFor(1)};
}

QSize SettingsChoiceTile::minimumSizeHint() const {
    return {pictureSize().width() + 2 * choiceTilePadding, sizeHint().height()};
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

    const double titleTop = choiceTilePadding + picture_->height() + choiceTileSpacing;
    const QRectF titlePlace(choiceTilePadding, titleTop, width() - 2 * choiceTilePadding,
                            height() - titleTop - choiceTilePadding);
    const FittedLines title = titleAt(titlePlace.width());
    painter.setFont(title.font);
    painter.setPen(colorOf(selected ? Palette::textPrimary() : Palette::textSecondary()));
    painter.drawText(titlePlace, Qt::AlignHCenter | Qt::AlignVCenter, title.lines.join(QLatin1Char('\n')));
}

void SettingsChoiceTile::resizeEvent(QResizeEvent* event) {
    ControlButton::resizeEvent(event);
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
