#include "Kestrune/Fonts.hpp"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace kestrune {
namespace {

// Where the icon font's package installs its TrueType file, beside two web copies of it (WOFF and
// WOFF2) that the system lists as the same face.
constexpr QLatin1String
    symbolFontFile("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

} // namespace

void readSystemFonts() {
    // Listing the families reads them all in.
    (void)QFontDatabase::families();
}

void preferTrueTypeSymbolFont() {
    static bool preferred = false;
    if (preferred) {
        return;
    }
    preferred = true;
    readSystemFonts();
    // Of the files of one face the database keeps the one it was given last, which of the icon
    // font's three is a web copy, and FreeType inflates a WOFF2 file in full before it draws the
    // first glyph. Added after the system's fonts, the TrueType file is the one kept.
    (void)QFontDatabase::addApplicationFont(QString(symbolFontFile));
}

} // namespace kestrune
