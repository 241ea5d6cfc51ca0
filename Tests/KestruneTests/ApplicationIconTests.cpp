#include "Kestrune/ApplicationIcon.hpp"

#include <QPixmap>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The built-in icon, which stands in until the theme is asked, has every size a panel, a window's
// frame and a tray draw it, each of them drawn.
TEST(ApplicationIcon, BuiltInOneHasEverySizeDrawn) {
    const QIcon icon = builtInApplicationIcon();
    for (const int side : {16, 22, 24, 32, 48, 64, 128}) {
        const QSize size(side, side);
        EXPECT_TRUE(icon.availableSizes().contains(size)) << side;
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size) << side;
        EXPECT_GT(qAlpha(image.pixel(side / 2, side / 2)), 0) << side;
    }
}

} // namespace
} // namespace kestrune
