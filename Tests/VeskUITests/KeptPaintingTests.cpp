#include "ImageDifference.hpp"
#include "PlateImage.hpp"
#include "VeskUI/Design/Views/KeptPainting.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Kept as an image and laid over what is beneath in one piece, translucent shapes that overlap
// round each channel to 8 bits once more than when painted straight.
constexpr int keptRounding = 2;

// Overlapping translucent shapes and a line of text reaching the bounds' edges, as the knob paints.
void paintShapes(QPainter& painter, const QRectF& bounds, const QColor& color) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(bounds.adjusted(2, 2, -2, -2));
    painter.fillPath(circle, QColor(20, 20, 30, 180));
    painter.setPen(QPen(color, 1.5));
    painter.drawEllipse(bounds.adjusted(6.3, 6.3, -6.3, -6.3));
    painter.setPen(Qt::white);
    painter.drawText(bounds, Qt::AlignCenter, QStringLiteral("Vol"));
}

struct Painted {
    std::string name;
    double ratio = 1;
    double opacity = 1;
    QPointF offset;
};

QImage paintedOnce(KeptPainting<QRgb>* kept, const Painted& painted, const QColor& color) {
    QImage image = testing::plateImage(QSize(90, 80), painted.ratio);
    QPainter painter(&image);
    painter.translate(painted.offset);
    painter.setOpacity(painted.opacity);
    const QRectF bounds(10.4, 8.7, 52.5, 52.5);
    if (kept) {
        kept->paint(painter, bounds, color.rgba(), [&](QPainter& onto) { paintShapes(onto, bounds, color); });
    } else {
        paintShapes(painter, bounds, color);
    }
    return image;
}

// What is kept is painted as it is painted straight: the first time (straight), the second (into
// the image) and after (from it), and again once the look changes; on a display of twice the
// density, in a faded drawing, and moved by whole points.
TEST(KeptPainting, PaintsAsPaintedStraightWhetherKeptOrNot) {
    const std::vector<Painted> cases{
        {"plain", 1, 1, {}},
        {"on a display of twice the density", 2, 1, {}},
        {"in a faded drawing", 1, 0.5, {}},
        {"moved", 1, 1, {3, 5}},
    };
    const std::vector<QColor> looks{QColor(0, 200, 255), QColor(0, 200, 255), QColor(0, 200, 255),
                                    QColor(255, 120, 0), QColor(255, 120, 0), QColor(255, 120, 0)};
    for (const Painted& painted : cases) {
        KeptPainting<QRgb> kept;
        for (std::size_t paint = 0; paint < looks.size(); ++paint) {
            EXPECT_LE(testing::largestDifference(paintedOnce(&kept, painted, looks[paint]),
                                                 paintedOnce(nullptr, painted, looks[paint])),
                      keptRounding)
                << painted.name << ", paint " << paint + 1;
        }
    }
}

} // namespace
} // namespace kestrune
