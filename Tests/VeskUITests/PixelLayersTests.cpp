#include "ImageDifference.hpp"
#include "VeskUI/Design/Views/PixelLayers.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace kestrune {
namespace {

// A ground of several colours and alphas, so that every blend shows.
QImage ground() {
    QImage image(12, 10, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixelColor(x, y, QColor::fromRgb(x * 20, y * 25, 200, 255 - x * y * 2));
        }
    }
    return image;
}

// Soft edges: coverage that falls from opaque in the middle to nothing at the corners.
QImage softMask(QImage::Format format) {
    QImage mask(8, 6, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0.3, 0.4, 7.2, 5.1));
    painter.end();
    return mask.convertToFormat(format);
}

// A colour through a mask lies as a painter lays it over, inside the target, across its edges and
// wholly outside it.
TEST(PixelLayers, LayWhatAPainterLaysWhereverTheyFall) {
    const QColor tint = QColor::fromRgb(250, 120, 30, 170);
    for (const QPoint at : {QPoint(2, 2), QPoint(-3, -2), QPoint(7, 6), QPoint(20, 3)}) {
        for (const QImage::Format maskFormat : {QImage::Format_Alpha8, QImage::Format_ARGB32_Premultiplied}) {
            const QImage mask = softMask(maskFormat);
            QImage laid = ground();
            layColorOver(laid, at, mask, tint);
            QImage painted = ground();
            QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
            tinted.fill(tint);
            {
                QPainter painter(&tinted);
                painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                painter.drawImage(0, 0, mask.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
            QPainter(&painted).drawImage(at, tinted);
            EXPECT_LE(testing::largestDifference(laid, painted), 2)
                << "colour at " << at.x() << ", " << at.y();
        }
    }
}

// A mask tinted in one pass holds the pixels the colour laid through it on a clear image holds,
// whatever was in the image before.
TEST(PixelLayers, ATintThroughAMaskIsTheColourLaidThroughItOnAClearImage) {
    const QImage mask = softMask(QImage::Format_ARGB32_Premultiplied);
    for (const QColor& tint :
         {QColor::fromRgb(250, 120, 30, 170), QColor(Qt::white), QColor(Qt::transparent)}) {
        QImage tinted = ground().copy(0, 0, mask.width(), mask.height());
        tintThrough(tinted, mask, tint);
        QImage laid(mask.size(), QImage::Format_ARGB32_Premultiplied);
        laid.fill(Qt::transparent);
        layColorOver(laid, QPoint(0, 0), mask, tint);
        EXPECT_EQ(tinted, laid) << tint.name(QColor::HexArgb).toStdString();
    }
}

// A run of pixels, and a colour through a run of coverage, lie over a run as a painter lays an
// image of them over an image of it.
TEST(PixelLayers, LayRunsOfPixelsAsAPainterLaysThem) {
    const QColor tint = QColor::fromRgb(250, 120, 30, 170);
    const QImage coverage = softMask(QImage::Format_Alpha8).scaled(ground().size());
    QImage tinted(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(tint);
    {
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QImage painted = ground();
    QPainter(&painted).drawImage(0, 0, tinted);
    const auto run = [](QImage& image) {
        return std::span(reinterpret_cast<QRgb*>(image.bits()),
                         static_cast<std::size_t>(image.width() * image.height()));
    };
    QImage laid = ground();
    layPixelsOver(run(laid), run(tinted));
    EXPECT_LE(testing::largestDifference(laid, painted), 1);
    laid = ground();
    layColorOver(run(laid), std::span(coverage.constBits(), static_cast<std::size_t>(coverage.sizeInBytes())),
                 qPremultiply(tint.rgba()));
    EXPECT_LE(testing::largestDifference(laid, painted), 2);
}

TEST(PixelLayers, APaintedRectHoldsEveryPaintedPixelAndNoClearRow) {
    QImage image(10, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    EXPECT_TRUE(paintedRect(image).isEmpty());
    image.setPixelColor(3, 2, QColor(0, 0, 0, 1));
    image.setPixelColor(7, 5, Qt::white);
    EXPECT_EQ(paintedRect(image), QRect(QPoint(3, 2), QPoint(7, 5)));
    EXPECT_EQ(paintedRect(image.convertToFormat(QImage::Format_Alpha8)), QRect(QPoint(3, 2), QPoint(7, 5)));
}

} // namespace
} // namespace kestrune
