/*
 * Tests the widgets around the light simulation: the preview seal laid over a drawing, the binding
 * that starts and stops a simulation clock with its drawing's window, and the glow painter. The
 * clock runs on a manual executor, so its time moves only when a test advances it, while window
 * activation goes through the real Qt event loop and has to be waited for.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionPreference.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Lights/Simulation/LightSimulationPlanner.hpp"
#include "VeskUI/Lights/Simulation/SimulationClock.hpp"
#include "VeskUI/Lights/Views/LightsPreviewSeal.hpp"
#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

class LightSimulationViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }
};

TEST_F(LightSimulationViewsTest, TheSealSaysPreviewLetsClicksThroughAndHangsUnderTheDrawing) {
    QWidget drawing;
    drawing.resize(400, 200);
    int clicks = 0;
    auto* key = new QPushButton(&drawing);
    // The button occupies the bottom 30 rows of the drawing, where the seal will lie over it.
    key->setGeometry(150, 170, 100, 30);
    QObject::connect(key, &QPushButton::clicked, [&clicks] { ++clicks; });
    auto* seal = new LightsPreviewSeal(&drawing);
    drawing.show();

    EXPECT_EQ(seal->accessibleName(), "Pré-visualização");
    // Showing a parent also shows its children unless they were hidden explicitly, so the seal has
    // to hide itself until it is asked for.
    EXPECT_FALSE(seal->isVisible());
    seal->setShown(true);
    EXPECT_TRUE(seal->isVisible());
    EXPECT_EQ(seal->opacity(), 1);

    seal->placeUnder(drawing.rect());
    // QRect::bottom() is top + height - 1, so for this 200-high drawing it is 199 and the seal
    // ends at 207, hanging 8 below the edge.
    EXPECT_EQ(seal->geometry().bottom(), drawing.rect().bottom() + 8);
    // Integer centres round differently for odd and even widths, hence the tolerance of 1.
    EXPECT_NEAR(seal->geometry().center().x(), drawing.rect().center().x(), 1);
    // The text fits on one line with its symbol and padding.
    EXPECT_GT(seal->width(),
              QFontMetrics(fontOf(Theme::Typography::caption)).horizontalAdvance("Pré-visualização"));

    QTest::mouseClick(&drawing, Qt::LeftButton, {}, seal->geometry().center());
    QTest::mouseClick(key, Qt::LeftButton, {},
                      key->mapFrom(&drawing, seal->geometry().topLeft() + QPoint(20, 4)));
    EXPECT_EQ(clicks, 1);
    // childAt() passes over widgets that are transparent to the mouse, so finding the button here
    // shows that the seal takes no part in hit testing.
    EXPECT_EQ(drawing.childAt(seal->geometry().center()), key);

    seal->setShown(false);
    EXPECT_FALSE(seal->isVisible());
    EXPECT_EQ(seal->opacity(), 0);
}

TEST_F(LightSimulationViewsTest, TheClockRunsOnlyWhileItsDrawingIsShownInTheActiveWindow) {
    ManualExecutor mainLoop;
    FixedMotionPreference motion;
    int frames = 0;
    SimulationClock clock(mainLoop, mainLoop.clock(), motion,
                          [&frames](const SimulationFrame&) { ++frames; });
    clock.play(LightSimulationPlan::effect({6, 2, 0, 9, LightSimulationPlanner::noiseSeed}, false), {}, {});

    // Declared after the clock, so the window and the drawing in it are destroyed first, while the
    // clock they are bound to still exists.
    QWidget window;
    window.resize(200, 100);
    auto* drawing = new QWidget(&window);
    new SimulationClockBinding(drawing, clock);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(clock.isRunning());
    // The manual loop has not been advanced, so a frame arrives without waiting for time to pass.
    EXPECT_GT(frames, 0);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(clock.isRunning());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(clock.isRunning());
    drawing->hide();
    EXPECT_FALSE(clock.isRunning());
    // Stopping must also withdraw the next scheduled frame, or the loop would still hold work for
    // a hidden drawing.
    EXPECT_EQ(mainLoop.pendingCount(), 0U);
}

TEST_F(LightSimulationViewsTest, AFrozenViewHoldsEveryDrawingInsideItAtItsMoment) {
    ManualExecutor mainLoop;
    FixedMotionPreference motion;
    std::vector<double> times;
    SimulationClock clock(mainLoop, mainLoop.clock(), motion,
                          [&times](const SimulationFrame& frame) { times.push_back(frame.time); });
    clock.play(LightSimulationPlan::effect({6, 2, 0, 9, LightSimulationPlanner::noiseSeed}, false), {}, {});

    QWidget window;
    auto* frame = new QWidget(&window);
    auto* drawing = new QWidget(frame);
    new SimulationClockBinding(drawing, clock);
    // Freezes from the window although the drawing sits two levels down, and does so before
    // anything is shown.
    SimulationClockBinding::freezeInside(window, 1.6);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(clock.isRunning());
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.back(), 1.6);
    // A running clock would deliver later frames during this second; the last time staying at 1.6
    // shows that none came.
    mainLoop.advance(std::chrono::seconds(1));
    EXPECT_EQ(times.back(), 1.6);
}

TEST(GlowTests, OneMaskTintedInAnyColourMatchesTheShadowOfThatColour) {
    const QRectF shape(12, 12, 40, 40);
    for (const QColor& colour : {QColor(255, 0, 0), QColor(20, 200, 90, 128)}) {
        QImage glow(64, 64, QImage::Format_ARGB32_Premultiplied);
        // The copy shares its pixels with the first image until one is written to; the fills below
        // separate them, so each painter has its own canvas.
        QImage shadow = glow;
        glow.fill(Qt::transparent);
        shadow.fill(Qt::transparent);
        {
            QPainter painter(&glow);
            drawGlow(painter, shape, 8, 9, colour);
        }
        {
            QPainter painter(&shadow);
            drawShadow(painter, shape, 8, 9, colour);
        }
        EXPECT_EQ(glow, shadow) << colour.name().toStdString();
        // Two blank images would also be equal, so the centre must hold real colour: for alpha
        // 128, more than 64. The far corner must stay clear.
        EXPECT_GT(glow.pixelColor(32, 32).alpha(), colour.alpha() / 2);
        EXPECT_EQ(glow.pixelColor(0, 0).alpha(), 0);
    }
}

} // namespace
} // namespace kestrune
