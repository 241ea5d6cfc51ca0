/*
 * Checks the battery, knob and dictation cards by their texts, symbols, size hints and glow, then
 * the model and the drawing formulas behind the dictation card. The view tests share a fixture
 * that makes animations instant, so end states can be read straight after a call. The model and
 * look tests need no widget and run without it. Dictation states are built with inPhase() and
 * reach the card through DictationHUDModel::update().
 */
#include "Platform/Values/Observable.hpp"
#include "VeskRules/Knob/KnobFunction.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeState.hpp"
#include "VeskUI/Floating/DictationHUDLook.hpp"
#include "VeskUI/Floating/DictationHUDModel.hpp"
#include "VeskUI/Floating/Views/HeadsUpViews.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace kestrune {
namespace {

DictationState inPhase(DictationPhase phase, std::string words = {}, double level = 0) {
    return {.phase = phase, .partialText = std::move(words), .level = level};
}

// The theme is shared by the whole process, so TearDown publishes the fallback again; otherwise a
// glow set by one test would reach the next.
class HeadsUpViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override {
        Animations::setInstant(false);
        ThemeState::shared().publish(ResolvedTheme::fallback());
    }
};

TEST_F(HeadsUpViewsTest, TheLowBatteryCardReadsTheSameWhileChargingAndOnlyItsSymbolChanges) {
    struct Case {
        std::optional<bool> charging;
        std::string_view symbol;
    };
    // An unknown charging state shows the same symbol as not charging, while the texts are alike
    // in all three cases.
    for (const Case& c :
         {Case{false, "battery.0"}, Case{true, "battery.100.bolt"}, Case{std::nullopt, "battery.0"}}) {
        const BatteryHUDView view(BatteryReading{.percent = 7, .isCharging = c.charging});
        EXPECT_EQ(view.texts(), (QStringList{"Bateria do teclado fraca", "7% restantes"}));
        EXPECT_EQ(view.accessibleName(), QStringLiteral("Bateria do teclado fraca, 7% restantes"));
        EXPECT_EQ(view.symbolName(), c.symbol);
        // Lower bounds rather than exact sizes, since the text may need more room with other
        // fonts.
        EXPECT_GE(view.sizeHint().width(), 304);
        EXPECT_GE(view.sizeHint().height(), 184);
    }
}

TEST_F(HeadsUpViewsTest, TheKnobCardKeepsItsMinimumAndGrowsWithALongNameOnOneLine) {
    // A default mode stands for the volume function, as the expected name below shows.
    KnobMode volume;
    const KnobHUDView shortName(volume);
    EXPECT_EQ(shortName.sizeHint(), QSize(268, 172));
    EXPECT_EQ(shortName.accessibleName(),
              QString::fromStdString("Modo do knob: " + KnobFunction::of(KnobFunctionKind::volume).title()));

    KnobMode undo;
    undo.function = KnobFunction::of(KnobFunctionKind::undoRedo);
    const KnobHUDView longName(undo);
    // The longer title may add width only: the height stays at the 172 of the short card, and
    // there is still one text.
    EXPECT_GT(longName.sizeHint().width(), 268);
    EXPECT_EQ(longName.sizeHint().height(), 172);
    EXPECT_EQ(longName.texts().size(), 1);
}

TEST_F(HeadsUpViewsTest, ACardComesInAsItAppearsAndOnlyOnce) {
    KnobHUDView view{KnobMode{}};
    // Building the card does not start its entrance; showing it does, and with instant animations
    // it is at 1 as soon as show() returns.
    EXPECT_EQ(view.entrance(), 0);
    view.show();
    EXPECT_EQ(view.entrance(), 1);
    view.hide();
    view.show();
    // Hiding and showing again must not leave the card back at the start of its entrance.
    EXPECT_EQ(view.entrance(), 1);
}

TEST_F(HeadsUpViewsTest, TheGlowOverrideWinsOverTheAppearance) {
    struct Case {
        // `override` is a keyword only in certain places of a declaration, so it can name a field.
        std::optional<bool> override;
        bool themeGlows;
        bool glows;
    };
    // With no override the theme decides. The last two cases set the override against the theme,
    // so a view that ignored it would fail both.
    for (const Case& c : {Case{std::nullopt, true, true}, Case{std::nullopt, false, false},
                          Case{true, false, true}, Case{false, true, false}}) {
        ResolvedTheme theme = ResolvedTheme::fallback();
        theme.glows = c.themeGlows;
        // Published before the view is built, so the view starts out under this theme.
        ThemeState::shared().publish(theme);
        BatteryHUDView view(BatteryReading{.percent = 5});
        view.setGlowOverride(c.override);
        EXPECT_EQ(view.glows(), c.glows);
    }
}

TEST_F(HeadsUpViewsTest, TheDictationCardFollowsItsModelAndIsAsTallAsItsText) {
    DictationHUDModel model(inPhase(DictationPhase::inserting()));
    DictationHUDView view(model);
    // The inserting phase shows a heading and nothing else, which makes this height the base for
    // the comparisons below.
    const int headingOnly = view.sizeHint().height();
    EXPECT_EQ(view.sizeHint().width(), 452);
    EXPECT_EQ(view.shownLines(), QStringList{"Digitando…"});
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Digitando…"));

    // Listening with no words yet: the hint under the heading, and the meter below both.
    model.update(inPhase(DictationPhase::listening()));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Ouvindo…, Fale e solte a tecla para digitar"));
    // Hint and meter together must add more than 34 to the card with just its heading.
    EXPECT_GT(view.sizeHint().height(), headingOnly + 22 + 12);

    // The card grows with the lines of its detail.
    DictationState timeLimit = inPhase(DictationPhase::finalizing());
    timeLimit.hitTimeLimit = true;
    model.update(timeLimit);
    // Heading plus one line of detail; the last comparison below counts from here, so a different
    // number stops the test.
    ASSERT_EQ(view.shownLines().size(), 2);
    const int oneLine = view.sizeHint().height();
    model.update(inPhase(
        DictationPhase::failed(DictationFailure::languageNeedsDownload(DictationLanguage::portuguese))));
    // More than 3 lines means at least 4, two more than the time limit's 2, so the card must grow
    // by more than 2 × 18 = 36.
    EXPECT_GT(view.shownLines().size(), 3);
    EXPECT_GT(view.sizeHint().height(), oneLine + 2 * 18);
}

TEST(DictationHUDModelTest, NotifiesOnlyRealChanges) {
    DictationHUDModel model;
    int notified = 0;
    const auto subscription = model.observe([&](const DictationState&) { ++notified; });
    // Equal to the state the model starts with, so nobody is told.
    model.update(DictationState{});
    EXPECT_EQ(notified, 0);
    model.update(inPhase(DictationPhase::listening(), {}, 0.4));
    // The same state twice counts once; a level going from 0.4 to 0.5 is enough of a change on its
    // own.
    model.update(inPhase(DictationPhase::listening(), {}, 0.4));
    EXPECT_EQ(notified, 1);
    model.update(inPhase(DictationPhase::listening(), {}, 0.5));
    EXPECT_EQ(notified, 2);
}

TEST(DictationHUDLookTest, BarsAndRingFollowTheLevelWithinTheirBounds) {
    using namespace DictationMeterShape;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double level;
        double middleBar, outerBar, barOpacity, ringOpacity, ringScale;
    };
    // A bar is its profile value times 19 plus 3 at full level: 1 × 19 + 3 = 22 in the middle,
    // about 0.0015 × 19 + 3 = 3.03 at the ends.
    const double outerAtFull = profile().front() * 19 + 3;
    // Bar heights stop at the ends of 0 to 1, so level 2 gives 22 and -1 gives 3. Opacity and
    // scale carry on in a straight line: bar opacity is 0.35 + 0.65 × level, which makes 1.65 at 2
    // and -0.30 at -1, and ring scale is 1 + 0.08 × level. NaN gives the same look as level 0.
    for (const Case& c : {Case{0, 3, 3, 0.35, 0.35, 1}, Case{1, 22, outerAtFull, 1.0, 0.90, 1.08},
                          Case{2, 22, outerAtFull, 1.65, 1.45, 1.16}, Case{nan, 3, 3, 0.35, 0.35, 1},
                          Case{-1, 3, 3, -0.30, -0.20, 0.92}}) {
        SCOPED_TRACE(c.level);
        EXPECT_DOUBLE_EQ(barHeight(c.level, profile()[20]), c.middleBar);
        EXPECT_DOUBLE_EQ(barHeight(c.level, profile().front()), c.outerBar);
        EXPECT_DOUBLE_EQ(barHeight(c.level, profile().back()), c.outerBar);
        EXPECT_DOUBLE_EQ(barOpacity(c.level), c.barOpacity);
        EXPECT_DOUBLE_EQ(dictationRingLook(c.level).opacity, c.ringOpacity);
        EXPECT_DOUBLE_EQ(dictationRingLook(c.level).scale, c.ringScale);
    }
    // The expected heights above rest on these profile values: a peak of exactly 1 at index 20 and
    // ends close to 0.
    EXPECT_DOUBLE_EQ(profile()[20], 1);
    EXPECT_NEAR(profile().front(), 0.0015, 0.0001);
    EXPECT_LT(outerAtFull, 3.03);
}

TEST(DictationHUDLookTest, EachPhaseHasItsSymbolAndTint) {
    const ResolvedTheme& theme = ResolvedTheme::fallback();
    struct Case {
        DictationPhase phase;
        DictationGlyphLook look;
    };
    // Idle shares the look of listening. Failures do not share one: permissions just granted
    // arrives as a failure but gets the positive tint and a checkmark.
    const Case cases[] = {
        {DictationPhase::requestingPermission(), {"lock.shield", theme.accent.bright}},
        {DictationPhase::listening(), {"mic.fill", theme.status.danger}},
        {DictationPhase::finalizing(), {"waveform", theme.accent.bright}},
        {DictationPhase::inserting(), {"text.cursor", theme.accent.bright}},
        {DictationPhase::idle(), {"mic.fill", theme.status.danger}},
        {DictationPhase::failed(DictationFailure::permissionsGranted()),
         {"checkmark.circle.fill", theme.status.positive}},
        {DictationPhase::failed(DictationFailure::noSpeechHeard()),
         {"exclamationmark.triangle.fill", theme.status.warning}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dictationGlyphLook(c.phase, theme), c.look);
    }
}

} // namespace
} // namespace kestrune
