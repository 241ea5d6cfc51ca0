/*
 * Loads service logos from the program's resources and paints the logo and monogram tiles. A logo
 * is read once into a cache shared by the whole process, then scaled and tinted anew at each
 * drawing, so theme and pixel ratio changes need no cache clearing. Both tiles take their corner
 * radius and inner measures from the square's width alone, so callers must pass a true square.
 */
#include "VeskUI/Presets/Views/PresetMarks.hpp"

#include "Platform/Values/EnumTable.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Presets/PresetMarkGeometry.hpp"

#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <map>

namespace kestrune {

namespace {

// The logos are read at this many pixels a side and scaled down from there to each drawing.
constexpr int serviceLogoPixels = 256;

// Made on the first call and kept until the process ends. The map has no lock, so its users must
// stay on one thread, as widget painting does.
std::map<PresetService, QImage>& serviceLogoCache() {
    static std::map<PresetService, QImage> cache;
    return cache;
}

double presetMarkPixelRatio(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// The logo's shape filled with one colour, at the pixels the rectangle takes on the device.
QImage tintedLogo(const QImage& logo, const QSizeF& size, double pixelRatio, const QColor& colour) {
    // Points become device pixels: a side of 15.3 at ratio 2 is 30.6, rounded to 31. The lower
    // bound of 1 keeps a tiny size from giving a null image, which could not be painted on.
    const QSize pixels(std::max(1, static_cast<int>(std::lround(size.width() * pixelRatio))),
                       std::max(1, static_cast<int>(std::lround(size.height() * pixelRatio))));
    QImage tinted = logo.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter fill(&tinted);
    // SourceIn takes the colour from the fill and multiplies it by the alpha already there, so
    // clear pixels stay clear and soft edges stay soft. This is why the image is first converted
    // to a format with alpha.
    fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
    fill.fillRect(tinted.rect(), colour);
    fill.end();
    tinted.setDevicePixelRatio(pixelRatio);
    return tinted;
}

} // namespace

QString ServiceLogo::resourcePath(PresetService service) {
    return QStringLiteral(":/ServiceMarks/%1.svg").arg(qText(rawValue(service)));
}

std::optional<QImage> ServiceLogo::image(PresetService service) {
    if (!info(service).hasBundledLogo) {
        return std::nullopt;
    }
    auto& cache = serviceLogoCache();
    if (const auto found = cache.find(service); found != cache.end()) {
        return found->second;
    }
    QImageReader reader(resourcePath(service));
    // A format that can scale while reading is drawn straight at 256 pixels, which keeps a vector
    // image sharp. Any other is read at its own size, and `tintedLogo` scales it later.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(QSize(serviceLogoPixels, serviceLogoPixels));
    }
    QImage logo = reader.read();
    if (logo.isNull()) {
        return std::nullopt;
    }
    // Only a logo that was read gets here. The returned copy shares its pixels with the cached one
    // until either is changed.
    return cache.emplace(service, std::move(logo)).first->second;
}

void paintLogoTile(QPainter& painter, const QRectF& square, const QImage& logo) {
    const PresetMarkGeometry geometry{square.width()};
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillPath(roundedPath(square, geometry.tileCornerRadius()), colorOf(Palette::fill()));
    const double inset = geometry.logoInset();
    // The same rectangle sets both the tint's pixel size and where it is drawn, so the logo is not
    // resampled a second time beyond rounding.
    const QRectF place = square.adjusted(inset, inset, -inset, -inset);
    painter.drawImage(place, tintedLogo(logo, place.size(), presetMarkPixelRatio(painter),
                                        colorOf(Palette::textPrimary())));
    painter.restore();
}

void paintMonogramTile(QPainter& painter, const QRectF& square, const std::string& letters) {
    const PresetMarkGeometry geometry{square.width()};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath tile = roundedPath(square, geometry.tileCornerRadius());
    painter.fillPath(tile, colorOf(Palette::fill()));
    // Drawn after the fill, which would otherwise cover it.
    strokeInside(painter, tile, colorOf(Palette::hairline()), 1);
    const QFont font = fontOf(Theme::TextStyle{geometry.monogramLetterSize(), Theme::FontWeight::semibold,
                                               ProfileTypeDesign::rounded});
    // Letters too wide for the square are fitted to its width, with a limit on how far they
    // shrink. Both the font and the text of the result are used below, since they belong together.
    const FittedText fitted =
        fitText(qText(letters), font, square.width(), PresetMarkGeometry::monogramMinimumScale);
    painter.setFont(fitted.font);
    painter.setPen(colorOf(Palette::textSecondary()));
    painter.drawText(square, Qt::AlignCenter, fitted.text);
    painter.restore();
}

PresetMonogramMark::PresetMonogramMark(std::string letters, double size, QWidget* parent)
    : QWidget(parent)
    , letters_(std::move(letters))
    , size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName({});
    connect(&ThemeNotifier::shared(), &ThemeNotifier::changed, this, qOverload<>(&QWidget::update));
}

QSize PresetMonogramMark::sizeHint() const {
    // Rounded up so that a fractional size still fits; `paintEvent` centres the exact square in
    // what is left over.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void PresetMonogramMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintMonogramTile(painter, QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_), letters_);
}

} // namespace kestrune

#include "moc_PresetMarks.cpp"
