#include "VeskUI/Design/Views/Kit.hpp"

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// A view that draws one shadow under a shape, straight or through a layer it keeps as the keyboard
// drawing keeps its case, and counts the frames the desktop had it draw with the shadow.
class ShadowedView final : public QWidget {
public:
    ShadowedView(QSizeF shape, bool throughLayer)
        : shape_(shape)
        , throughLayer_(throughLayer) {
        resize(200, 160);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const BlursOfView blurs(*this);
        if (!throughLayer_) {
            paintShadow(painter);
        } else {
            if (layer_.isNull()) {
                layer_ = QPixmap(size());
                layer_.fill(Qt::transparent);
                QPainter onLayer(&layer_);
                paintShadow(onLayer);
            }
            painter.drawPixmap(0, 0, layer_);
            if (blurs.leftOut()) {
                layer_ = QPixmap();
            }
        }
        if (!grabbing_ && !blurs.leftOut()) {
            ++framesWithTheShadow;
        }
    }

    // Whether the shadow shows where it falls, beside the shape, in a drawing of the view now: it
    // darkens the background there, which a corner far from the shape shows plain.
    bool shadowShows() {
        grabbing_ = true;
        const QImage drawn = grab().toImage();
        grabbing_ = false;
        return drawn.pixel(12, 80) != drawn.pixel(195, 155);
    }

    int framesWithTheShadow = 0;

private:
    void paintShadow(QPainter& painter) const {
        drawShadow(painter, QRectF(QPointF(20, 20), shape_), 8, 12, Qt::black);
    }

    QSizeF shape_;
    bool throughLayer_;
    QPixmap layer_;
    bool grabbing_ = false;
};

class BlursAfterTheFrameTest : public ::testing::Test {
protected:
    ~BlursAfterTheFrameTest() override { makeBlursAfterTheFrame(false); }
};

// Drawn at once, as a drawing in memory needs it; while blurs come after the frame, the first
// frames go without it and the view is drawn again, with it, once it is made. Each case draws a
// shape of its own size, which no other case has blurred before.
TEST_F(BlursAfterTheFrameTest, AShadowNotBlurredYetComesInALaterFrame) {
    struct Case {
        const char* name;
        QSizeF shape;
        bool throughLayer;
    };
    for (const Case& drawn :
         {Case{"on the view", QSizeF(101, 61), false}, Case{"through a kept layer", QSizeF(103, 63), true}}) {
        SCOPED_TRACE(drawn.name);
        ShadowedView atOnce(drawn.shape, drawn.throughLayer);
        EXPECT_TRUE(atOnce.shadowShows()) << "not deferred unless asked";

        makeBlursAfterTheFrame(true);
        ShadowedView later(drawn.shape + QSizeF(1, 1), drawn.throughLayer);
        later.show();
        EXPECT_FALSE(later.shadowShows()) << "its first frame goes without it";
        ASSERT_TRUE(QTest::qWaitFor([&] { return later.framesWithTheShadow > 0; }))
            << "drawn again once the blur is made";
        EXPECT_TRUE(later.shadowShows());
        makeBlursAfterTheFrame(false);
    }
}

// A drawing no view owns (an icon, an image in memory) would never be drawn again: it waits for
// no blur.
TEST_F(BlursAfterTheFrameTest, ADrawingNoViewOwnsHasItsShadowAtOnce) {
    makeBlursAfterTheFrame(true);
    QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        drawShadow(painter, QRectF(20, 20, 107, 67), 8, 12, Qt::black);
    }
    EXPECT_GT(image.pixelColor(12, 80).alpha(), 0);
}

} // namespace
} // namespace kestrune
