#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskUI/Design/Views/PopoverCard.hpp"
#include "VeskUI/Profiles/Views/NewProfilePopover.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"

#include <QImage>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

QImage rendered(QWidget& widget) {
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    widget.adjustSize();
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only what the card and its content paint: a window's own background is the desktop's.
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// What lies behind a popover shows at its rounded corners, and its edge is drawn: no content fills
// the card square, whether a bare widget or a popover's own content.
TEST(PopoverCardTests, TheCornersStayClearAndTheEdgeIsDrawn) {
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    PreviewAppStore preview = PreviewAppStore::make(Configuration::factory(ids), mainLoop, ids);
    auto* bare = new QWidget;
    bare->setFixedSize(120, 80);
    PopoverCard plain(bare);
    PopoverCard choices(
        new NewProfilePopover(preview.store->profiles(), {[](const AppReference&) {}, [] {}, [] {}}));
    for (PopoverCard* card : {&plain, &choices}) {
        const QImage image = rendered(*card);
        ASSERT_GT(image.width(), 40);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corner filled";
        EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
        EXPECT_EQ(qAlpha(middle), 255);
        EXPECT_NE(image.pixel(image.width() / 2, 0), middle) << "no edge";
    }
}

} // namespace
} // namespace kestrune
