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

// Pixels and a colour through a mask lie as a painter lays them over, inside the target, across
// its edges and wholly outside it.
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

            laid = ground();
            layPixelsOver(laid, at, tinted);
            painted = ground();
            QPainter(&painted).drawImage(at, tinted);
            EXPECT_LE(testing::largestDifference(laid, painted), 1)
                << "pixels at " << at.x() << ", " << at.y();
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

// An opaque layer laid over the rest hides what was beneath it: leaving out what it covers
// opaquely, row by row, gives the very pixels of laying everything; where its rows are not
// opaque, and beside a span that reaches past the target, all of it is laid.
TEST(PixelLayers, WhatAnOpaqueLayerHidesComesOutTheSameUnlaid) {
    const QColor tint = QColor::fromRgb(250, 120, 30, 170);
    const QImage mask = softMask(QImage::Format_Alpha8);
    QImage cover(6, 5, QImage::Format_ARGB32_Premultiplied);
    cover.fill(QColor(30, 90, 160));
    cover.setPixelColor(0, 0, QColor(30, 90, 160, 128));
    cover.setPixelColor(5, 2, QColor(0, 0, 0, 200));
    const QPoint coverAt(3, 2);
    const std::vector<ColumnSpan> hidden = opaqueColumns(cover, coverAt, ground().height());
    EXPECT_EQ(hidden[0], ColumnSpan{});
    EXPECT_EQ(hidden[2], (ColumnSpan{4, 9}));
    EXPECT_EQ(hidden[3], (ColumnSpan{3, 9}));
    EXPECT_EQ(hidden[4], (ColumnSpan{3, 8}));
    const auto laid = [&](std::span<const ColumnSpan> leftOut) {
        QImage image = ground();
        layColorOver(image, QPoint(2, 1), mask, tint, leftOut);
        layPixelsOver(image, QPoint(1, 3), softMask(QImage::Format_ARGB32_Premultiplied), leftOut);
        layPixelsOver(image, coverAt, cover);
        return image;
    };
    EXPECT_EQ(laid(hidden), laid({}));
    const std::vector<ColumnSpan> pastTheEdge(3, ColumnSpan{-4, 40});
    QImage unlaid = ground();
    layColorOver(unlaid, QPoint(2, 1), mask, tint, pastTheEdge);
    EXPECT_EQ(unlaid.copy(0, 0, 12, 3), ground().copy(0, 0, 12, 3));
    QImage whole = ground();
    layColorOver(whole, QPoint(2, 1), mask, tint);
    EXPECT_EQ(unlaid.copy(0, 3, 12, 7), whole.copy(0, 3, 12, 7));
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
