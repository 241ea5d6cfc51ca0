/*
 * Checks the way from appearance settings and the desktop's look to a resolved theme, and on to
 * the palette tokens that views read. The resolver is first called directly with settings, a
 * desktop scheme and an accent. The center is then driven through a fake desktop and a recording
 * language applier, and a count of observer calls shows which inputs cause a notification. The
 * palette test works on state shared by the whole process, so it puts the fallback theme back when
 * it ends.
 */
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/BaseTones.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/ThemeState.hpp"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

const Tone white{1, 1, 1, 1};

// Fields not named here keep their defaults. An empty accent leaves the choice to the accent
// handed to the resolver.
AppearanceSettings withMode(AppearanceMode mode, bool glow = false, std::optional<RGBColor> accent = {}) {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = mode;
    settings.glow = glow;
    settings.accent = accent;
    return settings;
}

// Keeps repeated calls as well, so that a test can check both the number and the order of the
// languages handed on.
struct RecordingApplier final : LanguageApplying {
    std::vector<AppLanguage> applied;
    void apply(AppLanguage setting) override { applied.push_back(setting); }
};

TEST(ThemeResolverTests, SchemeFollowsTheModeAndTheDesktopOnlyForSystem) {
    struct Case {
        AppearanceMode mode;
        ThemeScheme desktop, expected;
    };
    // The last two rows pair a fixed mode with the opposite desktop scheme, so they fail if the
    // desktop still has a say.
    for (Case c : {Case{AppearanceMode::system, ThemeScheme::dark, ThemeScheme::dark},
                   Case{AppearanceMode::system, ThemeScheme::light, ThemeScheme::light},
                   Case{AppearanceMode::light, ThemeScheme::dark, ThemeScheme::light},
                   Case{AppearanceMode::dark, ThemeScheme::light, ThemeScheme::dark}}) {
        EXPECT_EQ(ThemeResolver::resolve(withMode(c.mode), c.desktop, fallbackAccent).scheme, c.expected);
    }
}

TEST(ThemeResolverTests, GlowTintsOnlyTheDarkSurfaces) {
    auto light = ThemeResolver::resolve(withMode(AppearanceMode::light), ThemeScheme::light, fallbackAccent);
    // In the light scheme glow may change the accent's glow tone and the haze, whose alpha goes
    // from 0 to 0.07, but neither the surfaces nor the accent itself.
    auto lightGlow =
        ThemeResolver::resolve(withMode(AppearanceMode::light, true), ThemeScheme::light, fallbackAccent);
    EXPECT_EQ(lightGlow.surfaces, BaseTones::light().surfaces);
    EXPECT_EQ(lightGlow.accent.accent, light.accent.accent);
    EXPECT_NE(lightGlow.accent.glow, light.accent.glow);
    EXPECT_EQ(light.accent.glow, (Tone{0, 0, 0, 0}));
    EXPECT_EQ(light.haze, (Tone{0, 0, 0, 0}));
    EXPECT_NEAR(lightGlow.haze.alpha, 0.07, 1e-12);

    // The desktop is passed as light on purpose: the dark mode in the settings has to decide.
    auto dark = ThemeResolver::resolve(withMode(AppearanceMode::dark), ThemeScheme::light, fallbackAccent);
    auto darkGlow =
        ThemeResolver::resolve(withMode(AppearanceMode::dark, true), ThemeScheme::light, fallbackAccent);
    EXPECT_EQ(dark.surfaces, BaseTones::dark().surfaces);
    // With glow the dark surfaces are tinted by the accent in use, here the fallback because the
    // settings carry none.
    EXPECT_EQ(darkGlow.surfaces, BaseTones::tintedDark(Tone::of(fallbackAccent)).surfaces);
    EXPECT_NEAR(darkGlow.haze.alpha, 0.2, 1e-12);
}

TEST(ThemeResolverTests, AccentAndTextOnIt) {
    // Dark enough on the light base already: it enters unchanged and carries white text.
    RGBColor navy{0x0040A0};
    auto navyTheme = ThemeResolver::resolve(withMode(AppearanceMode::light, false, navy), ThemeScheme::light,
                                            fallbackAccent);
    EXPECT_EQ(navyTheme.accent.accent, Tone::of(navy));
    EXPECT_EQ(navyTheme.accent.onAccent, white);
    // The fill is checked apart from the accent: it has to reach 4.6 against the text laid on it,
    // while the accent is only held to 2.0 against the base surface.
    EXPECT_GE(contrastRatio(navyTheme.accent.fill, white), 4.6);

    // A pale accent in the dark scheme gets dark text on its fills.
    auto pale = ThemeResolver::resolve(withMode(AppearanceMode::dark, false, RGBColor(0xFFE680)),
                                       ThemeScheme::dark, fallbackAccent);
    EXPECT_EQ(pale.accent.onAccent, accent_rules::darkText);
    EXPECT_GE(contrastRatio(pale.accent.fill, accent_rules::darkText), 4.6);
}

TEST(ThemeResolverTests, FallbackIsTheDefaultOnLightWithTheFallbackAccent) {
    const ResolvedTheme& fallback = ResolvedTheme::fallback();
    EXPECT_EQ(fallback.scheme, ThemeScheme::light);
    // The accent is written out as a number, which pins the value of the fallback theme even if
    // the fallbackAccent constant changes.
    EXPECT_EQ(fallback,
              ThemeResolver::resolve(AppearanceSettings::defaults(), ThemeScheme::light, RGBColor(0x007AFF)));
    ResolvedTheme otherHaze = fallback;
    // A step of 0.01 in one channel is enough to make two themes differ; the center's tests
    // compare whole themes and depend on this.
    otherHaze.haze.red += 0.01;
    EXPECT_NE(otherHaze, fallback);
}

// The desktop and the applier are declared before the center because members are built in that
// order and the center is handed both; they are also destroyed after it. The center's second
// argument is false here and true in the palette test, where the shared state follows the center.
struct ThemeCenterTests : ::testing::Test {
    FixedDesktopLook desktop;
    RecordingApplier applier;
    ThemeCenter center{desktop, false, applier};
    int changes = 0;

    void SetUp() override {
        center.observe([this] { ++changes; });
    }
};

TEST_F(ThemeCenterTests, StartsFromTheDefaultsOnTheDesktopsLook) {
    // This also fixes where the other fixture tests begin: a light desktop with the fallback
    // accent.
    EXPECT_EQ(center.theme(), ResolvedTheme::fallback());
    EXPECT_EQ(center.appearance(), AppearanceSettings::defaults());
    EXPECT_EQ(center.language(), AppLanguage::system);
}

TEST_F(ThemeCenterTests, FollowsTheDesktopOnlyWhenItChanges) {
    // Same look as at the start, so observers must not be called.
    desktop.change({ThemeScheme::light, fallbackAccent});
    EXPECT_EQ(changes, 0);
    desktop.change({ThemeScheme::light, RGBColor(0xFF0000)});
    EXPECT_EQ(center.theme().accent.accent,
              Tone::of(RGBColor(0xFF0000)).ensuringContrast(2.0, BaseTones::light().surfaces.base));
    desktop.change({ThemeScheme::dark, RGBColor(0xFF0000)});
    EXPECT_EQ(center.theme().scheme, ThemeScheme::dark);
}

TEST_F(ThemeCenterTests, ProfileAccentWinsAndFallsBack) {
    Configuration configuration;
    // Accents rank as profile first, then configuration, then desktop, and the test removes them
    // in that order. Each colour is dark enough to pass 2.0 on the light base unchanged, so a
    // plain Tone::of is expected.
    configuration.appearance.accent = RGBColor(0x0040A0);
    center.apply(configuration);
    EXPECT_EQ(center.theme().accent.accent, Tone::of(RGBColor(0x0040A0)));

    center.setProfileAccent(RGBColor(0x802020));
    EXPECT_EQ(center.theme().accent.accent, Tone::of(RGBColor(0x802020)));
    int before = changes;
    // Setting the same accent again must not notify.
    center.setProfileAccent(RGBColor(0x802020));
    EXPECT_EQ(changes, before);

    center.setProfileAccent(std::nullopt);
    EXPECT_EQ(center.theme().accent.accent, Tone::of(RGBColor(0x0040A0)));
    // A default configuration has no accent, and the profile's was cleared above, so the desktop's
    // colour now shows.
    center.apply(Configuration{});
    desktop.change({ThemeScheme::light, RGBColor(0x205020)});
    EXPECT_EQ(center.theme().accent.accent, Tone::of(RGBColor(0x205020)));
}

TEST_F(ThemeCenterTests, ApplyAlwaysHandsTheLanguageOn) {
    Configuration configuration;
    // Three applies reach the applier, but observers hear of one: the first matches the defaults
    // and the third repeats Spanish.
    center.apply(configuration);
    EXPECT_EQ(changes, 0);
    configuration.language = AppLanguage::spanish;
    center.apply(configuration);
    center.apply(configuration);
    EXPECT_EQ(applier.applied,
              (std::vector{AppLanguage::system, AppLanguage::spanish, AppLanguage::spanish}));
    EXPECT_EQ(center.language(), AppLanguage::spanish);
    EXPECT_EQ(changes, 1);
}

TEST_F(ThemeCenterTests, TheNewLanguageIsInForceBeforeTheViewsHearOfIt) {
    // Views rebuilt when they hear of the change read their texts then: in the language just set.
    std::vector<AppLanguage> inForceWhenHeard;
    // Reads the applier's last entry at the moment of the notification. If the center notified
    // before it applied, the first call would find the vector empty and the second would still see
    // English.
    center.observe([&] { inForceWhenHeard.push_back(applier.applied.back()); });
    Configuration configuration;
    configuration.language = AppLanguage::english;
    center.apply(configuration);
    configuration.language = AppLanguage::spanish;
    center.apply(configuration);
    EXPECT_EQ(inForceWhenHeard, (std::vector{AppLanguage::english, AppLanguage::spanish}));
}

TEST_F(ThemeCenterTests, FixedModeIgnoresTheDesktopScheme) {
    Configuration configuration;
    configuration.appearance.mode = AppearanceMode::light;
    center.apply(configuration);
    // A copy, so the later comparison is not between the theme and itself. The count is taken
    // after apply, which leaves out any notification that apply caused.
    ResolvedTheme before = center.theme();
    int count = changes;
    desktop.change({ThemeScheme::dark, fallbackAccent});
    EXPECT_EQ(center.theme(), before);
    EXPECT_EQ(changes, count);
}

TEST(PaletteTests, TokensReadWhatThePublishingCenterResolved) {
    // Before any publication the shared state holds the fallback.
    EXPECT_EQ(ThemeState::shared().value(), ResolvedTheme::fallback());
    EXPECT_EQ(Palette::surface(), ResolvedTheme::fallback().surfaces.surface);

    FixedDesktopLook desktop;
    DiscardingLanguageApplier applier;
    ThemeCenter center(desktop, true, applier);
    desktop.change({ThemeScheme::dark, fallbackAccent});
    EXPECT_EQ(Palette::scheme(), ThemeScheme::dark);
    EXPECT_EQ(Palette::surface(), BaseTones::dark().surfaces.surface);
    EXPECT_EQ(Palette::neutral(), Palette::textTertiary());
    EXPECT_EQ(Palette::windowBackground(), Palette::base());
    EXPECT_EQ(Palette::fill().alpha, 0.07);
    EXPECT_EQ(Palette::backdrop(), BaseTones::dark().surfaces.backdrop);

    struct Case {
        bool glow;
        bool dark;
        double strength;
    };
    for (Case c :
         {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 0.8}, Case{true, true, 1.0}}) {
        // The scheme comes from the second argument, not from the desktop, which is dark by now:
        // glow gives 0.8 for false and 1.0 for true. Without glow the strength is 0 in both
        // schemes.
        center.preview(withMode(AppearanceMode::system, c.glow), c.dark);
        EXPECT_EQ(Palette::glowStrength(), c.strength);
    }
    // The shared state outlives this test, whose first check needs the fallback there again if the
    // tests are repeated in one process.
    ThemeState::shared().publish(ResolvedTheme::fallback());
}

} // namespace
} // namespace kestrune
