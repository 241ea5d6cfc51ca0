/*
 * Holds the painting and behaviour the views share: fonts and colours from the theme, text
 * fitting, symbols, blurred shadows and glows, animated values and the base of the buttons. Text
 * goes from a style through `fontOf` to `fitText` or `fitLines`, which shrink it first and cut or
 * wrap it when that is not enough. A blur starts as a white mask, made once per shape and kept in
 * a cache of the thread, and takes its colour through `tintThrough`. Buttons share one key filter
 * and one theme notifier, and repaint whenever a part of their `controlState` changes through
 * hover, focus or enabling.
 */
#include "VeskUI/Design/Views/Kit.hpp"

#include "VeskRules/Catalog/WordElision.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/SymbolRegistry.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/ControlButtonAccessible.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrune {

namespace {

// The dynamic property through which `setTypeDesign` leaves a design on a widget and
// `typeDesignOf` finds it. A widget without it has an invalid QVariant there, which is how "not
// set" is told from the design whose value is 0.
constexpr const char* typeDesignProperty = "kestruneTypeDesign";

QFont::Weight qtWeight(Theme::FontWeight weight) {
    switch (weight) {
    case Theme::FontWeight::regular:
        return QFont::Normal;
    case Theme::FontWeight::medium:
        return QFont::Medium;
    case Theme::FontWeight::semibold:
        return QFont::DemiBold;
    case Theme::FontWeight::bold:
        break;
    }
    return QFont::Bold;
}

// Needed to turn pixels into points and back; 96 stands in when there is no screen, so that the
// divisions by it still have a value.
double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

// Held by pointer and not deleted, so it is still there for widgets that go away while the program
// ends.
ThemeNotifier& ThemeNotifier::shared() {
    static ThemeNotifier* notifier = new ThemeNotifier;
    return *notifier;
}

void ThemeNotifier::follow(ThemeCenter& center) {
    // The observer captures nothing and asks for the shared notifier when it runs, so it does not
    // depend on the object `follow` was called on.
    center.observe([] { shared().announce(); });
}

// The tone's own alpha and `opacity` multiply, and the product is clamped because QColor takes an
// alpha from 0 to 1: an alpha of 0.8 at an opacity of 0.5 gives 0.4, at 1.5 it gives 1. The colour
// channels pass as they are.
QColor colorOf(const Tone& tone, double opacity) {
    return QColor::fromRgbF(static_cast<float>(tone.red), static_cast<float>(tone.green),
                            static_cast<float>(tone.blue),
                            static_cast<float>(std::clamp(tone.alpha * opacity, 0.0, 1.0)));
}

QString qText(std::string_view text) {
    // A string_view need not end in a zero, so its length goes along with the pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString qTranslated(std::string_view source) {
    return qText(L10n::tr(source));
}

// Qt guesses whether a tooltip is rich text. Text it would take for markup is escaped, and the
// paragraph around it makes sure Qt does read it as rich, or the escapes themselves would show:
// "<b>" appears as those three characters. Other text passes unchanged.
QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>")
                                     : text;
}

void strokeInside(QPainter& painter, const QPainterPath& path, const QColor& colour, double width) {
    // Clipping to the shape keeps the outer half of the stroke off, so the border lies inside.
    painter.save();
    // Intersecting keeps whatever clip the caller had set; replacing it could let the border show
    // outside the part being painted.
    painter.setClipPath(path, Qt::IntersectClip);
    painter.strokePath(path, QPen(colour, width * 2));
    painter.restore();
}

void strokeDashedInside(QPainter& painter, const QPainterPath& path, const QColor& colour, double width,
                        double drawn, double gap) {
    // A pen's dashes are counted in pen widths, and the clipped pen is twice the border's width.
    QPen pen(colour, width * 2);
    // The default square cap would lengthen each dash by half a pen width at both ends and eat
    // into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    // With a border of 1, 4 drawn and a gap of 3, the pen is 2 wide and the pattern {2, 1.5},
    // which comes out as 4 and 3 again. `width` divides here, so it has to be above 0.
    pen.setDashPattern({drawn / (width * 2), gap / (width * 2)});
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.strokePath(path, pen);
    painter.restore();
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    // A radius beyond half the shorter side is cut to that half, and a negative one to 0: a 40 ×
    // 20 rectangle asked for 15 gets 10.
    const double limited = std::max(0.0, std::min(radius, std::min(rect.width(), rect.height()) / 2));
    path.addRoundedRect(rect, limited, limited);
    return path;
}

QPainterPath pillPath(const QRectF& rect, double inset) {
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    // The radius stays 0.01 short of half the shorter side, so `roundedPath` does not have to
    // limit it: 40 × 20 with an inset of 2 leaves 36 × 16 and a radius of 7.99. An inset that uses
    // up the rectangle gives 0.
    return roundedPath(inner, std::max(0.0, std::min(inner.width(), inner.height()) * 0.5 - 0.01));
}

QString familyOf(ProfileTypeDesign design) {
    switch (design) {
    case ProfileTypeDesign::standard:
        return QStringLiteral("Inter");
    case ProfileTypeDesign::rounded:
        return QStringLiteral("Quicksand");
    case ProfileTypeDesign::monospaced:
        return QStringLiteral("JetBrains Mono");
    case ProfileTypeDesign::serif:
        break;
    }
    return QStringLiteral("Noto Serif");
}

// The nearest widget with a design of its own decides, the widget itself included, so a part of a
// window can differ from the rest. A null widget, or a chain where none is set, gives the standard
// design.
ProfileTypeDesign typeDesignOf(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant design = widget->property(typeDesignProperty);
        if (design.isValid()) {
            return static_cast<ProfileTypeDesign>(design.toInt());
        }
    }
    return ProfileTypeDesign::standard;
}

void setTypeDesign(QWidget* widget, ProfileTypeDesign design) {
    widget->setProperty(typeDesignProperty, static_cast<int>(design));
    // Fonts are worked out from the property when they are asked for, so size hints and pixels
    // made with the old one are stale. Everything below is refreshed as well, because a child may
    // take its design from this widget.
    widget->updateGeometry();
    widget->update();
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->updateGeometry();
        child->update();
    }
}

QFont fontOf(const Theme::TextStyle& style, const QWidget* widget) {
    // A design found on the widget's chain wins over the style's, unless it is the standard one,
    // which leaves the style its own: a monospaced style turns rounded under a rounded parent and
    // stays monospaced under a standard one.
    const ProfileTypeDesign design = widget ? typeDesignOf(widget) : style.design;
    QFont font(familyOf(design == ProfileTypeDesign::standard ? style.design : design));
    // The second family supplies the characters that the first lacks.
    font.setFamilies({font.family(), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(static_cast<int>(std::lround(style.size)));
    font.setWeight(qtWeight(style.weight));
    return font;
}

namespace {

// Qt takes pixel sizes as whole numbers, so the scaled size is set in points, which may be
// fractions: 13 pixels at 0.9 are 11.7 pixels, or 8.775 points at 96 dots per inch. A font set in
// points reports no pixel size and is converted first.
QFont scaledFont(const QFont& font, double scale) {
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * logicalDpi() / 72;
    QFont scaled = font;
    scaled.setPointSizeF(pixels * scale * 72 / logicalDpi());
    return scaled;
}

} // namespace

// Text that fits keeps its font untouched. Otherwise it shrinks as far as `minimumScale` allows,
// and what is still too wide at that limit is cut at a word. With a minimum of 1 nothing shrinks
// and the text goes straight to the cut.
FittedText fitText(const QString& text, const QFont& font, double width, double minimumScale) {
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0) {
        return {font, text};
    }
    QFont smaller = font;
    // Glyph widths do not scale exactly with the size: step down until the text fits or the limit is reached.
    for (double scale = std::max(minimumScale, width / natural);;
         scale = std::max(minimumScale, scale - 0.02)) {
        smaller = scaledFont(font, scale);
        if (scale <= minimumScale || QFontMetricsF(smaller).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return {smaller, elidedAtWord(text, smaller, width)};
}

// The smaller font is not certain to measure narrower, since widths do not follow the size
// exactly, so the lesser of the two is taken.
double narrowestFit(const QString& text, const QFont& font, double minimumScale) {
    return std::min(QFontMetricsF(font).horizontalAdvance(text),
                    QFontMetricsF(scaledFont(font, minimumScale)).horizontalAdvance(text));
}

FittedLines fitLines(const QString& text, const QFont& font, double width, double minimumScale,
                     int maxLines) {
    const FittedText fitted = fitText(text, font, width, minimumScale);
    // Text that came back unchanged fitted on one line, perhaps smaller. Had it been cut, it is
    // laid out over several lines instead, at the full size of `font` and not at the shrunken one.
    if (fitted.text == text) {
        return {fitted.font, {fitted.text}};
    }
    return {font, wrappedLines(text, font, width, maxLines)};
}

QString elidedAtWord(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font);
    // The elision works on UTF-8 and knows no fonts; it measures each candidate through this
    // callback, in the same font the result is to be drawn with.
    return qText(WordElision::elided(text.toStdString(), width, [&metrics](std::string_view part) {
        return metrics.horizontalAdvance(qText(part));
    }));
}

// Empty text or no width gives no lines. A `maxLines` of 0 or less sets no limit, as the count it
// is compared with starts at 1.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList lines;
    if (text.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's length is read: it is what decides where the
        // line breaks.
        line.setLineWidth(width);
        if (lines.size() + 1 == maxLines) {
            // The last line allowed takes all the text that remains, not just what the layout
            // would put on it, so that the elision can show that something was left out.
            const QString rest = text.mid(line.textStart());
            lines << elidedAtWord(rest.trimmed(), font, width);
            break;
        }
        // Trimming drops the space at which the line broke, which would otherwise shift centred or
        // right-aligned text.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void drawSymbol(QPainter& painter, const QRectF& rect, std::string_view symbolName, double pixelSize,
                const QColor& color) {
    // A name the registry does not know draws nothing and leaves the painter as it was.
    const auto ligature = SymbolRegistry::ligature(symbolName);
    if (!ligature) {
        return;
    }
    QFont font(qText(SymbolRegistry::fontFamily));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    painter.save();
    switch (SymbolRegistry::flip(symbolName)) {
    case SymbolFlip::none:
        break;
    case SymbolFlip::leftRight:
        // Mirrors about the rectangle's centre, so the rectangle lands on itself: from 10 to 30
        // the centre is 20, and a point at 12 goes to 32 less than 40 + 20, that is 28.
        painter.translate(2 * rect.center().x(), 0);
        painter.scale(-1, 1);
        break;
    case SymbolFlip::upDown:
        painter.translate(0, 2 * rect.center().y());
        painter.scale(1, -1);
        break;
    }
    painter.setFont(font);
    painter.setPen(color);
    // The icon font turns the ligature's letters into one glyph; drawn in any other font they
    // would show as a word.
    painter.drawText(rect, Qt::AlignCenter, qText(*ligature));
    painter.restore();
}

QIcon symbolIcon(std::string_view symbolName, double side, const QColor& color) {
    constexpr double density = 2;
    const int pixels = std::max(1, static_cast<int>(std::lround(side * density)));
    QPixmap pixmap(pixels, pixels);
    // With the ratio set, the painter counts in logical pixels: a side of 16 is drawn as 16 on an
    // image of 32 × 32.
    pixmap.setDevicePixelRatio(density);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawSymbol(painter, QRectF(0, 0, side, side), symbolName, side, color);
    // Painting has to be over before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

namespace {

// A box blur of one 8-bit channel: each value becomes the average of the `radius` values either side
// and itself, those beyond the ends counting as 0. Run along the rows or down the columns of a
// `width` × `height` grid, from `from` into `to`.
class ChannelBoxBlur {
public:
    ChannelBoxBlur(int width, int height, int radius)
        : width_(width)
        , height_(height)
        , radius_(radius)
        , columnSums_(static_cast<std::size_t>(width))
        , zeroRow_(static_cast<std::size_t>(width))
        , paddedRow_(static_cast<std::size_t>(width) + 2 * (static_cast<std::size_t>(radius) + 1)) {
        // The average of every sum a window can hold, looked up instead of divided.
        const int window = 2 * radius + 1;
        // The largest sum is a window full of 255, and the extra entry is for a sum of 0. A radius
        // of 1 has a window of 3 and 766 entries, the last of which, 765, gives 255.
        averages_.resize(255 * static_cast<std::size_t>(window) + 1);
        for (std::size_t sum = 0; sum < averages_.size(); ++sum) {
            averages_[sum] = static_cast<std::uint8_t>(sum / static_cast<std::size_t>(window));
        }
    }

    // Each row is copied between `radius + 1` zeros at either end first, so that the window slides
    // over it with no test of the ends: the sums are the same, and the loop, which a first paint
    // runs over every glow, has no branch.
    void alongRows(const std::uint8_t* from, std::uint8_t* to) {
        const auto margin = static_cast<std::size_t>(radius_) + 1;
        const std::size_t window = 2 * static_cast<std::size_t>(radius_) + 1;
        for (int row = 0; row < height_; ++row) {
            // Only the middle of the padded row is overwritten, so the zeros at its ends, set once
            // in the constructor, hold for every row.
            std::copy_n(from + start(row), width_, paddedRow_.begin() + static_cast<std::ptrdiff_t>(margin));
            const std::uint8_t* padded = paddedRow_.data();
            std::uint8_t* out = to + start(row);
            int sum = 0;
            // The window around pixel 0 starts with that pixel and the `radius_` after it; those
            // before it are zeros and need no adding.
            for (std::size_t i = margin; i < margin + static_cast<std::size_t>(radius_) + 1; ++i) {
                sum += padded[i];
            }
            for (std::size_t i = 0; i < static_cast<std::size_t>(width_); ++i) {
                out[i] = averages_[static_cast<std::size_t>(sum)];
                // Moves the window on by one: pixel i sits at i + margin, so the one entering is
                // at i + window + 1 and the one leaving at i + 1. The last step reads the last
                // zero of the padding and no further.
                sum += padded[i + window + 1] - padded[i + 1];
            }
        }
    }

    // Row by row, every column's sum at once, so that the grid is read in its order. Rows beyond
    // the ends read as a row of zeros.
    void downColumns(const std::uint8_t* from, std::uint8_t* to) {
        const auto rowAt = [&](int row) {
            return row >= 0 && row < height_ ? from + start(row) : zeroRow_.data();
        };
        // The sums are left over from the previous pass and have to start at 0.
        std::ranges::fill(columnSums_, 0);
        // A grid with fewer rows than the radius reaches has them all in the first window.
        for (int row = 0; row <= std::min(radius_, height_ - 1); ++row) {
            const std::uint8_t* values = rowAt(row);
            for (std::size_t x = 0; x < columnSums_.size(); ++x) {
                columnSums_[x] += values[x];
            }
        }
        for (int row = 0; row < height_; ++row) {
            std::uint8_t* out = to + start(row);
            const std::uint8_t* leaving = rowAt(row - radius_);
            const std::uint8_t* entering = rowAt(row + radius_ + 1);
            for (std::size_t x = 0; x < columnSums_.size(); ++x) {
                out[x] = averages_[static_cast<std::size_t>(columnSums_[x])];
                columnSums_[x] += entering[x] - leaving[x];
            }
        }
    }

private:
    std::ptrdiff_t start(int row) const { return static_cast<std::ptrdiff_t>(row) * width_; }

    int width_;
    int height_;
    int radius_;
    std::vector<int> columnSums_;
    std::vector<std::uint8_t> zeroRow_;
    std::vector<std::uint8_t> paddedRow_;
    std::vector<std::uint8_t> averages_;
};

// Three box passes come close to a gaussian of the blur radius. Every blurred image is a mask that
// is tinted where it is drawn, which reads only its coverage: the coverage alone is blurred, and the
// image comes out in white, as premultiplied pixels whose colour equals their coverage.
void blurImage(QImage& image, double blurRadius) {
    // Each pass spreads the shape by its radius, so three passes at a third reach about as far as
    // the blur: 12 gives 4, 4 and 4. Below 1.5 the third rounds to 0 and the image stays as sharp
    // as it was painted.
    const int radius = std::max(0, static_cast<int>(std::lround(blurRadius / 3)));
    if (radius == 0 || image.isNull()) {
        return;
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::ranges::transform(pixels, pixels + width,
                               coverage.begin() + static_cast<std::ptrdiff_t>(y) * width,
                               [](QRgb pixel) { return static_cast<std::uint8_t>(qAlpha(pixel)); });
    }
    std::vector<std::uint8_t> passed(coverage.size());
    ChannelBoxBlur blur(width, height, radius);
    // Each round reads `coverage`, leaves the rows' result in `passed` and brings the columns'
    // result back, so the next round starts from the last one's output.
    for (int i = 0; i < 3; ++i) {
        blur.alongRows(coverage.data(), passed.data());
        blur.downColumns(passed.data(), coverage.data());
    }
    for (int y = 0; y < height; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::ranges::transform(coverage.begin() + static_cast<std::ptrdiff_t>(y) * width,
                               coverage.begin() + static_cast<std::ptrdiff_t>(y + 1) * width, pixels,
                               [](std::uint8_t value) { return qRgba(value, value, value, value); });
    }
}

// One blurred shape, in one colour (the mask's is 0). Looked up on every paint of every key, so
// the look-up itself allocates nothing.
struct BlurredShapeKey {
    // Compared exactly, so shapes that differ by a fraction of a pixel each have an entry of their
    // own.
    double width = 0, height = 0, cornerRadius = 0, blurRadius = 0;
    QRgb color = 0;
    bool operator==(const BlurredShapeKey&) const = default;
};

std::size_t qHash(const BlurredShapeKey& key, std::size_t seed = 0) {
    return qHashMulti(seed, key.width, key.height, key.cornerRadius, key.blurRadius, key.color);
}

} // namespace

// The caches are the thread's own: a picture made away from the GUI thread blurs shapes too.
QImage blurredMask(const QSizeF& shapeSize, double cornerRadius, double blurRadius) {
    thread_local QHash<BlurredShapeKey, QImage> cache;
    const BlurredShapeKey key{shapeSize.width(), shapeSize.height(), cornerRadius, blurRadius};
    if (const auto found = cache.constFind(key); found != cache.constEnd()) {
        return *found;
    }
    // Room for the blur to fade out around the shape: 40 × 20 with a blur of 12 becomes an image
    // of 64 × 44. The functions that draw the mask step back by this same margin.
    const int margin = static_cast<int>(std::ceil(blurRadius));
    QImage image(static_cast<int>(std::ceil(shapeSize.width())) + 2 * margin,
                 static_cast<int>(std::ceil(shapeSize.height())) + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the blur reads and rewrites the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedPath(QRectF(QPointF(margin, margin), shapeSize), cornerRadius), Qt::white);
    }
    blurImage(image, blurRadius);
    // A size that animates makes a new entry at each step, so the cache is emptied once it has
    // grown past 512. Images handed out earlier stay valid, since callers hold their own shared
    // copy.
    if (cache.size() > 512) {
        cache.clear();
    }
    return *cache.insert(key, image);
}

namespace {

// A mask tinted anew at each draw, for glows whose colour changes from frame to frame: one image
// is reused for every glow of its size, so no colour is kept and nothing is allocated. The mask
// reaches `margin` beyond the shape whose top left is `topLeft`.
void drawTintedMask(QPainter& painter, QPointF topLeft, const QImage& mask, double margin,
                    const QColor& color) {
    thread_local QImage tinted;
    if (tinted.size() != mask.size()) {
        tinted = QImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
    }
    tintThrough(tinted, mask, color);
    painter.drawImage(topLeft - QPointF(margin, margin), tinted);
}

} // namespace

// Keeps the finished colour too, which suits shadows whose colour stands still. One that changes
// at each frame would fill this cache with images used once; `drawGlow` keeps the mask alone for
// that case.
QImage blurredShadow(const QSizeF& shapeSize, double cornerRadius, double blurRadius, const QColor& color) {
    thread_local QHash<BlurredShapeKey, QImage> cache;
    const BlurredShapeKey key{shapeSize.width(), shapeSize.height(), cornerRadius, blurRadius, color.rgba()};
    if (const auto found = cache.constFind(key); found != cache.constEnd()) {
        return *found;
    }
    const QImage mask = blurredMask(shapeSize, cornerRadius, blurRadius);
    QImage image(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tintThrough(image, mask, color);
    if (cache.size() > 512) {
        cache.clear();
    }
    return *cache.insert(key, image);
}

void drawShadow(QPainter& painter, const QRectF& shape, double cornerRadius, double blurRadius,
                const QColor& color, QPointF offset) {
    // Nothing would show, so no blur is made and no cache entry taken.
    if (color.alpha() == 0) {
        return;
    }
    drawBlurredShadow(painter, shape, blurRadius,
                      blurredShadow(shape.size(), cornerRadius, blurRadius, color), offset);
}

void drawBlurredShadow(QPainter& painter, const QRectF& shape, double blurRadius, const QImage& shadow,
                       QPointF offset) {
    // `blurRadius` has to be the one `shadow` was made with: the margin is worked out from it
    // again, and another value would shift the shadow away from its shape.
    const double margin = std::ceil(blurRadius);
    painter.drawImage(shape.topLeft() + offset - QPointF(margin, margin), shadow);
}

void drawGlow(QPainter& painter, const QRectF& shape, double cornerRadius, double blurRadius,
              const QColor& color, QPointF offset) {
    if (color.alpha() == 0) {
        return;
    }
    drawTintedMask(painter, shape.topLeft() + offset, blurredMask(shape.size(), cornerRadius, blurRadius),
                   std::ceil(blurRadius), color);
}

namespace {

// What a content glow's blur is kept by.
struct ContentGlowKey {
    // Stands for what `paint` draws. The caller has to change it whenever the drawing changes,
    // because on a match `paint` is not called and the old blur is drawn.
    std::size_t content = 0;
    double width = 0, height = 0, blurRadius = 0;
    bool operator==(const ContentGlowKey&) const = default;
};

std::size_t qHash(const ContentGlowKey& key, std::size_t seed = 0) {
    return qHashMulti(seed, key.content, key.width, key.height, key.blurRadius);
}

} // namespace

void drawContentGlow(QPainter& painter, const QRectF& bounds, double blurRadius, const QColor& color,
                     std::size_t content, const std::function<void(QPainter&)>& paint) {
    if (color.alpha() == 0) {
        return;
    }
    thread_local QHash<ContentGlowKey, QImage> cache;
    // The position is left out, so the same content elsewhere reuses its blur. The colours `paint`
    // uses do not count either, as the blur reads coverage alone.
    const ContentGlowKey key{content, bounds.width(), bounds.height(), blurRadius};
    const double margin = std::ceil(blurRadius);
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QImage image(static_cast<int>(std::ceil(bounds.width() + 2 * margin)),
                     static_cast<int>(std::ceil(bounds.height() + 2 * margin)),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter layer(&image);
            layer.setRenderHint(QPainter::Antialiasing);
            // Brings the top left of `bounds` to the margin's corner, so `paint` draws in its
            // usual coordinates.
            layer.translate(QPointF(margin, margin) - bounds.topLeft());
            paint(layer);
        }
        blurImage(image, blurRadius);
        if (cache.size() > 512) {
            cache.clear();
        }
        found = cache.insert(key, image);
    }
    drawTintedMask(painter, bounds.topLeft(), *found, margin, color);
}

// The animation is a child of `owner`, while its connections call back into this value through
// `this`, so the value must stay where it was made. `onStep` is called with no test and has to
// hold something callable.
AnimatedValue::AnimatedValue(QObject* owner, Theme::Movement movement, std::function<void()> onStep)
    : movement_(movement)
    , onStep_(std::move(onStep))
    , animation_(new QVariantAnimation(owner)) {
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    QObject::connect(animation_, &QVariantAnimation::valueChanged, animation_,
                     [this](const QVariant& progress) {
                         // The animation itself runs evenly from 0 to 1; this turns its progress
                         // back into seconds, and the movement's curve decides how far the value
                         // has come by then.
                         const double seconds = progress.toDouble() * movementDuration(movement_);
                         value_ = from_ + (target_ - from_) * movementProgress(movement_, seconds);
                         onStep_();
                     });
    QObject::connect(animation_, &QVariantAnimation::finished, animation_, [this] {
        // Lands on the target exactly, whatever the curve gave at its last step.
        value_ = target_;
        onStep_();
    });
}

// As a member of its owner, this value goes before the owner's children do, so the animation
// outlives it. Cutting the connections keeps it from calling into a value that is gone.
AnimatedValue::~AnimatedValue() {
    animation_->stop();
    QObject::disconnect(animation_, nullptr, animation_, nullptr);
}

void AnimatedValue::setTarget(double target) {
    // Asked again for the target it is on its way to, the animation runs on; starting over at each
    // call would hold it back.
    if (target == target_ && animation_->state() == QAbstractAnimation::Running) {
        return;
    }
    if (Animations::areInstant()) {
        jumpTo(target);
        return;
    }
    animation_->stop();
    // Starts from what is showing now, so a change of mind midway does not jump: on its way from 0
    // to 1 and at 0.6, a new target of 0 runs from 0.6. Both ends have to be set before `start`,
    // as each step reads them.
    from_ = value_;
    target_ = target;
    animation_->setDuration(std::max(1, static_cast<int>(std::lround(movementDuration(movement_) * 1000))));
    animation_->start();
}

void AnimatedValue::jumpTo(double target) {
    animation_->stop();
    // All three are set alike, so a later `setTarget` departs from here. `onStep_` runs even if
    // the value did not change.
    from_ = target_ = value_ = target;
    onStep_();
}

namespace {

// Return and Enter press the focused button, before a window's default button hears them: one
// filter on every button of the kit, which already presses on Space.
class ReturnPressesButton final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt first offers a key as a ShortcutOverride; accepting that claims it from the window's
        // shortcuts and has it sent on as a KeyPress. Both are taken here, but the click comes
        // with the second alone, or one press would count twice.
        const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!isKey || !pressesButton(*static_cast<QKeyEvent*>(event))) {
            return false;
        }
        // The cast is unchecked, so this filter may be installed on buttons only.
        auto* button = static_cast<QAbstractButton*>(watched);
        // A disabled button does not click, yet the key is still consumed below.
        if (event->type() == QEvent::KeyPress && button->isEnabled()) {
            button->click();
        }
        event->accept();
        return true;
    }

private:
    static bool pressesButton(const QKeyEvent& event) {
        return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
               (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
};

QObject& returnPressesButton() {
    static auto* filter = new ReturnPressesButton;
    return *filter;
}

} // namespace

ControlButton::ControlButton(QWidget* parent)
    : QAbstractButton(parent) {
    ControlButtonAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    installEventFilter(&returnPressesButton());
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

ControlState ControlButton::controlState() const {
    // `hovered_` is kept while the button is disabled and only masked here, so a button enabled
    // again under the pointer lights up without the pointer having to move.
    return {hovered_ && isEnabled(), isDown(), hasFocus(), isEnabled()};
}

void ControlButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ControlButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ControlButton::focusInEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusInEvent(event);
}

void ControlButton::focusOutEvent(QFocusEvent* event) {
    update();
    QAbstractButton::focusOutEvent(event);
}

void ControlButton::changeEvent(QEvent* event) {
    // Enabling changes the state that is painted without any pointer or focus event to bring a
    // repaint.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

// A circular button leaves the corners of its rectangle to what lies beneath. The half added to
// each coordinate measures from the pixel's centre: at 22 × 22 the radius is 11, so the corner
// pixel, about 14.8 away, misses, and the one at (0, 11), about 10.5 away, hits.
bool ControlButton::hitButton(const QPoint& position) const {
    if (!circular_) {
        return QAbstractButton::hitButton(position);
    }
    const QPointF centre = QRectF(rect()).center();
    const double radius = std::min(width(), height()) / 2.0;
    return std::hypot(position.x() + 0.5 - centre.x(), position.y() + 0.5 - centre.y()) <= radius;
}

} // namespace kestrune

#include "moc_Kit.cpp"
