/*
 * Paints keyboards in miniature and offers the theme catalogue as a grid of tiles that fills its
 * widget. One painting routine serves both the thumbnail of a free colour map and the tiles, and
 * both keep the finished pictures in QPixmapCache. The grid creates its tiles once: afterwards
 * refresh() changes only which tile is marked, and place() only their frames and name room. A
 * click goes to the store, and the mark follows when the observed configuration or profile
 * changes.
 */
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"

#include "VeskRules/Hashing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Lights/KeyLightsStore.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

namespace kestrune {

namespace {

constexpr double boardGap = 1.5;
constexpr double boardKeyRadius = 1.5;
constexpr double themeTilePadding = 3;
constexpr double themeTileSpacing = 3;
constexpr double themeTileRadius = 8;
// Names keep the type of their neighbours and wrap to a second line; only a single word wider than
// its tile shrinks, so far as this, rather than being cut.
constexpr double themeWordScale = 0.85;
constexpr double themeCheckSize = 14;

QColor opaqueColor(const KeyColor& color) {
    return QColor(color.red, color.green, color.blue);
}

// The 3:1 picture of a tile's frame, centred in it.
QRectF boardRect(const QRectF& frame) {
    // The tighter side decides: a frame of 120 by 60 gives a picture of 120 by 40, moved down by
    // 10, and one of 300 by 50 gives 150 by 50, moved right by 75.
    const double width = std::min(frame.width(), frame.height() * 3);
    const double height = width / 3;
    return {frame.x() + (frame.width() - width) / 2, frame.y() + (frame.height() - height) / 2, width,
            height};
}

// Condenses the colour map into one number that stands for it in the thumbnail's cache key, so
// both the keys and their colours have to go in.
std::size_t boardHash(const BoardColorMap& colors) {
    std::size_t seed = colors.size();
    for (const auto& [key, color] : colors) {
        hashCombine(seed, static_cast<std::size_t>(key));
        // The three channels are packed side by side into one number: 255, 128, 0 becomes
        // 0xFF8000.
        hashCombine(seed, (std::size_t{color.red} << 16) | (std::size_t{color.green} << 8) | color.blue);
    }
    return seed;
}

} // namespace

// Draws each key of the layout as a rounded box in the colour the callback gives, or black when it
// gives none. The painter's pen, brush and render hint are left changed, so a caller that goes on
// drawing has to set its own.
void LightBoardPainting::paint(QPainter& painter, const QRectF& rect,
                               const std::function<std::optional<KeyColor>(LightKey)>& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const LightKeyRows& rows = lightKeyLayoutRows();
    const double rowCount = static_cast<double>(rows.size());
    // The gaps come off before the height is shared out: six rows in a height of 60 would get (60
    // - 7.5) / 6 = 8.75 each.
    const double keyHeight = (rect.height() - boardGap * (rowCount - 1)) / rowCount;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        double totalWeight = 0;
        for (const LightKey key : rows[row]) {
            totalWeight += rawValue(key) == "space" ? 4 : 1;
        }
        // Each row fills the full width whatever its number of keys, with the space bar counting
        // as four. In a width of 180, a row of eight keys with the space bar has 169.5 to share
        // over a weight of 11: about 15.4 for a plain key and 61.6 for the bar.
        const double room = rect.width() - boardGap * (static_cast<double>(rows[row].size()) - 1);
        double x = rect.x();
        const double y = rect.y() + static_cast<double>(row) * (keyHeight + boardGap);
        for (const LightKey key : rows[row]) {
            const double width = room * (rawValue(key) == "space" ? 4 : 1) / totalWeight;
            painter.setBrush(opaqueColor(color(key).value_or(KeyColor::black)));
            painter.drawPath(roundedPath(QRectF(x, y, width, keyHeight), boardKeyRadius));
            x += width + boardGap;
        }
    }
}

// The hash is taken from colors_, since the parameter has been moved from by then; colors_
// therefore has to be declared before colorsHash_.
LightBoardThumbnail::LightBoardThumbnail(BoardColorMap colors, QWidget* parent)
    : QWidget(parent)
    , colors_(std::move(colors))
    , colorsHash_(boardHash(colors_)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LightBoardThumbnail::paintEvent(QPaintEvent*) {
    // The pixel ratio is part of the key, so a picture made for one screen is not reused on a
    // screen of another density.
    const double ratio = devicePixelRatioF();
    const QString key =
        QStringLiteral("light-board-%1-%2x%3@%4").arg(colorsHash_).arg(width()).arg(height()).arg(ratio);
    if (!QPixmapCache::find(key, &picture_)) {
        // The pixmap is sized in device pixels, 150 by 45 for a widget of 100 by 30 at a ratio of
        // 1.5. Setting the ratio then lets the painting below use the widget's own coordinates.
        picture_ = QPixmap((QSizeF(size()) * ratio).toSize());
        picture_.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, and the gaps between the keys are never painted,
        // so it has to be cleared first.
        picture_.fill(Qt::transparent);
        QPainter drawing(&picture_);
        LightBoardPainting::paint(
            drawing, boardRect(rect()), [this](LightKey lit) -> std::optional<KeyColor> {
                const auto found = colors_.find(lit);
                return found == colors_.end() ? std::nullopt : std::optional(found->second);
            });
        // Painting on the pixmap has to end before it is shared with the cache and drawn.
        drawing.end();
        QPixmapCache::insert(key, picture_);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

LightThemeTile::LightThemeTile(const LightTheme& theme, QWidget* parent)
    : LightsChoiceButton(parent)
    , theme_(theme) {
    // Sets the tile's accessible name and tooltip. The grid's refresh() skips tiles whose mark
    // does not change, so they would otherwise stay without either.
    setActive(false);
}

void LightThemeTile::setActive(bool isActive) {
    setChecked(isActive);
    const std::string name = L10n::tr(theme_.sourceName());
    setAccessibleName(qText(L10n::tr("Aplicar o tema %@", name)));
    setAccessibleDescription(isActive ? qTranslated("Em uso") : QString());
    setToolTip(plainToolTip(qText(name)));
    update();
}

void LightThemeTile::setNameLines(int lines) {
    // The name room changes both the wrapping and the height of the plate, so a new value needs a
    // repaint.
    if (nameRoom_ != lines) {
        nameRoom_ = lines;
        update();
    }
}

QFont LightThemeTile::nameFont(bool isActive) const {
    return fontOf(Theme::Typography::footnote.weighted(isActive ? Theme::FontWeight::semibold
                                                                : Theme::FontWeight::regular),
                  this);
}

// First wraps the name at full size. A single word wider than the tile cannot be helped by
// wrapping, so if any line is still too wide the name is fitted again with shrinking allowed. A
// word of 66 in a tile of 60 needs a scale of about 0.91, which is within the limit of 0.85.
FittedLines LightThemeTile::nameAt(double width) const {
    const QString name = qTranslated(theme_.sourceName());
    const QFont font = nameFont(isChecked());
    FittedLines wrapped = fitLines(name, font, width, 1, nameRoom_);
    const QFontMetricsF metrics(font);
    if (std::ranges::all_of(wrapped.lines,
                            [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; })) {
        return wrapped;
    }
    return fitLines(name, font, width, themeWordScale, nameRoom_);
}

FittedLines LightThemeTile::drawnName() const {
    return nameAt(width());
}

bool LightThemeTile::nameFitsOneLine(double width) const {
    const QString name = qTranslated(theme_.sourceName());
    // Measured in semibold whether or not the tile is in use, so marking another theme does not
    // change the number of lines the grid needs. A name that had to be shortened no longer equals
    // the original.
    return fitText(name, nameFont(true), width, 1).text == name;
}

QPixmap LightThemeTile::miniature(const QSize& size) const {
    const double ratio = devicePixelRatioF();
    // The colours are not part of the key, so a theme's id must stand for one fixed set of
    // colours.
    const QString key = QStringLiteral("light-theme-%1-%2x%3@%4")
                            .arg(QString::fromStdString(theme_.id()))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) {
        return picture;
    }
    picture = QPixmap((QSizeF(size) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter drawing(&picture);
    LightBoardPainting::paint(drawing, QRectF(QPointF(), QSizeF(size)),
                              [this](LightKey key) { return std::optional(theme_.color(key)); });
    drawing.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

void LightThemeTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = isChecked();
    // Takes off the room for names given by the grid, not the lines this name uses, so plates stay
    // equally tall beside names of different length.
    const double plateHeight = height() - themeTileSpacing - ThemeGridFit::nameLineHeight * nameRoom_;
    const QRectF plate(0.5, 0.5, width() - 1.0, plateHeight - 1.0);
    const QPainterPath shape = roundedPath(plate, themeTileRadius);
    painter.fillPath(shape, colorOf(controlState().isHovered ? Palette::fillHover() : Palette::fill()));
    const QRectF board =
        boardRect(plate.adjusted(themeTilePadding, themeTilePadding, -themeTilePadding, -themeTilePadding));
    painter.drawPixmap(board.topLeft(), miniature(board.size().toSize()));
    strokeInside(painter, shape, colorOf(active ? Palette::accentBright() : Palette::hairline()),
                 active ? 2 : 1);
    if (active) {
        const QRectF check(plate.right() - themeCheckSize + 4, plate.top() - 4, themeCheckSize,
                           themeCheckSize);
        painter.setPen(Qt::NoPen);
        // A disc slightly smaller than the symbol gives the mark a plain ground over the plate and
        // its outline.
        painter.setBrush(colorOf(Palette::surfaceHigh()));
        painter.drawEllipse(check.adjusted(2, 2, -2, -2));
        drawSymbol(painter, check, "checkmark.circle.fill", themeCheckSize, colorOf(Palette::accentBright()));
    }
    const FittedLines name = nameAt(width());
    painter.setFont(name.font);
    painter.setPen(colorOf(active ? Palette::textPrimary() : Palette::textSecondary()));
    // One line per line of name room, each centred in it as a lone line is.
    const QRectF lines(0, plateHeight + themeTileSpacing, width(),
                       ThemeGridFit::nameLineHeight * static_cast<double>(name.lines.size()));
    // The line breaks are the ones nameAt() found; without a word wrap flag drawText() adds none.
    // A one-line name stays directly under the plate even when there is room for two.
    painter.drawText(lines, Qt::AlignCenter, name.lines.join(QLatin1Char('\n')));
}

LightThemesGrid::LightThemesGrid(KeyLightsStore& keyLights, QWidget* parent)
    : QWidget(parent)
    , keyLights_(keyLights) {
    setAccessibleName(qTranslated("Temas"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (const LightTheme& theme : LightTheme::catalog()) {
        auto* tile = new LightThemeTile(theme, this);
        // The handler refers to the catalogue's own entry, so the catalogue has to outlive the
        // grid.
        connect(tile, &QAbstractButton::clicked, this, [this, &theme] { keyLights_.applyLightTheme(theme); });
        tiles_.push_back(tile);
    }
    refresh();
    place();
    subscriptions_.push_back(keyLights_.configuration().observe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(keyLights_.selectedProfileID().observe([this](const auto&) { refresh(); }));
}

void LightThemesGrid::refresh() {
    const std::optional<std::string> active = keyLights_.activeLightThemeID();
    for (LightThemeTile* tile : tiles_) {
        // With no active theme the empty optional equals no id, and all tiles end up unmarked.
        const bool isActive = active == tile->theme().id();
        if (tile->isChecked() != isActive) {
            tile->setActive(isActive);
        }
    }
}

void LightThemesGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void LightThemesGrid::place() {
    const int count = static_cast<int>(tiles_.size());
    fit_ = ThemeGridFit::make(count, width(), height());
    // One name too long for a single line switches the whole grid to the taller name room, so the
    // tiles stay alike. The second fit may choose other columns and tile sizes, so it replaces the
    // first entirely.
    if (!std::ranges::all_of(
            tiles_, [this](const LightThemeTile* tile) { return tile->nameFitsOneLine(fit_.tileWidth); })) {
        fit_ = ThemeGridFit::make(count, width(), height(), LightThemeTile::maxNameLines);
    }
    for (std::size_t index = 0; index < tiles_.size(); ++index) {
        tiles_[index]->setNameLines(fit_.nameLines);
        // Tiles fill row by row: with 5 columns, index 7 lands in column 2 of row 1. The column
        // count must be at least 1 whenever there are tiles.
        const int column = static_cast<int>(index) % fit_.columns;
        const int row = static_cast<int>(index) / fit_.columns;
        const QRectF frame(column * (fit_.tileWidth + ThemeGridFit::spacing),
                           row * (fit_.tileHeight + ThemeGridFit::spacing), fit_.tileWidth, fit_.tileHeight);
        // Frames are computed in fractions from the tile's index and rounded only here, so
        // rounding does not build up across the grid.
        tiles_[index]->setGeometry(frame.toRect());
    }
}

} // namespace kestrune

#include "moc_LightThemesGrid.cpp"
