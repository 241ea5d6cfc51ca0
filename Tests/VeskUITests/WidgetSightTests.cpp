/*
 * Checks on real Qt windows when a WidgetSight counts its widget as seen and what it signals about
 * activation. Each test puts a child widget in a window on the stack, makes the sight for it, then
 * changes window or widget and reads the sight again. Minimising and activation go through the
 * event loop and are waited for; hiding the child must show at once.
 */
#include "VeskUI/Design/Views/WidgetSight.hpp"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kestrune {
namespace {

// A window shown and exposed.
void showExposed(QWidget& window) {
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(WidgetSightTests, ItFollowsTheWidgetAndTheWindowItIsInNow) {
    QWidget first;
    auto* widget = new QWidget(&first);
    // Made before its window has a handle: it watches the handle once there is one.
    const WidgetSight& sight = *new WidgetSight(widget);
    EXPECT_FALSE(sight.isSeen());
    showExposed(first);
    EXPECT_TRUE(sight.isSeen());
    EXPECT_TRUE(sight.isShown() && sight.isWindowSeen());

    first.showMinimized();
    QTRY_VERIFY(!sight.isSeen());
    EXPECT_TRUE(sight.isShown());
    EXPECT_FALSE(sight.isWindowSeen());
    first.showNormal();
    QTRY_VERIFY(sight.isSeen());
    widget->hide();
    EXPECT_FALSE(sight.isSeen());
    EXPECT_FALSE(sight.isShown());
    widget->show();
    EXPECT_TRUE(sight.isSeen());

    // Moved into another window, it follows that one's state and no longer the first's.
    QWidget second;
    showExposed(second);
    widget->setParent(&second);
    // Qt hides a widget when its parent changes, so it needs showing again.
    widget->show();
    EXPECT_TRUE(sight.isSeen());
    first.showMinimized();
    // No change is expected here, so a fixed wait gives the first window's events time to arrive;
    // QTRY_VERIFY would pass at once.
    QTest::qWait(20);
    EXPECT_TRUE(sight.isSeen());
    second.showMinimized();
    QTRY_VERIFY(!sight.isSeen());
}

TEST(WidgetSightTests, ItTellsTheWindowsActivationOnceEachTime) {
    QWidget window;
    auto* widget = new QWidget(&window);
    const WidgetSight& sight = *new WidgetSight(widget);
    std::vector<bool> told;
    QObject::connect(&sight, &WidgetSight::windowActiveChanged,
                     [&told](bool isActive) { told.push_back(isActive); });
    showExposed(window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(sight.isWindowActive());

    QWidget other;
    showExposed(other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(sight.isWindowActive());
    // One true from activating the window, one false from losing activation to the other; a
    // repeated signal would lengthen the list. The extra parentheses keep the macro from splitting
    // at the comma.
    EXPECT_EQ(told, (std::vector{true, false}));
}

TEST(WidgetSightTests, AWindowDrawnOffTheScreenIsSeenWhileShown) {
    QWidget render;
    render.setAttribute(Qt::WA_DontShowOnScreen);
    auto* widget = new QWidget(&render);
    const WidgetSight& sight = *new WidgetSight(widget);
    render.show();
    EXPECT_TRUE(sight.isSeen());
    render.hide();
    EXPECT_FALSE(sight.isSeen());
}

} // namespace
} // namespace kestrune
