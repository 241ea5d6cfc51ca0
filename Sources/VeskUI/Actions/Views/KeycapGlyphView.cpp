/*
 * Paints a keycap's symbol, icon or text around a centre point, with all measures scaled from one
 * size, and can paint the glow of the same glyph by drawing it again into a layer. Icons go
 * through one function that falls back to a monogram tile, and the icon widget paints itself with
 * that same function. Colours are read from the palette at each painting, so a theme change needs
 * no more than a repaint.
 */
#include "VeskUI/Actions/Views/KeycapGlyphView.hpp"

#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace kestrune {

namespace {

// Sizes as fractions of the glyph's height.
constexpr double glyphSymbolSize = 0.74, glyphSymbolWidth = 1.2;
constexpr double glyphIconSide = 1.22;
// The text may shrink to half its size to fit the frame. For a glyph 20 high the font starts at
// 12.4 in a frame 34 wide and goes no lower than 6.2.
constexpr double glyphTextSize = 0.62, glyphTextWidth = 1.7, glyphTextMinimumScale = 0.5;
// Of the icon's side.
constexpr double monogramInset = 0.09, monogramRadius = 0.23, monogramLetterSize = 0.5;

// A painter without a device counts as one pixel to the point.
double devicePixelRatioOf(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// All measures follow from the square's side: at 100 the inset is 9, the tile is 82 wide, its
// corner radius is 23 and the letter is 50 high. Pen, brush and font are left changed, so the
// caller has to save and restore the painter.
void drawMonogramTile(QPainter& painter, const QRectF& square, std::string_view name) {
    const double side = square.width();
    const QRectF tile = square.adjusted(side * monogramInset, side * monogramInset, -side * monogramInset,
                                        -side * monogramInset);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, colorOf(Palette::surfaceHigh()));
    fill.setColorAt(1, colorOf(Palette::surface()));
    painter.fillPath(roundedPath(tile, side * monogramRadius), fill);
    // A 1-point border inside the tile's edge.
    painter.setPen(QPen(colorOf(Palette::stroke()), 1));
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path, so a 1-point line drawn half a point in covers just the
    // outermost point of the tile. The radius shrinks by the same half to keep the corners
    // concentric.
    painter.drawPath(roundedPath(tile.adjusted(0.5, 0.5, -0.5, -0.5), side * monogramRadius - 0.5));
    const std::string letter = monogram(name);
    // A name that yields no letter leaves the tile blank.
    if (letter.empty()) {
        return;
    }
    painter.setFont(fontOf(Theme::TextStyle{side * monogramLetterSize, Theme::FontWeight::semibold,
                                            ProfileTypeDesign::rounded}));
    painter.setPen(colorOf(Palette::accentBright()));
    painter.drawText(tile, Qt::AlignCenter, qText(letter));
}

} // namespace

void drawAppIcon(QPainter& painter, const QRectF& square, const std::optional<IconImage>& image,
                 std::string_view name) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A null pixmap stands both for no image and for a file that gave none, so one test below
    // leads either case to the tile.
    const QPixmap pixmap =
        image ? IconPixmaps::pixmap(image->file, square.width(), devicePixelRatioOf(painter)) : QPixmap();
    if (pixmap.isNull()) {
        drawMonogramTile(painter, square, name);
    } else {
        // The source rectangle counts the pixmap's own pixels, which can be more than the points
        // of the square on a dense screen; the whole pixmap is scaled into the square.
        painter.drawPixmap(square, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    }
    painter.restore();
}

// The kinds are tried in turn and at most one is drawn. The text branch saves the painter itself
// because it sets the font and pen directly.
void drawKeycapGlyph(QPainter& painter, QPointF center, const KeycapGlyph& glyph, double size,
                     const QColor& color) {
    const auto centred = [&](double width, double height) {
        return QRectF(center.x() - width / 2, center.y() - height / 2, width, height);
    };
    if (const auto* symbol = glyph.as<KeycapGlyph::Symbol>()) {
        drawSymbol(painter, centred(size * glyphSymbolWidth, size), symbol->name, size * glyphSymbolSize,
                   color);
    } else if (const auto* icon = glyph.as<KeycapGlyph::Icon>()) {
        drawAppIcon(painter, centred(size * glyphIconSide, size * glyphIconSide), icon->image, icon->name);
    } else if (const auto* text = glyph.as<KeycapGlyph::Text>()) {
        const QRectF frame = centred(size * glyphTextWidth, size);
        const QFont font = fontOf(
            Theme::TextStyle{size * glyphTextSize, Theme::FontWeight::semibold, ProfileTypeDesign::rounded});
        const FittedText fitted = fitText(qText(text->text), font, frame.width(), glyphTextMinimumScale);
        painter.save();
        painter.setFont(fitted.font);
        painter.setPen(color);
        painter.drawText(frame, Qt::AlignCenter, fitted.text);
        painter.restore();
    }
}

void drawKeycapGlyphGlow(QPainter& painter, QPointF center, const KeycapGlyph& glyph, double size,
                         const QColor& glow, double blurRadius) {
    // Wide and high enough for every kind of glyph.
    const QRectF bounds(center.x() - size * glyphTextWidth / 2, center.y() - size * glyphIconSide / 2,
                        size * glyphTextWidth, size * glyphIconSide);
    // A number standing for what is drawn. The letter keeps a symbol and a text with the same
    // string apart, and an icon counts its name as well as its file, because the name decides the
    // monogram when there is no image.
    std::size_t content = 0;
    if (const auto* symbol = glyph.as<KeycapGlyph::Symbol>()) {
        content = qHashMulti(0, 's', std::hash<std::string_view>{}(symbol->name));
    } else if (const auto* icon = glyph.as<KeycapGlyph::Icon>()) {
        content = qHashMulti(0, 'i', std::hash<std::string_view>{}(icon->name),
                             icon->image ? std::hash<std::string_view>{}(icon->image->file.native()) : 0);
    } else if (const auto* text = glyph.as<KeycapGlyph::Text>()) {
        content = qHashMulti(0, 't', std::hash<std::string_view>{}(text->text));
    }
    // The layer gets the glyph in white, and the glow's own colour is handed over separately.
    drawContentGlow(painter, bounds, blurRadius, glow, content,
                    [&](QPainter& layer) { drawKeycapGlyph(layer, center, glyph, size, Qt::white); });
}

MainAppIcon::MainAppIcon(std::optional<IconImage> image, std::string name, double size, QWidget* parent)
    : QWidget(parent)
    , image_(std::move(image))
    , name_(std::move(name))
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Clicks and hovering pass through to the widget underneath, so an icon inside a row does not
    // take the row's presses.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

void MainAppIcon::setIcon(std::optional<IconImage> image, std::string name) {
    // Setting the same icon again costs no repaint. A new one needs no new layout either, since
    // the size is fixed at construction.
    if (image == image_ && name == name_) {
        return;
    }
    image_ = std::move(image);
    name_ = std::move(name);
    update();
}

// Rounded up so that a fractional size still fits: 28.5 asks for 29 by 29.
QSize MainAppIcon::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void MainAppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Centred with the exact size, not the rounded one: 28.5 in a widget of 29 leaves a quarter
    // point on each side.
    const QRectF square((width() - size_) / 2, (height() - size_) / 2, size_, size_);
    drawAppIcon(painter, square, image_, name_);
}

} // namespace kestrune

#include "moc_KeycapGlyphView.cpp"
