#include "ImageDifference.hpp"
#include "VeskUI/Design/Views/FlattenedLayers.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace kestrune {
namespace {

const QSize stackSize(14, 12);

// An ellipse of `color` in `bounds` with soft edges, on a clear image of the stack's size.
QImage ellipse(const QRectF& bounds, const QColor& color) {
    QImage image(stackSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(bounds);
    return image;
}

std::span<QRgb> run(QImage& image) {
    return {reinterpret_cast<QRgb*>(image.bits()), static_cast<std::size_t>(image.width() * image.height())};
}

std::vector<std::uint8_t> coverage(const QImage& mask) {
    std::vector<std::uint8_t> alphas;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            alphas.push_back(static_cast<std::uint8_t>(qAlpha(mask.pixel(x, y))));
        }
    }
    return alphas;
}

// A stack as a keycap's: a soft shadow, a glow through its mask, an opaque cap with a soft rim, a
// tint over it, a translucent face and the same tint over that, a faint sheen; lights meet on the
// rims. Flattened, it lays what its steps laid one after the other lay, whatever the colours.
TEST(FlattenedLayers, LayTheStackAsItsStepsLayOneAfterTheOther) {
    const QImage shadow = ellipse(QRectF(0.5, 1.5, 13, 10), QColor(0, 0, 0, 90));
    const QImage glow = ellipse(QRectF(0, 0, 14, 12), Qt::white);
    const QImage cap = ellipse(QRectF(2.3, 2.2, 9.4, 7.6), QColor(40, 44, 52));
    const QImage side = ellipse(QRectF(2.3, 2.2, 9.4, 7.6), Qt::white);
    const QImage face = ellipse(QRectF(4.2, 3.6, 5.6, 4.4), QColor(90, 96, 110, 200));
    const QImage faceTint = ellipse(QRectF(4.2, 3.6, 5.6, 4.4), Qt::white);
    const QImage sheen = ellipse(QRectF(3, 2.5, 8, 3), QColor(255, 255, 255, 40));
    using Step = FlattenedLayers::Step;
    const std::vector<Step> steps{FlattenedLayers::Image{&shadow}, FlattenedLayers::Light{0, &glow},
                                  FlattenedLayers::Image{&cap},    FlattenedLayers::Light{1, &side},
                                  FlattenedLayers::Image{&face},   FlattenedLayers::Light{1, &faceTint},
                                  FlattenedLayers::Image{&sheen}};
    const FlattenedLayers flattened(stackSize, steps);
    // The glow's colour and the tint's: opaque, faint, clear, white, and one of each.
    const std::vector<std::array<QColor, 2>> colours{
        {QColor(255, 40, 90), QColor(255, 40, 90)},
        {QColor(20, 200, 255, 60), QColor(20, 200, 255, 75)},
        {QColor(Qt::transparent), QColor(Qt::transparent)},
        {QColor(Qt::white), QColor(Qt::white)},
        {QColor(0, 255, 0, 200), QColor(120, 0, 255, 128)},
    };
    for (const auto& [glowColour, tintColour] : colours) {
        const std::array<QRgb, 2> premultiplied{qPremultiply(glowColour.rgba()),
                                                qPremultiply(tintColour.rgba())};
        QImage stepped(stackSize, QImage::Format_ARGB32_Premultiplied);
        stepped.fill(Qt::transparent);
        for (const Step& step : steps) {
            if (const auto* image = std::get_if<FlattenedLayers::Image>(&step)) {
                QImage laid = *image->image;
                layPixelsOver(run(stepped), run(laid));
            } else {
                const auto& light = std::get<FlattenedLayers::Light>(step);
                layColorOver(run(stepped), coverage(*light.mask), premultiplied[light.source]);
            }
        }
        QImage laid(stackSize, QImage::Format_ARGB32_Premultiplied);
        laid.fill(QColor(1, 2, 3));
        flattened.lay(laid, premultiplied);
        EXPECT_LE(testing::largestDifference(laid, stepped), 2)
            << glowColour.name(QColor::HexArgb).toStdString() << " "
            << tintColour.name(QColor::HexArgb).toStdString();
        for (const QRgb pixel : run(laid)) {
            ASSERT_LE(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}), qAlpha(pixel))
                << "a colour past its alpha";
        }
    }
}

} // namespace
} // namespace kestrune
