/*
 * Turns an app's icon into a key colour. The icon is loaded, drawn into a small bitmap of known
 * format, freed of its premultiplied alpha and then searched for its dominant hue. Each step that
 * can fail ends in no colour.
 */
#include "VeskUI/KeyColors/Views/AppIconColor.hpp"

#include "VeskUI/Design/Views/IconPixmaps.hpp"
#include "VeskUI/KeyColors/IconDominantColor.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QImage>
#include <QPainter>
#include <span>

namespace kestrune {

namespace {

// A 32 × 32 sample means 1024 pixels, or 4096 bytes, to search.
constexpr int appIconSampleSide = 32;

} // namespace

std::optional<std::string> openedAppBundleID(const Action& action) {
    if (const auto* open = action.as<Action::OpenApp>()) {
        return open->app.bundleID;
    }
    return std::nullopt;
}

std::optional<KeyColor> sampledAppColor(const std::string& bundleID, const AppServices& services) {
    const std::optional<IconImage> icon = services.iconForBundleID(bundleID);
    if (!icon) {
        return std::nullopt;
    }
    const QPixmap pixmap = IconPixmaps::pixmap(icon->file, appIconSampleSide, 1);
    if (pixmap.isNull()) {
        return std::nullopt;
    }
    // Rows of 128 bytes, premultiplied red, green, blue and alpha, starting transparent.
    QImage bitmap(appIconSampleSide, appIconSampleSide, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull()) {
        return std::nullopt;
    }
    // A new QImage holds undefined pixels, and whatever the icon leaves uncovered must read as
    // transparent to be skipped.
    bitmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(0, 0, appIconSampleSide, appIconSampleSide), pixmap);
    }
    // Qt's own conversion rounds; the colour rule divides in integers.
    const std::span<std::uint8_t> pixels(bitmap.bits(), static_cast<std::size_t>(bitmap.sizeInBytes()));
    // Must come before the search, which expects straight channels: premultiplied ones look darker
    // than they are and could fall below the minimum value.
    IconDominantColor::unpremultiply(pixels);
    return IconDominantColor::color(pixels);
}

} // namespace kestrune
