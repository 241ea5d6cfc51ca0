/*
 * Draws a real QMenu with the installed kit style in each snapshot look and checks single pixels
 * of the result. A helper publishes the look's theme, opens the menu with its first row active and
 * grabs it as an image, which the test samples at the corners, in the panel and on the lit row.
 * The theme is shared state, so it has to be published before the menu paints, and the fallback
 * theme is published again after the loop.
 */
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/ThemeState.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/KitStyle.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The menu as it stands open with its first row under the pointer, drawn in the look.
QImage openMenuIn(const SnapshotLook& look) {
    ThemeState::shared().publish(ThemeResolver::resolve(
        look.settings, look.desktopIsDark ? ThemeScheme::dark : ThemeScheme::light, fallbackAccent));
    QMenu menu;
    QAction* first = menu.addAction(QStringLiteral("Duplicar"));
    menu.addAction(QStringLiteral("Renomear"))->setCheckable(true);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Apagar"))->setEnabled(false);
    menu.popup(QPoint(40, 40));
    menu.setActiveAction(first);
    QApplication::processEvents();
    const QImage image = menu.grab().toImage();
    menu.hide();
    return image;
}

TEST(KitMenuTests, AMenuIsTheRoundedPopoverSurfaceWithALitRowInEveryLook) {
    KitStyle::install();
    for (const SnapshotLook& look : SnapshotLook::all()) {
        SCOPED_TRACE(look.name);
        const QImage image = openMenuIn(look);
        ASSERT_FALSE(image.isNull());
        const double scale = image.devicePixelRatio();
        // Takes logical coordinates and scales them to image pixels: at a ratio of 2, (10, 5)
        // reads pixel (20, 10).
        const auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        const double width = image.width() / scale;
        const double height = image.height() / scale;
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(at(0, 0).alpha(), 0) << "the corners are cut round";
        EXPECT_EQ(at(width - 1, height - 1).alpha(), 0);

        const double inside = KitStyle::menuMargin + 3;
        const QRgb fill = popoverFill().rgb();
        // Half the width across and two units below the inside line falls in the first row, which
        // openMenuIn made active.
        const QRgb lit = at(width / 2, inside + 2).rgb();
        EXPECT_EQ(at(inside, height / 2).rgb(), fill) << "the panel is the popover's fill";
        EXPECT_NE(lit, fill) << "the row under the pointer lights up";
        EXPECT_NE(lit, colorOf(Palette::accent()).rgb()) << "as a quiet plate, not the accent's square";
        EXPECT_EQ(at(width / 2, 2).rgb(), fill) << "the plate keeps clear of the edge";
    }
    ThemeState::shared().publish(ResolvedTheme::fallback());
}

} // namespace
} // namespace kestrune
