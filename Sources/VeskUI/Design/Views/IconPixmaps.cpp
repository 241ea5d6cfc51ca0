#include "VeskUI/Design/Views/IconPixmaps.hpp"

#include <QImageReader>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace kestrune::IconPixmaps {

namespace {

// A file drawn at one size in device pixels, for one device pixel ratio (in hundredths).
using IconPixmapKey = std::tuple<std::string, int, int>;

std::map<IconPixmapKey, QPixmap>& iconPixmapCache() {
    static std::map<IconPixmapKey, QPixmap> cache;
    return cache;
}

QPixmap readIcon(const std::filesystem::path& file, int pixels) {
    QImageReader reader(QString::fromStdString(file.string()));
    // A vector icon is drawn at the size asked for, not scaled up from its nominal one.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        reader.setScaledSize(QSize(pixels, pixels));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    return QPixmap::fromImage(
        image.size() == QSize(pixels, pixels)
            ? image
            : image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

QPixmap pixmap(const std::filesystem::path& file, double side, double devicePixelRatio) {
    const int pixels = std::max(1, static_cast<int>(std::lround(side * devicePixelRatio)));
    auto& cache = iconPixmapCache();
    IconPixmapKey key{file.string(), pixels, static_cast<int>(std::lround(devicePixelRatio * 100))};
    auto found = cache.find(key);
    if (found == cache.end()) {
        QPixmap read = readIcon(file, pixels);
        read.setDevicePixelRatio(devicePixelRatio);
        found = cache.emplace(std::move(key), std::move(read)).first;
    }
    return found->second;
}

} // namespace kestrune::IconPixmaps
