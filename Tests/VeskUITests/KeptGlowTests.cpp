#include "ImageDifference.hpp"
#include "PlateImage.hpp"
#include "VeskUI/Design/Views/KeptGlow.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The coverage is painted in white and tinted after, where the glow painted straight is tinted
// and then painted: at a drawing's opacity each channel rounds to 8 bits once more.
constexpr int glowRounding = 2;

struct GlowPainting {
    std::string name;
    double ratio = 1;
    double opacity = 1;
    QPointF offset;
};

// A key's glow, as the keyboard drawing paints it under a passive cap.
const QRectF glowShape(14.3, 11.6, 40, 38);
const QRectF glowBounds = glowShape.adjusted(-8, -8, 8, 9);

void paintGlow(QPainter& painter, const Tone& tone) {
    drawGlow(painter, glowShape, 6, 4.4, colorOf(tone), QPointF(0, 1.2));
}

QImage paintedOnce(KeptGlow* kept, const GlowPainting& painted, const Tone& tone) {
    QImage image = testing::plateImage(QSize(70, 70), painted.ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(painted.offset);
    painter.setOpacity(painted.opacity);
    if (kept) {
        kept->paint(painter, glowBounds, tone, paintGlow);
    } else {
        paintGlow(painter, tone);
    }
    return image;
}

// A kept glow is painted as the glow painted straight in every frame's colour: the first time
// (straight), the second (into the coverage) and after, a colour that comes again as it was; on a
// display of twice the density, in a faded drawing, and moved by whole points.
TEST(KeptGlow, PaintsAsPaintedStraightInEveryColour) {
    const std::vector<GlowPainting> cases{
        {"plain", 1, 1, {}},
        {"on a display of twice the density", 2, 1, {}},
        {"in a faded drawing", 1, 0.5, {}},
        {"moved", 1, 1, {3, 5}},
    };
    const std::vector<Tone> frames{{0.1, 0.8, 1, 0.7}, {0.1, 0.8, 1, 0.7}, {1, 0.3, 0, 0.56},
                                   {1, 0.3, 0, 0.56},  {0.5, 0, 1, 0.2},   {0.1, 0.8, 1, 0.7}};
    for (const GlowPainting& painted : cases) {
        KeptGlow kept;
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            EXPECT_LE(testing::largestDifference(paintedOnce(&kept, painted, frames[frame]),
                                                 paintedOnce(nullptr, painted, frames[frame])),
                      glowRounding)
                << painted.name << ", frame " << frame + 1;
        }
    }
}

} // namespace
} // namespace kestrune
