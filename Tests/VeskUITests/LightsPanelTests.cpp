/*
 * Drives the lights panel and its parts with clicks, keys, hovers and resizes, and checks both the
 * widgets and what reaches the keyboard. The fixture puts a store over scripted services: views
 * read the store, actions go through it to the services, and answers come back when the main loop
 * runs or the test releases a held write. Tests therefore act, check the state in between, then
 * settle and check the outcome. The tests of the grid fit, labels, swatches and slider need no
 * store.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "Support/VeskUIModels/HeldKeyColorWrites.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Lights/LightsControls.hpp"
#include "VeskUI/Lights/ThemeGridFit.hpp"
#include "VeskUI/Lights/Views/LightEffectGrid.hpp"
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"
#include "VeskUI/Lights/Views/LightsControlsCard.hpp"
#include "VeskUI/Lights/Views/LightsLevelSlider.hpp"
#include "VeskUI/Lights/Views/LightsPanel.hpp"
#include "VeskUI/Lights/Views/LightsStateView.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <functional>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

TEST(ThemeGridFitTests, TheWidestTileThatFitsEveryThemeElseTheSmallestRunningPastTheBottom) {
    struct Case {
        double width, height;
        ThemeGridFit fit;
    };
    // Width, height, then the fit as columns, tile width and tile height. The tile heights follow
    // width / 3 + 22: 86 gives 50 2/3 and 126 gives 64. At 560 by 420, 41 themes in 6 columns make
    // 7 rows, about 355 high before the gaps, which fits. At 400 by 300 the tile is at its least
    // width, 56, and stays there although the rows with their gaps pass the bottom. No space at
    // all still gives one column.
    const Case cases[] = {
        {560, 420, {6, 86, 50 + 2.0 / 3}},
        {800, 600, {6, 126, 64}},
        {400, 300, {6, 56, 40 + 2.0 / 3}},
        {0, 0, {1, 56, 40 + 2.0 / 3}},
    };
    // The two-line case after the loop adds 15 to the height: 72 / 3 + 22 + 15 = 61. Six columns
    // of 86 would need 7 rows of 65 2/3, about 460 in all and more than 420, so a seventh column
    // brings the grid down to 6 rows.
    for (const Case& each : cases) {
        const ThemeGridFit fit = ThemeGridFit::make(41, each.width, each.height);
        // One line is what make() assumes when the last argument is left out.
        EXPECT_EQ(fit.nameLines, 1);
        EXPECT_EQ(fit.columns, each.fit.columns) << each.width;
        EXPECT_DOUBLE_EQ(fit.tileWidth, each.fit.tileWidth) << each.width;
        EXPECT_DOUBLE_EQ(fit.tileHeight, each.fit.tileHeight) << each.width;
    }
    // Names on two lines take 15 points more under each tile.
    EXPECT_EQ(ThemeGridFit::make(41, 560, 420, 2), (ThemeGridFit{7, 72, 61, 2}));
}

TEST(LightsEditingTests, BrightnessZeroReadsOffAndOthersAStepOfNine) {
    UIStrings::bootstrap();
    EXPECT_EQ(LightsEditing::brightnessLabel(9), "9/9");
    EXPECT_EQ(LightsEditing::brightnessLabel(3), "3/9");
    // Zero is shown as a word, not a number. The scope fixes the language until the test ends, so
    // the result does not depend on the one in force before.
    const L10n::LanguageScope english{AppLanguage::english, {}};
    EXPECT_EQ(LightsEditing::brightnessLabel(0), "Off");
}

TEST(LightSwatchTests, SevenHuesThenTheGradientThroughThemAndBackToTheFirst) {
    EXPECT_EQ(LightSwatch::fill(2), (Tone{0.04, 0.52, 1.0}));
    // The random colour has no single tone, so callers have to handle an empty result.
    EXPECT_EQ(LightSwatch::fill(LightColorInfo::randomID), std::nullopt);
    // Equal ends let the gradient close on itself without a seam.
    EXPECT_EQ(LightSwatch::gradientStops().front(), LightSwatch::gradientStops().back());
    EXPECT_EQ(LightSwatch::gradientStops()[6], LightSwatch::hues()[6]);
}

// The views over a store whose keyboard is connected: its lighting reads as `services.lights`,
// and its key-colour writes answer when the test says so.
class LightsPanelTest : public AppStoreTest {
protected:
    // Members are destroyed in reverse order, and the views rely on that: the window goes first
    // with the views it owns, then the store they read, then the services under the store.
    HeldKeyColorWrites<ScriptedAppServices> held{mainLoop};
    std::unique_ptr<AppStore> lit;
    QWidget window;

    void SetUp() override {
        UIStrings::bootstrap();
        // The switch is static and outlives the test, so TearDown sets it back for the tests that
        // follow.
        Animations::setInstant(true);
        held.lightsSupported = true;
        // Effect 6 at brightness 7, the first of the three values. It is what the store finds when
        // it loads.
        held.lights = KeyboardLightsState{.status = LightsStatus::connected(),
                                          .settings = LightsSettings{6, LightEffectSettings(7, 3, 4)},
                                          .remembered = {}};
        const AppStatus connected{PermissionStatus::granted, PermissionStatus::granted, true, false};
        // The store works on held, so a test changes the keyboard's side through held and sees the
        // store's side through lit.
        lit = std::make_unique<AppStore>(newRuntime(initial, held, connected), held, ids,
                                         InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
        window.resize(1000, 400);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The keyboard runs `settings`, as the lights store has read it.
    void keyboardShows(const LightsSettings& settings) {
        // The order is needed: the services change first, load() asks for their state, and
        // settle() lets the answer arrive and the views rebuild. Without the last step a test
        // would still see the former state.
        held.lights = held.lights.applying(settings);
        lit->lights().load();
        settle();
    }

    // Runs the work queued on the main loop, then deletes the objects given to deleteLater. Qt
    // leaves those to an event loop, which the fixture does not run, so replaced widgets would
    // otherwise linger. The second call sends no other posted events, such as layout requests; a
    // test that needs them sends them itself.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Expects a view made with window as its parent, so that the window owns it and shows it along
    // with itself. No layout places the view, so its size is set by hand. Returning the same
    // pointer lets a test create and show a view in one expression.
    template <class View> View* shown(View* view) {
        view->resize(window.size());
        window.show();
        settle();
        return view;
    }

    // Keeps the order of cards(), so that tests can check an effect's place as well as its
    // presence.
    static std::vector<int> cardIDs(const LightEffectGrid& grid) {
        std::vector<int> ids;
        for (const LightEffectCardButton* card : grid.cards()) {
            ids.push_back(card->card().effect.id);
        }
        return ids;
    }
};

TEST_F(LightsPanelTest, TheControlsFollowTheDraftsEffect) {
    struct Case {
        std::optional<int> effect; // none: no draft
        std::string title;
        std::optional<std::string> note;
        // Whether each control can be used with the effect.
        bool brightness, speed, color;
        std::optional<std::string> speedCaption;
        bool noColorCaption;
    };
    const std::string unknown = "Efeito desconhecido";
    // Effects 0 and 21 disable all three controls, 1 has a colour but no speed, and 3 and 15 to 17
    // have a speed but no colour. An unknown number such as 19 and a missing draft share the title
    // but differ in the note.
    const Case cases[] = {
        {0, "Apagado", "Luzes apagadas", false, false, false, std::nullopt, false},
        {1, "Fixo", std::nullopt, true, false, true, "Sem velocidade", false},
        {3, "Arco-íris", std::nullopt, true, true, false, std::nullopt, true},
        {15, "Cata-vento", std::nullopt, true, true, false, std::nullopt, true},
        {16, "Cachoeira", std::nullopt, true, true, false, std::nullopt, true},
        {17, "Florescer", std::nullopt, true, true, false, std::nullopt, true},
        {21, "Por tecla", "Modo por tecla", false, false, false, std::nullopt, false},
        {19, unknown, "Escolha outro efeito", false, false, false, std::nullopt, false},
        {std::nullopt, unknown, "Luzes apagadas", false, false, false, std::nullopt, false},
    };
    for (const Case& each : cases) {
        const std::string which = each.effect ? std::to_string(*each.effect) : "no draft";
        // Each case gets its own store, because a draft left by one case would spoil the case
        // without a draft. That case skips load(), so its store has read nothing.
        AppStore store(newRuntime(initial, held, lit->status.value()), held, ids,
                       InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
        if (each.effect) {
            // Brightness 0 makes the value label read "Apagado", which tells a value that was read
            // from the 5/9 shown without a draft.
            held.lights = held.lights.applying(LightsSettings{*each.effect, LightEffectSettings(0, 2, 6)});
            store.lights().load();
            settle();
        }
        // Made once the store has its draft, and destroyed before the store because it is declared
        // later.
        LightsControlsCard card(store.lights());
        EXPECT_EQ(card.title()->text().toStdString(), each.title) << which;
        // A card without a note has no label at all, so a null pointer becomes an empty optional
        // for the comparison. The speed caption below is read the same way.
        EXPECT_EQ(card.note() ? std::optional(card.note()->text().toStdString()) : std::nullopt, each.note)
            << which;
        EXPECT_EQ(card.brightness()->slider()->isEnabled(), each.brightness) << which;
        EXPECT_EQ(card.speed()->slider()->isEnabled(), each.speed) << which;
        EXPECT_EQ(card.colors()->isEnabled(), each.color) << which;
        const std::optional<std::string> caption =
            card.speed()->caption() ? std::optional(card.speed()->caption()->text().toStdString())
                                    : std::nullopt;
        EXPECT_EQ(caption, each.speedCaption) << which;
        EXPECT_EQ(card.noColorCaption() != nullptr, each.noColorCaption) << which;
        // A disabled colour row shows no selection.
        const bool anyChecked = std::ranges::any_of(card.colors()->swatches(), &QAbstractButton::isChecked);
        EXPECT_EQ(anyChecked, each.color) << which;
        // Without a draft the labels fall back to 5 of 9 and 2 of 4, while both sliders stay
        // disabled.
        if (!each.effect) {
            EXPECT_EQ(card.brightness()->valueLabel()->text(), "5/9");
            EXPECT_EQ(card.speed()->valueLabel()->text(), "2/4");
        } else {
            EXPECT_EQ(card.brightness()->valueLabel()->text(), "Apagado") << which;
        }
    }
}

TEST(LightsLevelSliderTests, ADragStepsEveryWholeValueAndCommitsOnceAtTheEnd) {
    UIStrings::bootstrap();
    std::vector<int> changes;
    int commits = 0;
    // The values run from 0 to 4. The first callback takes each new value, the second marks the
    // end of an adjustment.
    LightsLevelSlider level(
        "Velocidade", 0, 4, "tortoise", "hare", [&](int value) { changes.push_back(value); },
        [&] { ++commits; });
    // Showing a state must not count as a user's change: the slider goes to 2 here, yet changes
    // later holds just 3 and 4.
    level.show({"2/4", 2, true, std::nullopt});
    EXPECT_EQ(level.slider()->accessibleName(), "Velocidade");
    EXPECT_EQ(level.slider()->accessibleDescription(), "2/4");
    EXPECT_EQ(level.caption(), nullptr);

    // A slider held down stands for a drag. From 2, two steps give 3 and 4, both reported at once,
    // while the commit waits for the release.
    level.slider()->setSliderDown(true);
    level.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    level.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(changes, (std::vector<int>{3, 4}));
    EXPECT_EQ(commits, 0);
    level.slider()->setSliderDown(false);
    EXPECT_EQ(commits, 1);

    // A keyboard step is a whole adjustment.
    QTest::keyClick(level.slider(), Qt::Key_Left);
    // From 4, one step left gives 3. The slider is not held down, so the commit follows without a
    // release.
    EXPECT_EQ(changes.back(), 3);
    EXPECT_EQ(commits, 2);

    // Disabled, it calls nothing.
    level.show({"2/4", 2, false, "Sem velocidade"});
    // Emptied after show(), so whatever it holds next comes from the key press alone. The commit
    // count stays at 2 from the steps before.
    changes.clear();
    QTest::keyClick(level.slider(), Qt::Key_Right);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(commits, 2);
    ASSERT_NE(level.caption(), nullptr);
    EXPECT_EQ(level.caption()->text(), "Sem velocidade");
}

TEST_F(LightsPanelTest, TheGridOffersTheUnconfirmedEffectsOnlyWhileTheKeyboardShowsOne) {
    keyboardShows({6, LightEffectSettings(7, 3, 4)});
    // The same grid serves the whole test and changes its cards with the store, so cards() is
    // asked anew after each change instead of keeping card pointers.
    auto* grid = shown(new LightEffectGrid(lit->keyLights(), &window));
    EXPECT_EQ(grid->cards().size(), 17u);
    EXPECT_EQ(grid->cards().back()->card().effect.id, LightEffectCatalog::perKeyID);
    EXPECT_EQ(std::ranges::count_if(grid->cards(), &QAbstractButton::isChecked), 1);

    for (const int unconfirmed : LightEffectCatalog::unconfirmedIDs) {
        keyboardShows({unconfirmed, LightEffectSettings(7, 3, 4)});
        const std::vector<int> ids = cardIDs(*grid);
        // The 17 regular cards and the one unconfirmed effect now on the keyboard. The card from
        // the previous pass must be gone, or the count would grow.
        ASSERT_EQ(ids.size(), 18u) << unconfirmed;
        // In its place among the others: after every smaller number.
        const auto at = std::ranges::find(ids, unconfirmed);
        ASSERT_NE(at, ids.end());
        // The next smaller number stands right before it, which rules out a card simply added at
        // the end.
        EXPECT_EQ(*(at - 1), unconfirmed - 1);
        EXPECT_TRUE(grid->cards()[static_cast<std::size_t>(at - ids.begin())]->isChecked());
    }

    // A click chooses the effect and writes it at once.
    grid->cards()[1]->click();
    // The write has begun but not finished here. After settle() the services hold effect 1, which
    // is not an unconfirmed one, so the extra card goes and 17 remain.
    EXPECT_TRUE(lit->lights().isApplying().value());
    settle();
    EXPECT_EQ(held.lights.settings.effectID, 1);
    EXPECT_EQ(grid->cards().size(), 17u);
}

// A long name costs the grid a column, not its end nor its size: at the panel's usual widths every
// card shows its name whole in the type of its neighbours, in cards 88 to 130 points wide; the
// longest (Spanish "Sombra que se desvanece") take two lines, and every card of the grid grows.
TEST_F(LightsPanelTest, EveryEffectNameShowsWholeInTheSameTypeInEveryLanguage) {
    keyboardShows({9, LightEffectSettings(7, 3, 4)});
    // The font is set in whole pixels, so the type's size is rounded before the comparison.
    const int captionPixels = static_cast<int>(std::lround(Theme::Typography::caption.size));
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        // Created while the language scope is open, since the names depend on the language in
        // force, and deleted before the next language makes its own grid.
        auto* grid = shown(new LightEffectGrid(lit->keyLights(), &window));
        grid->show();
        for (const int width : {560, 714, 1000}) {
            // The height depends on the width, and no layout asks for it here, so the test sets
            // both together.
            grid->resize(width, grid->heightForWidth(width));
            qsizetype mostLines = 1;
            for (const LightEffectCardButton* card : grid->cards()) {
                const FittedLines name = card->shownName();
                const auto where = [&] {
                    return ::testing::Message()
                           << rawValue(language) << " at " << width << " in " << card->width();
                };
                // Joined with spaces, the lines must give back the full name. That rules out a
                // cut, an ellipsis or a break inside a word.
                EXPECT_EQ(name.lines.join(QLatin1Char(' ')), QString::fromStdString(card->card().effect.name))
                    << where();
                EXPECT_EQ(name.font.pixelSize(), captionPixels) << where();
                EXPECT_GE(card->width(), 88);
                EXPECT_LE(card->width(), 130);
                EXPECT_EQ(card->height(), grid->cards().front()->height()) << where();
                mostLines = std::max(mostLines, name.lines.size());
            }
            // One name on two lines is enough to raise every card of the grid to the height for
            // two lines.
            EXPECT_EQ(grid->cards().front()->height(),
                      LightEffectCardButton::heightFor(static_cast<int>(mostLines)));
            // For a QRect, bottom() is y + height - 1, the last pixel row inside it, so a card
            // that ends exactly at the grid's edge passes.
            EXPECT_LE(grid->cards().back()->geometry().bottom(), grid->height());
        }
        delete grid;
    }
}

TEST_F(LightsPanelTest, ThePerKeyCardWithNothingPaintedOnlyTellsToPaintKeysFirst) {
    keyboardShows({6, LightEffectSettings(7, 3, 4)});
    auto* grid = shown(new LightEffectGrid(lit->keyLights(), &window));
    EXPECT_TRUE(grid->hint()->isHidden());
    // The per-key card comes last. With no colours set there is nothing to write, so the click
    // raises a flag in the store and the hint appears.
    grid->cards().back()->click();
    EXPECT_TRUE(lit->keyLights().perKeyChoiceWasEmpty.value());
    EXPECT_TRUE(held.writes.empty());
    EXPECT_FALSE(grid->hint()->isHidden());
    EXPECT_EQ(grid->hint()->text(), "Defina cores nas teclas primeiro");
    // Under the cards, inside the panel's own window, not in a window of its own.
    EXPECT_EQ(grid->hint()->parentWidget(), grid);
    EXPECT_EQ(grid->hint()->window(), &window);
    EXPECT_GT(grid->hint()->y(), grid->cards().back()->geometry().bottom());

    // With colours it writes them and spins while they go.
    lit->keyLights().setKeyColor(KeyColor{255, 0, 0}, KeyControl::f1);
    grid->cards().back()->click();
    // The write stays open until answer() is called, which lets the test see the card while it is
    // working.
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_TRUE(grid->cards().back()->card().isWorking);
    // A click that finds colours takes back the flag raised by the earlier, empty one.
    EXPECT_FALSE(lit->keyLights().perKeyChoiceWasEmpty.value());
    held.answer(KeyLightApplyResult::Applied{1});
    EXPECT_FALSE(grid->cards().back()->card().isWorking);
}

TEST_F(LightsPanelTest, APointerFromOneCardStraightOntoTheNextLeavesTheNextHovered) {
    keyboardShows({6, LightEffectSettings(7, 3, 4)});
    auto* grid = shown(new LightEffectGrid(lit->keyLights(), &window));
    LightEffectCardButton* first = grid->cards()[2];
    LightEffectCardButton* second = grid->cards()[3];
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    // The events are sent by hand to fix their order: the second card is entered before the first
    // one is left.
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(lit->lights().hoveredEffectID().value(), first->card().effect.id);
    QApplication::sendEvent(second, &enter);
    QEvent leave(QEvent::Leave);
    // A late leave may clear the hover only while it still belongs to the card being left.
    // Clearing it regardless would wipe out the second card's preview.
    QApplication::sendEvent(first, &leave);
    EXPECT_EQ(lit->lights().hoveredEffectID().value(), second->card().effect.id);

    // No preview outlives the grid.
    grid->hide();
    EXPECT_EQ(lit->lights().hoveredEffectID().value(), std::nullopt);
}

TEST_F(LightsPanelTest, ThemeTilesMarkTheBoardsThemeAndPaintItOnClick) {
    auto* grid = shown(new LightThemesGrid(lit->keyLights(), &window));
    ASSERT_EQ(grid->tiles().size(), LightTheme::catalog().size());
    // The size is the one given by shown(), 1000 by 400, where one line for each name is enough.
    EXPECT_EQ(grid->fit(), ThemeGridFit::make(41, window.width(), window.height()));
    // No colours are set yet, so no theme matches the board.
    EXPECT_EQ(std::ranges::count_if(grid->tiles(), &QAbstractButton::isChecked), 0);

    LightThemeTile* neon = grid->tiles()[3];
    EXPECT_EQ(neon->accessibleName(), "Aplicar o tema Neon");
    neon->click();
    // The mark follows the painted colours and does not wait for a write to reach the keyboard.
    EXPECT_TRUE(neon->isChecked());
    EXPECT_EQ(neon->accessibleDescription(), "Em uso");
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());
    // The click paints at once, but its write is only scheduled. Moving the loop on by the pause
    // releases it, and a single write goes out.
    mainLoop.advance(KeyColorWriteScheduler::pauseAfterPaint);
    ASSERT_EQ(held.writes.size(), 1u);
    // 80 matches the R38's 16 configurable and 64 passive keys together, without the knob.
    EXPECT_EQ(held.writes.front().exactPlan->litKeyCount(), 80u);

    // Resized, the grid fits its tiles again; so narrow, a name needs its second line and the
    // tiles make room for it.
    grid->resize(560, 420);
    // With one line this size would give 6 columns of 86; with two it gives 7 columns of 72.
    EXPECT_EQ(grid->fit(), ThemeGridFit::make(41, 560, 420, LightThemeTile::maxNameLines));
    EXPECT_EQ(grid->tiles()[0]->width(), 72);
}

TEST_F(LightsPanelTest, ThemeNamesShowWholeInNarrowTilesOnOneLineOrTwo) {
    // Lines are joined without a separator and spaces are removed on both sides, so a break
    // between words and one inside a word compare alike. What fails is a letter lost or added.
    const auto whole = [](const QStringList& lines, const QString& name) {
        return lines.join(QString()).remove(QLatin1Char(' ')) == QString(name).remove(QLatin1Char(' '));
    };
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::spanish}) {
        const L10n::LanguageScope scope{language, {}};
        auto* grid = shown(new LightThemesGrid(lit->keyLights(), &window));
        grid->resize(560, 420);
        // The first tile's font is the reference against which the other names' sizes are judged.
        const QFont neighbours = grid->tiles().front()->drawnName().font;
        for (const LightThemeTile* tile : grid->tiles()) {
            const QString text = qTranslated(tile->theme().sourceName());
            const FittedLines name = tile->drawnName();
            EXPECT_TRUE(whole(name.lines, text)) << name.lines.join(QLatin1Char('|')).toStdString();
            for (const QString& line : name.lines) {
                // Measured in the font the name is drawn with, so a name that was made smaller is
                // judged at its smaller size.
                EXPECT_LE(QFontMetricsF(name.font).horizontalAdvance(line), tile->width())
                    << line.toStdString();
            }
            // Only a word that no line of the tile holds may be made smaller.
            const bool wordsHold =
                std::ranges::all_of(text.split(QLatin1Char(' ')), [&](const QString& word) {
                    return QFontMetricsF(neighbours).horizontalAdvance(word) <= tile->width();
                });
            // If each word fits a tile by itself in the reference font, wrapping is enough and the
            // size must stay the same. Otherwise a smaller font is allowed, and the checks above
            // still require whole text within the tile.
            if (wordsHold) {
                EXPECT_EQ(QFontInfo(name.font).pixelSize(), QFontInfo(neighbours).pixelSize())
                    << "a long name wraps rather than shrinking: "
                    << name.lines.join(QLatin1Char('|')).toStdString();
            }
        }
        delete grid;
    }
}

TEST_F(LightsPanelTest, TheWriteStatusShowsEachStateAsItsRow) {
    auto* status = shown(new LightsWriteStatusView(lit->keyLights(), &window));
    EXPECT_EQ(status->row(), nullptr) << "idle";

    // Painted without a write: the button, which writes once.
    lit->configuration.set(
        settingKeyColor(lit->configuration.value(), KeyColor{0, 0, 255}, KeyControl::f2, globalID));
    // The colour went straight into the configuration and no write started with it, so the row
    // offers the button.
    ASSERT_NE(status->writeButton(), nullptr);
    EXPECT_EQ(status->writeButton()->text(), "Gravar no teclado");
    EXPECT_EQ(status->writeButton()->symbolName(), "arrow.down.to.line");
    EXPECT_EQ(status->text(), nullptr);
    status->writeButton()->click();
    EXPECT_EQ(held.writes.size(), 1u);
    // The row changes from a button to a text, so its parts are asked for again after the click.
    ASSERT_NE(status->text(), nullptr);
    EXPECT_EQ(status->text()->text(), "Gravando…");
    held.answer(KeyLightApplyResult::Applied{1});
    EXPECT_EQ(status->text()->text(), "Gravado");
    EXPECT_EQ(status->notice(), nullptr);

    lit->keyLights().writePaintedColorsNow();
    // A failure brings its own message, which is shown word for word. Unavailable carries none, so
    // the view supplies the text about a sleeping keyboard.
    held.answer(KeyLightApplyResult::Failed{"O receptor recusou a gravação."});
    EXPECT_EQ(status->text()->text(), "O receptor recusou a gravação.");
    lit->keyLights().writePaintedColorsNow();
    held.answer(KeyLightApplyResult::Unavailable{});
    EXPECT_EQ(status->text()->text(), "Teclado dormindo — acorde-o");

    // The follower's notice under any state but idle.
    lit->keyLights().setKeyLightScheduling(true);
    ASSERT_NE(status->notice(), nullptr);
    EXPECT_EQ(status->notice()->text(), "O teclado fica com esta escolha até a próxima faixa de horário.");
    // The third value is the connection, which is true in SetUp. Losing it replaces the result of
    // the last write in the row.
    lit->status.set(AppStatus{PermissionStatus::granted, PermissionStatus::granted, false, false});
    EXPECT_EQ(status->text()->text(), "Sem conexão");
}

TEST_F(LightsPanelTest, TheFollowersNoticeShowsWholeAtThePanelsNarrowestInEveryLanguage) {
    lit->configuration.set(
        settingKeyColor(lit->configuration.value(), KeyColor{0, 0, 255}, KeyControl::f2, globalID));
    // The unwritten colour set above keeps the status out of idle, where no notice would show.
    // Both followers act on the same store, and the first is not undone before the second.
    const auto followingApps = [](AppStore& store) {
        Configuration configuration = store.configuration.value();
        configuration.keyColorsFollowApp = true;
        store.configuration.set(configuration);
    };
    const auto scheduled = [](AppStore& store) { store.keyLights().setKeyLightScheduling(true); };
    for (const auto& follower : std::vector<std::function<void(AppStore&)>>{scheduled, followingApps}) {
        follower(*lit);
        for (const AppLanguage language :
             {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
            const L10n::LanguageScope scope{language, {}};
            // Lives on the stack with window as its parent. It is destroyed at the end of each
            // pass, which takes it out of the window's children, so the window does not delete it
            // a second time.
            LightsPanel panel(lit->keyLights(), {}, &window);
            window.show();
            settle();
            // Posted layout requests have to be handled before the minimum width is read, and
            // again after the resize so that the label has its final width.
            QApplication::sendPostedEvents();
            panel.resize(panel.minimumSizeHint().width(), 300);
            QApplication::sendPostedEvents();
            const QLabel* notice = panel.writeStatus()->notice();
            ASSERT_NE(notice, nullptr) << rawValue(language);
            // A label at least as wide as its text on one line shows it without clipping.
            EXPECT_GE(notice->width(), notice->fontMetrics().horizontalAdvance(notice->text()))
                << notice->text().toStdString();
        }
    }
}

TEST_F(LightsPanelTest, ThePanelReadsTheLightsOnShowAndWritesAWaitingChangeWhenItLeaves) {
    // Set before the panel is shown, because showing the panel is what reads the lights.
    held.lights = KeyboardLightsState::unavailable();
    auto* panel = shown(new LightsPanel(lit->keyLights(), {}, &window));
    EXPECT_EQ(panel->screenState(), LightsScreenState::unavailable());
    EXPECT_NE(dynamic_cast<LightsStateView*>(panel->content()), nullptr);
    EXPECT_EQ(panel->sectionSwitch(), nullptr);

    // Read again once the keyboard answers: the sections, on the themes tab first.
    held.lights = KeyboardLightsState{.status = LightsStatus::connected(),
                                      .settings = LightsSettings{6, LightEffectSettings(7, 3, 4)},
                                      .remembered = {}};
    // The services answer again from here on, but the panel keeps its state until the retry click
    // makes it read them.
    auto* retry = dynamic_cast<LightsStateView*>(panel->content())->retryButton();
    ASSERT_NE(retry, nullptr);
    retry->click();
    settle();
    // The themes grid has replaced the state view, so neither that view nor its retry button is
    // used past this point.
    ASSERT_NE(panel->sectionSwitch(), nullptr);
    EXPECT_EQ(panel->sectionSwitch()->accessibleName(), "Estilo de luzes");
    EXPECT_NE(dynamic_cast<LightThemesGrid*>(panel->content()), nullptr);

    // The effects tab; a slider step waits for its pause, leaving writes it at once.
    panel->sectionSwitch()->segments().front()->click();
    EXPECT_EQ(lit->lightsSection.value(), LightsSection::effects);
    settle();
    auto* card = panel->content()->findChild<LightsControlsCard*>();
    ASSERT_NE(card, nullptr);
    QSlider* brightness = card->brightness()->slider();
    // The slider is held down and not released in this test, so the write checked below comes from
    // the panel leaving and not from the end of a drag. The value goes from 7 to 3.
    brightness->setSliderDown(true);
    brightness->setValue(3);
    // Shorter than the pause before a write, so the change is still waiting.
    mainLoop.advance(100ms);
    EXPECT_FALSE(lit->lights().isApplying().value());
    // Hiding the panel must send the waiting change at once, with no more time passing on the
    // loop; otherwise the keyboard would stay at 7.
    panel->hide();
    EXPECT_TRUE(lit->lights().isApplying().value());
    settle();
    EXPECT_EQ(held.lights.settings.values.brightness(), 3);
}

} // namespace
} // namespace kestrune
