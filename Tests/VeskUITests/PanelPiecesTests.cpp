/*
 * Checks the building blocks of the side panel in three layers. The look functions are compared
 * with the resolved theme as plain values, with no widget involved. The motion scope is tested by
 * asking which movement is in force inside and outside nested changes. The widgets are built alone
 * or from the fixture's store, then clicked or inspected, and the store shows the effect.
 * Observers tie the last two together: they read the motion during a store change, which is the
 * time it is in force.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/MotionScope.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/PanelLooks.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Starts from the default settings and fixes mode and accent, so the expected colours depend on
// the arguments alone.
ResolvedTheme themeIn(ThemeScheme scheme, AppearanceMode mode) {
    AppearanceSettings settings = AppearanceSettings::defaults();
    settings.mode = mode;
    return ThemeResolver::resolve(settings, scheme, fallbackAccent);
}

TEST(PanelLooksTests, OnlyALitIconTileGlowsAndTakesTheAccent) {
    for (const ResolvedTheme& theme : {themeIn(ThemeScheme::dark, AppearanceMode::dark),
                                       themeIn(ThemeScheme::light, AppearanceMode::light)}) {
        const IconTileLook plain = iconTileLook(false, 26, theme);
        // An unlit tile still carries a glow value; zero alpha in both layers is what makes it
        // invisible.
        EXPECT_EQ(plain.glow.tight.alpha, 0);
        EXPECT_EQ(plain.glow.wide.alpha, 0);
        EXPECT_EQ(plain.fillTop, theme.overlays.fillHover);
        EXPECT_EQ(plain.symbol, theme.text.secondary);

        const IconTileLook lit = iconTileLook(true, 26, theme);
        const double strength = Palette::glowStrength(theme);
        // Sizes scale with the tile. For 26 the glow radius is 0.3 * 26 = 7.8, the tight radius
        // 2.34, the corner radius 7.02 and the symbol 12.48.
        EXPECT_EQ(lit.glow, neonGlow(theme.accent.glow, 0.3 * 26, 0.55, strength));
        EXPECT_DOUBLE_EQ(lit.glow.tightRadius, 0.09 * 26);
        EXPECT_EQ(lit.fillTop, theme.accent.fill);
        EXPECT_EQ(lit.fillBottom, theme.accent.deep);
        EXPECT_EQ(lit.symbol, theme.accent.onAccent);
        EXPECT_DOUBLE_EQ(lit.cornerRadius, 0.27 * 26);
        EXPECT_DOUBLE_EQ(lit.symbolSize, 0.48 * 26);
    }
    const ResolvedTheme dark = themeIn(ThemeScheme::dark, AppearanceMode::dark);
    // The flag switches both colours of the pill: bright accent on a faint accent fill when set,
    // secondary text on the neutral fill when not.
    EXPECT_EQ(originPillLook(true, dark),
              (OriginPillLook{dark.accent.bright, faded(dark.accent.accent, 0.2)}));
    EXPECT_EQ(originPillLook(false, dark), (OriginPillLook{dark.text.secondary, dark.overlays.fill}));
}

TEST(MotionScopeTests, ScopesNestAndEndWithTheirChange) {
    EXPECT_EQ(motionInForce(), std::nullopt);
    withMotion(MainMotion::swap, [] {
        EXPECT_EQ(motionInForce(), Theme::Movement(MainMotion::swap));
        withMotion(Theme::Motion::smooth,
                   [] { EXPECT_EQ(motionInForce(), Theme::Movement(Theme::Motion::smooth)); });
        // Ending the inner scope has to bring back the outer movement and not clear it; just the
        // end of the outermost scope leaves none.
        EXPECT_EQ(motionInForce(), Theme::Movement(MainMotion::swap));
    });
    EXPECT_EQ(motionInForce(), std::nullopt);
}

class PanelPiecesTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }
};

TEST_F(PanelPiecesTest, IdentityColumnShowsOnlyWhatItIsGivenWithTheActionsAtTheBottom) {
    PanelIdentity bare({QStringLiteral("F1"), QStringLiteral("Função original")}, nullptr);
    // The panel owns the button as its parent, and adding it to the action row places it in the
    // layout.
    auto* action = new MainIconButton("xmark", QStringLiteral("x"), {}, 30, &bare);
    bare.actionRow()->addWidget(action);
    bare.resize(216, 480);
    bare.show();
    // Runs the pending layout so that the geometry read below is final.
    QCoreApplication::processEvents();
    EXPECT_EQ(bare.originPill(), nullptr);
    EXPECT_EQ(bare.note(), nullptr);
    EXPECT_EQ(bare.width(), 216);
    EXPECT_EQ(bare.textBlock()->accessibleName(), "F1, Função original");
    // QRect::bottom() is the last row inside the rectangle, one less than the edge. With a height
    // of 480 and a margin of 20 that is 459.
    EXPECT_EQ(action->geometry().bottom(), 480 - 20 - 1);

    // The pill and the note exist as soon as the panel is constructed, so this one need not be
    // shown. Without a badge or note the accessors above returned null.
    PanelIdentity full({QStringLiteral("F2"), QStringLiteral("Copiar"),
                        OriginBadge{"Editor", "macwindow", true},
                        QStringLiteral("No Editor esta tecla faz outra coisa")},
                       nullptr);
    ASSERT_NE(full.originPill(), nullptr);
    EXPECT_EQ(full.originPill()->badge().text, "Editor");
    ASSERT_NE(full.note(), nullptr);
    EXPECT_EQ(full.note()->accessibleName(), "No Editor esta tecla faz outra coisa");
}

TEST_F(PanelPiecesTest, TheCloseButtonAndEscapeClearTheSelectionAndNothingElse) {
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    MainIconButton* close = makePanelCloseButton(store->profiles(), &panel);
    layout->addWidget(close);
    EXPECT_EQ(close->accessibleName(), qTranslated("Fechar"));
    // A reference to a running count of the notifications, so it can be read again after the click
    // without asking for it anew.
    int& selections = count(store->selectedControl);

    // Nothing selected: pressing it tells nobody.
    close->click();
    EXPECT_EQ(selections, 0);

    std::optional<Theme::Movement> movement;
    // The movement must be read inside the observer, since it is no longer in force once click()
    // returns. Setting the knob also calls the observer, but the click comes later and overwrites
    // what that call stored.
    Subscription watch = store->selectedControl.observe([&](const auto&) { movement = motionInForce(); });
    store->selectedControl.set(ControlID::knobRotation());
    close->click();
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));

    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    store->selectedControl.set(ControlID::key(KeyControl::f3));
    // The key goes to the panel and not to the close button, so Escape has to work without the
    // button being pressed.
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(store->selectedControl.value(), std::nullopt);
}

TEST_F(PanelPiecesTest, OriginButtonsAreAbsentUnlessOfferedAndRunTheirMove) {
    int runs = 0;
    FunctionOriginButtons none({});
    EXPECT_EQ(none.customizeButton(), nullptr);
    EXPECT_EQ(none.returnButton(), nullptr);
    EXPECT_EQ(none.undoButton(), nullptr);

    // Customising is left at its default and yields no button. Undo alone gets a function here, so
    // it is the one clicked, while the return button is checked for its presence and name.
    FunctionOriginChoices choices;
    choices.canReturn = true;
    choices.canUndo = true;
    choices.undo = [&] { ++runs; };
    FunctionOriginButtons some(choices);
    EXPECT_EQ(some.customizeButton(), nullptr);
    ASSERT_NE(some.returnButton(), nullptr);
    ASSERT_NE(some.undoButton(), nullptr);
    EXPECT_EQ(some.returnButton()->accessibleName(), qTranslated("Voltar a Todos os apps"));
    some.undoButton()->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(PanelPiecesTest, KeyChoicesFollowTheStoreAndMoveInsideTheSwap) {
    // Gives f2 a function of its own in the global profile. f5 is left without one, and that
    // difference decides below which key can be customised for the browser.
    store->apply([](const Configuration& current) {
        return settingAction(current, Action::disabled(), KeyControl::f2, current.globalProfile().id);
    });
    // The global profile: never back to all apps; nothing in front, nothing to customise.
    FunctionOriginChoices choices = FunctionOriginChoices::forKey(store->profiles(), KeyControl::f2);
    EXPECT_FALSE(choices.canCustomize);
    EXPECT_FALSE(choices.canReturn);
    EXPECT_FALSE(choices.canUndo);

    store->frontmostApp.set(browserApp);
    EXPECT_FALSE(
        FunctionOriginChoices::forKey(store->profiles(), KeyControl::f5).canCustomize); // the keyboard's own
    // The choices are a snapshot of the store, so they are asked for again after each change.
    choices = FunctionOriginChoices::forKey(store->profiles(), KeyControl::f2);
    ASSERT_TRUE(choices.canCustomize);
    std::optional<Theme::Movement> movement;
    Subscription watch = store->configuration.observe([&](const auto&) { movement = motionInForce(); });
    // Creates a profile for the browser, which makes customising unavailable and undo available.
    // The undo further down removes that whole profile again.
    choices.customize();
    EXPECT_EQ(movement, Theme::Movement(MainMotion::swap));
    EXPECT_NE(configuration().profile(std::optional<std::string>(browserApp.bundleID)), nullptr);
    choices = FunctionOriginChoices::forKey(store->profiles(), KeyControl::f2);
    EXPECT_FALSE(choices.canCustomize);
    ASSERT_TRUE(choices.canUndo);
    choices.undo();
    EXPECT_EQ(configuration().profile(std::optional<std::string>(browserApp.bundleID)), nullptr);
    EXPECT_FALSE(FunctionOriginChoices::forKey(store->profiles(), KeyControl::f2).canUndo);

    // The editor's own f1 goes back to all apps; the knob is the global profile's alone.
    store->selectedProfileID.set(editorID);
    EXPECT_TRUE(FunctionOriginChoices::forKey(store->profiles(), KeyControl::f1).canReturn);
    EXPECT_FALSE(FunctionOriginChoices::forKnob(store->profiles()).canReturn);
}

TEST_F(PanelPiecesTest, ModeChipShowsNothingWithoutACueAndTheNextModeOnlyWhenThereIsOne) {
    // The chip's texts are translated, so the language is held at English for as long as this
    // scope lives.
    const L10n::LanguageScope english(AppLanguage::english, {});
    KnobModeChip empty(std::nullopt);
    EXPECT_TRUE(empty.isHidden());
    KnobModeChip single(KnobModeCue{"speaker.wave.2", "Volume", std::nullopt});
    EXPECT_EQ(single.modeLine(), "Knob: Volume");
    // Without a next mode the line is empty, and the accessible name leaves out the separator too.
    // With Zoom as the next mode both parts are joined by a comma.
    EXPECT_EQ(single.nextLine(), "");
    EXPECT_EQ(single.accessibleName(), "Knob: Volume");
    KnobModeChip cycling(KnobModeCue{"speaker.wave.2", "Volume", "Zoom"});
    EXPECT_EQ(cycling.accessibleName(), "Knob: Volume, Next: Zoom");
}

TEST_F(PanelPiecesTest, SectionTitlesAreUpperCaseHeadingsAndAProfileDesignReachesInside) {
    QWidget panel;
    PanelSectionTitle title(QStringLiteral("Modos, em ordem"), &panel);
    // The text itself is changed to capitals, not just its drawing, which is why the accessible
    // name reports capitals as well.
    EXPECT_EQ(title.shownText(), "MODOS, EM ORDEM");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&title);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::Heading);
    EXPECT_EQ(spoken->text(QAccessible::Name), "MODOS, EM ORDEM");

    // The design is set on the panel but read through the title, which proves that children take
    // it over. QFontInfo names the font really in use, while QFont would merely repeat the
    // request, so both families have to be available.
    profileTypography(&panel, std::nullopt);
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::body, &title)).family(), "Inter");
    profileTypography(&panel, ProfileTypeDesign::monospaced);
    EXPECT_EQ(QFontInfo(fontOf(Theme::Typography::body, &title)).family(), "JetBrains Mono");
}

} // namespace
} // namespace kestrune
