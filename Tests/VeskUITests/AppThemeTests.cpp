/*
 * Puts real Qt widgets under a hand-driven desktop look and a manual executor, then checks the
 * palettes and pass counts they end up with. The first test sends a desktop change through the
 * theme center to a window and its child label. The second ties a refresh loop to a view's
 * visibility and moves time by hand, so no real waiting is involved.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/ThemeState.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/Kit.hpp"

#include <QLabel>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

struct IgnoringApplier final : LanguageApplying {
    void apply(AppLanguage) override {}
};

TEST(AppThemeTests, WindowsFollowTheThemeTheCenterResolves) {
    FixedDesktopLook desktop;
    IgnoringApplier applier;
    ThemeCenter center(desktop, true, applier);
    ThemeNotifier::follow(center);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Kestrune"), &window);
    applyAppTheme(&window);
    EXPECT_EQ(window.palette().color(QPalette::Window), colorOf(Palette::base()));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), colorOf(center.theme().text.primary));

    // No second applyAppTheme call follows, so the new colours must reach the window and label
    // through the change alone.
    desktop.change({ThemeScheme::dark, fallbackAccent});
    EXPECT_EQ(center.theme().scheme, ThemeScheme::dark);
    EXPECT_EQ(window.palette().color(QPalette::Window), colorOf(center.theme().surfaces.base));
    EXPECT_EQ(label->palette().color(QPalette::Highlight), colorOf(center.theme().accent.accent));
    // The shared theme state outlives this test, so the fallback is published again to keep the
    // dark theme from leaking into later ones.
    ThemeState::shared().publish(ResolvedTheme::fallback());
}

TEST(AppThemeTests, ARefreshRunsWhileItsViewIsShown) {
    ManualExecutor executor;
    int passes = 0;
    RefreshLoop loop(executor, std::chrono::milliseconds(1500), [&] { ++passes; });
    {
        QWidget view;
        keepFreshWhileShown(&view, loop);
        EXPECT_EQ(passes, 0);
        view.show();
        EXPECT_EQ(passes, 1);
        executor.advance(std::chrono::milliseconds(1500));
        EXPECT_EQ(passes, 2);
        view.hide();
        // Ten seconds would fit six 1500 ms intervals, so an unchanged count shows that hiding
        // stops the passes.
        executor.advance(std::chrono::seconds(10));
        EXPECT_EQ(passes, 2);
        view.show();
        EXPECT_EQ(passes, 3);
    }
    // The view is gone, and its loop with it.
    executor.advance(std::chrono::seconds(10));
    EXPECT_EQ(passes, 3);
}

} // namespace
} // namespace kestrune
