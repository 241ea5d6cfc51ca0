/*
 * Fixes the exact looks of switches, choice segments and icon plates for a resolved theme, the
 * timing of animations, and where a popup lands beside its anchor. The style tests resolve a theme
 * through ThemeResolver and compare the looks with the theme's own tones, so they hold the choice
 * of tone and its fading, not the palette. The motion tests sample progress as a function of time
 * in seconds. The popup test is plain rectangle arithmetic over a table of screens.
 */
#include "VeskUI/Design/ControlStyles.hpp"
#include "VeskUI/Design/PopupPlacement.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// The desktop scheme passed in is light, so a dark theme from here comes from the mode alone. The
// accent is the fixed fallback, which keeps the results independent of the desktop.
ResolvedTheme theme(AppearanceMode mode, bool glow) {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = mode;
    settings.glow = glow;
    return ThemeResolver::resolve(settings, ThemeScheme::light, fallbackAccent);
}

// The glow's alpha is a product. The light mode factors are 0.8 of the dark ones: 0.3025 × 0.8 =
// 0.242 and 0.176 × 0.8 = 0.1408. Theme glow off, switch off or switch disabled each bring it to
// zero on their own.
TEST(ControlStylesTests, SwitchGlowsOnlyWhenOnEnabledAndTheThemeGlows) {
    struct Case {
        AppearanceMode mode;
        bool glow, isOn, isEnabled;
        double tight, wide;
    };
    for (const Case& c : {Case{AppearanceMode::dark, true, true, true, 0.3025, 0.176},
                          Case{AppearanceMode::light, true, true, true, 0.242, 0.1408},
                          Case{AppearanceMode::dark, false, true, true, 0, 0},
                          Case{AppearanceMode::dark, true, false, true, 0, 0},
                          Case{AppearanceMode::dark, true, true, false, 0, 0}}) {
        const ResolvedTheme t = theme(c.mode, c.glow);
        const SwitchLook look = switchLook(c.isOn, c.isEnabled, false, t);
        EXPECT_NEAR(look.glow.tight.alpha, t.accent.glow.alpha * c.tight, 1e-12);
        EXPECT_NEAR(look.glow.wide.alpha, t.accent.glow.alpha * c.wide, 1e-12);
        // The radii hold in every case, even with no glow: only the alpha changes, so a glow can
        // fade without changing size.
        EXPECT_DOUBLE_EQ(look.glow.tightRadius, 2.1);
        EXPECT_DOUBLE_EQ(look.glow.wideRadius, 7);
        EXPECT_EQ(look.opacity, c.isEnabled ? 1 : 0.42);
    }
    const ResolvedTheme t = theme(AppearanceMode::dark, true);
    // The third argument picks the small size. Both sizes leave 2.5 around the knob: (19 - 14) / 2
    // here and (23 - 18) / 2 for the large one below.
    const SwitchLook on = switchLook(true, true, true, t);
    EXPECT_EQ(on.track, (ItemSize{32, 19}));
    EXPECT_EQ(on.knobDiameter, 14);
    EXPECT_EQ(on.border, faded(t.accent.hot, 0.35));
    EXPECT_EQ(on.knob, t.accent.onAccent);
    EXPECT_EQ(on.fillTop, t.accent.accent);
    EXPECT_EQ(on.fillBottom, t.accent.deep);
    const SwitchLook off = switchLook(false, true, false, t);
    EXPECT_EQ(off.track, (ItemSize{40, 23}));
    EXPECT_EQ(off.knobDiameter, 18);
    EXPECT_EQ(off.border, t.overlays.controlEdge);
    EXPECT_EQ(off.knob, t.overlays.switchKnob);
    EXPECT_EQ(off.fillTop, t.overlays.switchTrack);
}

TEST(ControlStylesTests, ChoiceSegmentsAndIconPlates) {
    const ResolvedTheme t = theme(AppearanceMode::light, true);
    const SegmentLook selected = choiceSegmentLook(true, t);
    EXPECT_EQ(selected.fill, faded(t.accent.accent, 0.2));
    EXPECT_EQ(selected.border, faded(t.accent.accent, 0.65));
    EXPECT_EQ(selected.title, t.text.primary);
    EXPECT_EQ(selected.titleWeight, Theme::FontWeight::semibold);
    EXPECT_EQ(selected.mark, t.accent.bright);
    const SegmentLook plain = choiceSegmentLook(false, t);
    // Both are optional, and an unselected segment has neither, so it lets the background through.
    EXPECT_FALSE(plain.fill || plain.border);
    EXPECT_EQ(plain.mark, t.text.secondary);

    const Tone red{1, 0, 0, 1};
    // The second argument strengthens the plate: a tinted fill goes from 0.14 to 0.24, and a quiet
    // one from fillHover to fillPressed. An accent plate keeps the same fill either way.
    EXPECT_EQ(plateLook(IconProminence::tinted(red), false, t).fillTop, faded(red, 0.14));
    EXPECT_EQ(plateLook(IconProminence::tinted(red), true, t).fillTop, faded(red, 0.24));
    EXPECT_EQ(plateLook(IconProminence::tinted(red), true, t).border, faded(red, 0.32));
    EXPECT_EQ(plateLook(IconProminence::quiet(), false, t).fillTop, t.overlays.fillHover);
    EXPECT_EQ(plateLook(IconProminence::quiet(), true, t).fillTop, t.overlays.fillPressed);
    EXPECT_EQ(plateLook(IconProminence::quiet(), true, t).foreground, t.text.primary);
    const PlateLook accent = plateLook(IconProminence::accent(), false, t);
    EXPECT_EQ(accent.fillTop, t.accent.fill);
    EXPECT_EQ(accent.fillBottom, t.accent.deep);
    EXPECT_FALSE(accent.border);
    // The 0.8 is the light theme's factor, the same one the switch has. The last check of this
    // test turns the theme's glow off and expects an alpha of zero.
    EXPECT_NEAR(accent.glow.tight.alpha, t.accent.glow.alpha * 0.8 * 0.3025, 1e-12);
    EXPECT_DOUBLE_EQ(accent.glow.tightRadius, 2.7);
    EXPECT_EQ(plateLook(IconProminence::accent(), true, t).fillTop, accent.fillTop);
    EXPECT_EQ(plateLook(IconProminence::accent(), false, theme(AppearanceMode::light, false)).glow.wide.alpha,
              0);
}

// The flags overlap, so their order matters: prominent beats tinted, tinted beats quiet, and
// neutral is what remains. "prominent" sets quiet and hovered as well and neither shows. With a
// tint, a prominent button takes the tint as its fill and ink as its foreground. Hovering changes
// only the neutral and quiet looks.
TEST(ControlStylesTests, MainIconButtonFirstMatchingRuleWins) {
    const ResolvedTheme t = theme(AppearanceMode::dark, false);
    const Tone tint{0.2, 0.6, 1, 1};
    const Tone clear{0, 0, 0, 0};
    struct Case {
        const char* name;
        std::optional<Tone> tint;
        bool prominent, quiet, hovered;
        Tone foreground, fill;
        std::optional<Tone> border;
    };
    const Case cases[] = {
        {"neutral", std::nullopt, false, false, false, t.text.secondary, t.overlays.fillHover,
         t.overlays.stroke},
        {"neutral hovered", std::nullopt, false, false, true, t.text.primary, t.overlays.fillPressed,
         t.overlays.stroke},
        {"quiet", std::nullopt, false, true, false, t.text.secondary, clear, std::nullopt},
        {"quiet hovered", std::nullopt, false, true, true, t.text.primary, t.overlays.fillHover,
         t.overlays.stroke},
        {"tinted", tint, false, true, true, tint, faded(tint, 0.14), faded(tint, 0.32)},
        {"prominent", std::nullopt, true, true, true, t.accent.onAccent, t.accent.fill, std::nullopt},
        {"prominent tinted", tint, true, false, false, t.text.ink, tint, std::nullopt},
    };
    for (const Case& c : cases) {
        const PlateLook look = mainIconLook(c.tint, c.prominent, c.quiet, c.hovered, t);
        EXPECT_EQ(look.foreground, c.foreground) << c.name;
        EXPECT_EQ(look.fillTop, c.fill) << c.name;
        EXPECT_EQ(look.border, c.border) << c.name;
    }
}

TEST(SpringTests, SettlesOnItsTargetAndTheSwitchMakesMovesInstant) {
    EXPECT_EQ(springProgress(Theme::Motion::quick, 0), 0);
    // The settle time is when the spring is close enough to stop, not when it is exactly at rest,
    // hence the tolerance of 1e-3 on the progress.
    const double settled = springSettleTime(Theme::Motion::quick);
    EXPECT_GT(settled, 0.1);
    EXPECT_LT(settled, 1.0);
    EXPECT_NEAR(springProgress(Theme::Motion::quick, settled), 1, 1e-3);
    EXPECT_NEAR(springProgress(Theme::Motion::smooth, springSettleTime(Theme::Motion::smooth)), 1, 1e-3);
    // Underdamped: it passes its target once before settling.
    double highest = 0;
    // Samples every millisecond, because the overshoot is a brief peak between start and settling.
    // It must exist, yet stay below one percent.
    for (int millisecond = 0; millisecond * 0.001 < settled; ++millisecond) {
        highest = std::max(highest, springProgress(Theme::Motion::quick, millisecond * 0.001));
    }
    EXPECT_GT(highest, 1);
    EXPECT_LT(highest, 1.01);
}

TEST(SpringTests, TheSwapEasesInAndOutAndLandsOnTime) {
    const Theme::Movement swap = MainMotion::swap;
    EXPECT_EQ(movementDuration(swap), 0.3);
    // The ends are compared exactly: progress has to be 0 at the start and 1 at the end, with no
    // remainder that would leave the move short of its target.
    EXPECT_EQ(movementProgress(swap, 0), 0);
    EXPECT_NEAR(movementProgress(swap, 0.15), 0.5, 1e-6); // symmetric about the middle
    // 0.03 s is a tenth of the duration, where a linear move would be at 0.1; easing must have
    // covered less than half of that. The check at 0.27 mirrors it.
    EXPECT_LT(movementProgress(swap, 0.03), 0.1 / 2);     // slow to start
    EXPECT_GT(movementProgress(swap, 0.27), 1 - 0.1 / 2); // slow to land
    EXPECT_EQ(movementProgress(swap, 0.3), 1);
    // A spring has no fixed length, so its movement lasts as long as the spring takes to settle.
    EXPECT_EQ(movementDuration(Theme::Movement{Theme::Motion::quick}),
              springSettleTime(Theme::Motion::quick));
}

// The popup is centred on the anchor and then clamped: 400 + 20 - 100 = 320, while near the right
// edge it stops at 1000 - 200 - 6 = 794. It goes below if it fits there; at 750 it would end at
// 876, so it goes above, to 750 - 6 - 100 = 644.
TEST(PopupPlacementTests, OpensBesideItsAnchorAndKeepsTheGapFromEveryEdge) {
    // A 1000 × 800 screen; a desktop panel 28 high at the top or the bottom takes its edge from
    // the free area, and the tray icon lies in that panel, outside the free area.
    const Rect whole{0, 0, 1000, 800};
    // The icon sits at y 4 to 24, so the gap alone would put the popup at 30. The free area starts
    // at 28, which pushes it to 34.
    const Rect belowTopPanel{0, 28, 1000, 772};
    // Mirror of the top panel: above the icon would be 776 - 6 - 400 = 370, but the bottom of the
    // free area allows at most 772 - 6 - 400 = 366. A popup that fits nowhere keeps its size and
    // starts at the gap, at (6, 6).
    const Rect aboveBottomPanel{0, 0, 1000, 772};
    const ItemSize trayPanel{320, 400};
    struct Case {
        const char* what;
        Rect anchor;
        ItemSize popup;
        Rect screen;
        Rect expected;
    };
    const Case cases[] = {
        {"room all round: centred below", {400, 100, 40, 20}, {200, 100}, whole, {320, 126, 200, 100}},
        {"near the left edge", {0, 100, 40, 20}, {200, 100}, whole, {6, 126, 200, 100}},
        {"near the right edge", {980, 100, 20, 20}, {200, 100}, whole, {794, 126, 200, 100}},
        {"no room below, more above", {400, 750, 40, 20}, {200, 100}, whole, {320, 644, 200, 100}},
        {"icon at the right end of a top panel",
         {970, 4, 20, 20},
         trayPanel,
         belowTopPanel,
         {674, 34, 320, 400}},
        {"icon at the left end of a top panel", {8, 4, 20, 20}, trayPanel, belowTopPanel, {6, 34, 320, 400}},
        {"icon at the right end of a bottom panel",
         {970, 776, 20, 20},
         trayPanel,
         aboveBottomPanel,
         {674, 366, 320, 400}},
        {"icon at the left end of a bottom panel",
         {8, 776, 20, 20},
         trayPanel,
         aboveBottomPanel,
         {6, 366, 320, 400}},
        {"larger than the free area", {400, 750, 40, 20}, {1200, 900}, whole, {6, 6, 1200, 900}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(popupFrame(c.anchor, c.popup, c.screen, 6), c.expected) << c.what;
    }
}

} // namespace
} // namespace kestrune
