#include "Kestrune/ApplicationIcon.hpp"

#include "VeskContext/ApplicationIdentity.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace kestrune {
namespace {

// The sizes a panel, a window's frame and a tray draw the icon at. The window's icon property
// carries every size its icon has, so the larger ones a software centre shows (which an install
// puts in the theme, and the build renders too) would only slow down every window's creation.
constexpr int applicationIconSides[] = {16, 22, 24, 32, 48, 64, 128};

// A built-in PNG, read as PNG from the start: a reader that finds the format by itself first loads
// every image plugin the toolkit has, to ask each of them, which costs the start more than the
// reading does.
QPixmap builtInPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon builtInApplicationIcon() {
    QIcon icon;
    for (const int side : applicationIconSides) {
        // The build renders the icon into the resources as the hicolor theme lays it out: one
        // folder a size, "<N>x<N>/apps/<ID>.png".
        icon.addPixmap(builtInPng(
            QStringLiteral(":/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(qText(applicationDesktopID))));
    }
    return icon;
}

void ensureApplicationIcon() {
    if (QGuiApplication::windowIcon().isNull()) {
        QGuiApplication::setWindowIcon(builtInApplicationIcon());
    }
}

std::optional<QIcon> themedApplicationIcon() {
    const QIcon themed = QIcon::fromTheme(qText(applicationDesktopID));
    if (themed.isNull() || themed.availableSizes().isEmpty()) {
        return std::nullopt;
    }
    QIcon icon;
    for (const int side : applicationIconSides) {
        icon.addPixmap(themed.pixmap(side));
    }
    return icon;
}

} // namespace kestrune
