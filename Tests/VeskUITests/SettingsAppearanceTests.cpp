/*
 * Checks the appearance part of the settings in two layers. The first tests call the choice
 * functions alone, which take an appearance and give back a changed one or the swatches to offer.
 * The later tests build the sections over a preview store in a real window, press their controls,
 * and read the store's configuration and the service's list of saves, so that a press is followed
 * through the store and back to what the widget shows. Swatches, tiles and segments are reached by
 * index, so changing their order breaks these tests.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "ShownOnWindow.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/ChoiceBar.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Settings/SettingsAppearanceContent.hpp"
#include "VeskUI/Settings/SettingsPlaces.hpp"
#include "VeskUI/Settings/Views/SettingsAppearanceSection.hpp"
#include "VeskUI/Settings/Views/SettingsControls.hpp"
#include "VeskUI/Settings/Views/SettingsGeneralSection.hpp"
#include "VeskUI/Settings/Views/SettingsKeyboardColorsSection.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using Choices = SettingsAppearanceChoices;

// Keeps the order of the swatches, so a comparison with a list of titles checks the order in which
// the colours are offered as well as which ones they are.
std::vector<std::string> swatchTitles(const std::vector<SettingsSwatch>& swatches) {
    std::vector<std::string> titles;
    for (const SettingsSwatch& swatch : swatches) {
        titles.push_back(swatch.title);
    }
    return titles;
}

// Gathers the index of every selected swatch instead of stopping at the first: comparing with {0}
// then also proves that no second swatch is marked, and an empty result means that the colour in
// force matches none of those offered.
std::vector<std::size_t> selectedSwatches(const std::vector<SettingsSwatch>& swatches) {
    std::vector<std::size_t> selected;
    for (std::size_t index = 0; index < swatches.size(); ++index) {
        if (swatches[index].isSelected) {
            selected.push_back(index);
        }
    }
    return selected;
}

// The id must be that of a look in the list, since the result of the search is dereferenced as it
// is.
const AppearancePreset& appearanceLook(std::string_view id) {
    const auto found = std::ranges::find(AppearancePreset::all(), id, &AppearancePreset::id);
    return *found;
}

// As with the looks, the id must be one of the sets' own, such as "violet" or "white".
const KeyboardLook::Preset& keyboardSet(std::string_view id) {
    return *std::ranges::find(KeyboardLook::presets(), id, &KeyboardLook::Preset::id);
}

// A swatch counts as selected by its colour, however that colour was chosen, and a look by the
// whole appearance, so one changed field is enough to leave no look selected.
TEST(SettingsAppearanceChoicesTest, TheDefaultsSelectTheDesktopsLookAndAccentAndAFreeColourMayMatchASwatch) {
    UIStrings::bootstrap();
    const AppearanceSettings defaults = AppearanceSettings::defaults();
    const AppearancePreset* look = AppearanceEditing::selectedPreset(defaults, AppearancePreset::all());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(L10n::tr(look->sourceName), "Igual ao do sistema");
    const std::vector<SettingsSwatch> accents = Choices::accents(defaults);
    EXPECT_EQ(swatchTitles(accents),
              (std::vector<std::string>{"A cor do sistema", "Violeta", "Azul", "Turquesa", "Verde", "Âmbar",
                                        "Laranja", "Framboesa", "Cinza"}));
    // The defaults follow the desktop's accent, which is the first swatch and not a fixed colour.
    EXPECT_EQ(selectedSwatches(accents), std::vector<std::size_t>{0});

    // The neon look's accent is the violet swatch, second in the list above.
    const AppearanceSettings neon = appearanceLook("neon").settings;
    EXPECT_EQ(selectedSwatches(Choices::accents(neon)), std::vector<std::size_t>{1});
    AppearanceSettings dimmed = neon;
    // The glow is the one thing changed from the neon look, and no look has the remaining mix, so
    // the search gives null and not the nearest look.
    dimmed.glow = false;
    EXPECT_EQ(AppearanceEditing::selectedPreset(dimmed, AppearancePreset::all()), nullptr);

    // 0x3F8CFF is the blue swatch at index 2, so a free colour of that value marks it. 0x3F8CFE,
    // one step less in the blue channel, marks none: the match is exact, with no tolerance for
    // close colours.
    EXPECT_EQ(selectedSwatches(Choices::accents(Choices::withAccent(defaults, RGBColor(0x3F8CFF)))),
              std::vector<std::size_t>{2});
    EXPECT_EQ(selectedSwatches(Choices::accents(Choices::withAccent(defaults, RGBColor(0x3F8CFE)))),
              std::vector<std::size_t>{});
}

// The swatches of a part come from the ready-made sets with repeated colours left out, so the
// parts may offer lists of different lengths: six colours for the body here, and two with "Sem
// luz" before them for the backlight.
TEST(SettingsAppearanceChoicesTest, EachPartOffersTheColoursOfTheSetsOnceAndTheBacklightCanBeOff) {
    UIStrings::bootstrap();
    const AppearanceSettings defaults = AppearanceSettings::defaults();
    EXPECT_EQ(
        swatchTitles(Choices::partSwatches(defaults, KeyboardPart::body)),
        (std::vector<std::string>{"Grafite", "Berinjela", "Cinza-gelo", "Preto", "Areia", "Azul-marinho"}));
    EXPECT_EQ(swatchTitles(Choices::partSwatches(defaults, KeyboardPart::keycaps)),
              (std::vector<std::string>{"Chumbo", "Berinjela", "Branco", "Preto", "Creme", "Azul-marinho"}));
    EXPECT_EQ(
        swatchTitles(Choices::partSwatches(defaults, KeyboardPart::legends)),
        (std::vector<std::string>{"Cinza-gelo", "Lilás", "Chumbo", "Prata", "Cinza-quente", "Azul-bebê"}));
    // The default keyboard has no backlight. That is a choice like the others, with a swatch of
    // its own at index 0, and it must show as selected instead of leaving the row without a mark.
    const std::vector<SettingsSwatch> unlit = Choices::partSwatches(defaults, KeyboardPart::backlight);
    EXPECT_EQ(swatchTitles(unlit), (std::vector<std::string>{"Sem luz", "Violeta", "Azul-celeste"}));
    EXPECT_EQ(selectedSwatches(unlit), std::vector<std::size_t>{0});

    // With the violet set the backlight is "Violeta", index 1, because "Sem luz" takes index 0.
    const AppearanceSettings violet = Choices::withSet(defaults, keyboardSet("violet").look);
    EXPECT_EQ(selectedSwatches(Choices::partSwatches(violet, KeyboardPart::backlight)),
              std::vector<std::size_t>{1});
    EXPECT_EQ(Choices::selectedSet(violet)->id, "violet");

    // For the backlight, no colour means no light. The case colour is compared too, to show that
    // repainting one part leaves another as it was.
    const AppearanceSettings off = Choices::repainted(violet, std::nullopt, KeyboardPart::backlight);
    EXPECT_EQ(off.keyboard.backlight, std::nullopt);
    EXPECT_EQ(off.keyboard.caseColor, violet.keyboard.caseColor);
    // Starts from the unlit keyboard, so this also shows that a colour turns the light on again.
    // The colour belongs to no set, hence the null below.
    const AppearanceSettings lit = Choices::repainted(off, RGBColor(0x123456), KeyboardPart::backlight);
    EXPECT_EQ(lit.keyboard.backlight, RGBColor(0x123456));
    EXPECT_EQ(Choices::selectedSet(lit), nullptr) << "a look equal to no set selects none";
    // The body cannot be without a colour, so an absent one is passed over and the appearance
    // comes back equal to the one given.
    EXPECT_EQ(Choices::repainted(violet, std::nullopt, KeyboardPart::body), violet);
}

// Following the lights is a flag beside the keyboard's colours, not a set of colours: turning it
// on overwrites nothing, and choosing a set is what turns it off.
TEST(SettingsAppearanceChoicesTest, FollowingTheLightsKeepsTheColoursAndASetEndsIt) {
    const AppearanceSettings violet =
        Choices::withSet(AppearanceSettings::defaults(), keyboardSet("violet").look);
    const AppearanceSettings following = Choices::followingLights(violet);
    EXPECT_TRUE(following.keyboardFollowsLights);
    EXPECT_EQ(following.keyboard, violet.keyboard);
    // The colours still equal the violet set's, yet no set is selected while the flag is on.
    // Otherwise the violet tile and the one for following the lights would both be marked.
    EXPECT_EQ(Choices::selectedSet(following), nullptr);
    // Repainting a part is not choosing a set, so the flag has to survive it.
    const AppearanceSettings repainted =
        Choices::repainted(following, RGBColor(0x101010), KeyboardPart::body);
    EXPECT_TRUE(repainted.keyboardFollowsLights);
    // A set replaces the keyboard's colours and ends the following, but the mode belongs to the
    // rest of the appearance and must come through unchanged.
    const AppearanceSettings chosen = Choices::withSet(repainted, keyboardSet("white").look);
    EXPECT_FALSE(chosen.keyboardFollowsLights);
    EXPECT_EQ(chosen.mode, violet.mode);
    // The sample is what stands for this choice: the graphite body with a backlight of its own, so
    // that it can be told from the plain graphite set, which is unlit.
    EXPECT_EQ(Choices::followingLightsSample().backlight, RGBColor(0xFF3DBE));
    EXPECT_EQ(Choices::followingLightsSample().caseColor, KeyboardLook::graphite().caseColor);
}

// Shared ground for the widget tests: a sample configuration in a preview store, with handles to
// the store and to the services that record what was saved. GoogleTest makes a new fixture for
// each test, so no save or choice carries over to the next.
class SettingsAppearanceViewsTest : public ::testing::Test {
protected:
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    // Must stay below the loop and the id generator: members are built in the order they are
    // declared, and both are used here to make the store. The two references after it point into
    // this object.
    PreviewAppStore preview = PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids);
    AppStore& store = *preview.store;
    PreviewServices& services = *preview.services;
    // Declared last so that it is destroyed first. It deletes the views parented to it, and they
    // still have the store they were built on at that moment.
    QWidget window;

    void SetUp() override {
        UIStrings::bootstrap();
        // Without this a check made right after a click could meet a switch or tile halfway
        // through its movement.
        Animations::setInstant(true);
    }
    void TearDown() override {
        // The setting is shared by the whole process, so it is put back for the tests that run
        // after this one.
        Animations::setInstant(false);
        // No event loop runs between tests, so widgets waiting on deleteLater() are deleted here,
        // while the fixture's store is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Puts the view in the fixture's window, which owns it from then on, and gives both the same
    // size. The default size is that of the keyboard colours card. The wait is checked with EXPECT
    // and not ASSERT because ASSERT can only be used in a function that returns nothing.
    template <class View> View& show(View* view, QSize size = {489, 900}) {
        view->setParent(&window);
        window.resize(size);
        view->resize(size);
        // setParent() hides a widget, so it has to be shown again after the move.
        view->show();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return *view;
    }
};

// Selecting a tile must not move its neighbours, so its size may not depend on the selection. The
// tile also has to take a press near its edge, away from the picture and the title.
TEST_F(SettingsAppearanceViewsTest, ATileKeepsItsSizeWhenSelectedAndTakesClicksOnItsEmptyCorners) {
    int presses = 0;
    SettingsChoiceTile plain("Grafite", false, new QWidget);
    auto* picture = new QWidget;
    picture->setFixedSize(60, 20);
    SettingsChoiceTile chosen("Grafite", true, picture);
    EXPECT_EQ(plain.sizeHint().height(),
              SettingsChoiceTile("Grafite", true, new QWidget).sizeHint().height());
    // The width is the picture's 60 and the padding of 8 on both sides: 60 + 2 × 8 = 76. The
    // title, wider or not, does not enter into it. The height is compared with itself, as it
    // depends on the font.
    EXPECT_EQ(chosen.sizeHint(), QSize(76, chosen.sizeHint().height()));
    QObject::connect(&chosen, &QAbstractButton::clicked, [&] { ++presses; });
    chosen.resize(120, chosen.sizeHint().height());
    chosen.show();
    // The tile is 120 wide, so this press lands 2 pixels from its right edge and 2 from its
    // bottom. The next one is halfway across, near the top.
    QTest::mouseClick(&chosen, Qt::LeftButton, {}, QPoint(118, chosen.height() - 2));
    QTest::mouseClick(&chosen, Qt::LeftButton, {}, QPoint(60, 18));
    EXPECT_EQ(presses, 2);
    // The mark follows the stored appearance and not the press: a tile that toggled itself, as a
    // checkable button does, would be unselected after an odd number of presses.
    EXPECT_TRUE(chosen.isSelected()) << "a press changes nothing by itself";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&chosen)->text(QAccessible::Name), "Grafite");
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&chosen)->state().checked);
}

// A title too long for the tile first shrinks on its one line, down to 0.85 of its size; only past
// that does it take a second line at its own size (cut with "…" only past it), and the tile grows by
// that line.
TEST_F(SettingsAppearanceViewsTest, ATitleShrinksOnItsLineBeforeItWraps) {
    // The expected number of lines at a given width, and whether the title is shown in full there
    // or ends cut.
    struct Case {
        QString title;
        int width;
        qsizetype lines;
        bool isWhole;
    };
    const QString long_ = "Same as the keyboard";
    // The title's width at the tile's full type size, measured and not written down, so that the
    // case built from it holds whatever the font's exact widths are.
    const double natural =
        QFontMetricsF(
            fontOf(Theme::TextStyle{Theme::Typography::caption.size, Theme::FontWeight::semibold}, nullptr))
            .horizontalAdvance(long_);
    // The tile's padding is 8 on each side.
    const int shrinks = static_cast<int>(std::ceil(natural * 0.93)) + 16;
    // In order: a short title, a long one with room to spare, the long one shrunk, the long one
    // wrapped, and the long one cut. At 110 the text has 110 − 16 = 94 to itself, and at 50 just
    // 34, where two lines no longer hold it.
    const std::vector<Case> cases{
        {"Graphite", 110, 1, true}, {long_, 220, 1, true}, {long_, shrinks, 1, true},
        {long_, 110, 2, true},      {long_, 50, 2, false},
    };
    // Gives the height of a tile with a single line, against which the growth of the others is
    // measured.
    const SettingsChoiceTile oneLine("Graphite", true, new QWidget);
    for (const Case& c : cases) {
        // Both states are tried because a change of type on selection could make the title wrap in
        // one and not in the other.
        for (const bool selected : {false, true}) {
            SettingsChoiceTile tile(c.title, selected, new QWidget);
            tile.resize(c.width, tile.heightForWidth(c.width));
            const QStringList lines = tile.titleLines();
            EXPECT_EQ(lines.size(), c.lines) << c.width;
            // Joining the lines with a space must give the title back, which shows that it was
            // broken between words and lost none.
            if (c.isWhole) {
                EXPECT_EQ(lines.join(QLatin1Char(' ')), c.title) << c.width;
            } else {
                EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
            }
            const int oneLineHeight = oneLine.heightForWidth(c.width);
            // Says two things at once: a tile with two lines is taller than one with a single
            // line, and a shrunk title does not make its tile any taller.
            EXPECT_EQ(tile.heightForWidth(c.width) > oneLineHeight, c.lines > 1) << c.width;
            // The same title in the opposite state must ask for the same height, or the row would
            // jump as the selection moves.
            EXPECT_EQ(tile.heightForWidth(c.width),
                      SettingsChoiceTile(c.title, !selected, new QWidget).heightForWidth(c.width));
        }
    }
}

// The keyboard's sets at the settings page's width: "Igual que el teclado" shows whole, on the
// two lines its tile grows to, in every language.
TEST_F(SettingsAppearanceViewsTest, TheSetTilesShowTheirWholeTitlesInEveryLanguage) {
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // Set before the card is built, since the card takes its titles in the language then in
        // force.
        const L10n::LanguageScope scope(language, {});
        auto& card = show(new SettingsKeyboardColorsSection(store.settings()), {489, 900});
        // Layouts settle through posted events. Sending them now gives the tiles their final
        // widths, on which the lines of the titles depend.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const SettingsChoiceTile* tile : card.setTiles()) {
            EXPECT_EQ(tile->titleLines().join(QLatin1Char(' ')), tile->text())
                << rawValue(language) << " in " << tile->width();
            // A tile may be given more height than it asks for, as when it shares a row with a
            // taller one, but never less, which would cut the second line.
            EXPECT_GE(tile->height(), tile->heightForWidth(tile->width())) << tile->text().toStdString();
        }
        // Leaves the window empty for the next language's card, which would otherwise share it
        // with this one.
        delete &card;
    }
}

// Goes through the presses on one card, each starting from the appearance the one before left, so
// the order of the steps matters.
TEST_F(SettingsAppearanceViewsTest, TheLookTilesModeAndGlowStoreTheAppearanceAndTheTilesFollowIt) {
    auto& card = show(new SettingsAppearanceSection(store.settings()), {310, 700});
    ASSERT_EQ(card.lookTiles().size(), AppearancePreset::all().size());
    EXPECT_TRUE(card.lookTiles()[0]->isSelected());
    EXPECT_EQ(card.modeBar()->segments()[0]->accessibleName(), "Sistema");

    QTest::mouseClick(card.lookTiles()[1], Qt::LeftButton);
    const AppearanceSettings& neon = store.configuration.value().appearance;
    EXPECT_EQ(neon.mode, AppearanceMode::dark);
    EXPECT_EQ(neon.accent, RGBColor(0xA960FA));
    EXPECT_TRUE(neon.glow);
    EXPECT_TRUE(card.lookTiles()[1]->isSelected());
    EXPECT_TRUE(card.glowSwitch()->isChecked());

    // The neon look without its glow equals no look, so every tile must lose its mark, the neon
    // one included.
    QTest::mouseClick(card.glowSwitch(), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().appearance.glow);
    for (SettingsChoiceTile* tile : card.lookTiles()) {
        EXPECT_FALSE(tile->isSelected());
    }
    // The segments are system, light and dark. The neon look already set the mode to dark, so
    // pressing index 2 asks for what is in force and the number of saves must stay where it is.
    const std::size_t saves = services.savedConfigurations.size();
    QTest::mouseClick(card.modeBar()->segments()[2], Qt::LeftButton);
    EXPECT_EQ(services.savedConfigurations.size(), saves) << "the mode in force saves nothing";
    // Pressing a mode that is not in force does store it, which shows that the press before was
    // ignored for its value and not because the bar was dead.
    QTest::mouseClick(card.modeBar()->segments()[1], Qt::LeftButton);
    EXPECT_EQ(store.configuration.value().appearance.mode, AppearanceMode::light);
}

// The appearance column is as wide at every window size: each mode reads whole in its own type
// there, in every language, and the card makes room for the bar as tall as it asks.
TEST_F(SettingsAppearanceViewsTest, TheModesReadWholeInTheAppearanceColumnInEveryLanguage) {
    // The size the titles should keep. A title made to fit by shrinking would still read whole, so
    // the text alone would not reveal it.
    const int type = fontOf(Theme::Typography::body, nullptr).pixelSize();
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        const L10n::LanguageScope scope(language, {});
        auto& card = show(new SettingsAppearanceSection(store.settings()),
                          {firstColumnWidth(SettingsPage::appearance), 900});
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const ChoiceBar& bar = *card.modeBar();
        // The labels may need more than one line in some language, and the bar's height for its
        // width then grows. The card has to give exactly that height.
        EXPECT_EQ(bar.height(), bar.heightForWidth(bar.width())) << rawValue(language);
        for (std::size_t index = 0; index < bar.segments().size(); ++index) {
            const FittedText shown = bar.shownTitle(index);
            // The bar reports the text as fitted for display, so comparing it with the segment's
            // full title shows that nothing was cut.
            EXPECT_EQ(shown.text, bar.segments()[index]->text())
                << rawValue(language) << " in " << bar.width();
            EXPECT_EQ(shown.font.pixelSize(), type) << shown.text.toStdString();
        }
        delete &card;
    }
}

TEST_F(SettingsAppearanceViewsTest,
       TheKeyboardColoursChooseSetsFollowTheLightsAndSaveNothingForWhatIsInForce) {
    auto& card = show(new SettingsKeyboardColorsSection(store.settings()));
    // One tile for each ready-made set and one more, at the end, for following the lights.
    ASSERT_EQ(card.setTiles().size(), KeyboardLook::presets().size() + 1);
    EXPECT_TRUE(card.setTiles()[0]->isSelected());
    // The default keyboard already has the first set, so pressing its tile must not write the same
    // configuration again.
    QTest::mouseClick(card.setTiles()[0], Qt::LeftButton);
    EXPECT_TRUE(services.savedConfigurations.empty());

    SettingsChoiceTile* following = card.setTiles().back();
    EXPECT_EQ(following->accessibleName(), "Igual ao teclado");
    QTest::mouseClick(following, Qt::LeftButton);
    EXPECT_TRUE(store.configuration.value().appearance.keyboardFollowsLights);
    // The tiles are asked of the card again and not taken from the pointer above, so the check
    // holds whether the card updates its tiles or makes new ones.
    EXPECT_TRUE(card.setTiles().back()->isSelected());
    EXPECT_FALSE(card.setTiles()[0]->isSelected());

    // Choosing a set must also end the following turned on just before.
    QTest::mouseClick(card.setTiles()[1], Qt::LeftButton);
    const AppearanceSettings& violet = store.configuration.value().appearance;
    EXPECT_FALSE(violet.keyboardFollowsLights);
    EXPECT_EQ(violet.keyboard.backlight, RGBColor(0xA960FA));
    // Two saves for three presses: following the lights and the violet set. The first press, on
    // the set in force, added none.
    EXPECT_EQ(services.savedConfigurations.size(), 2U);

    // The backlight row: "Sem luz", then the two colours; the first turns the light off.
    auto swatches = card.partRow(KeyboardPart::backlight)->findChildren<ColorSwatch*>();
    // The well that closes the row is not among these, so the indexes match the swatches offered:
    // 0 is "Sem luz".
    ASSERT_EQ(swatches.size(), 3);
    QTest::mouseClick(swatches[0], Qt::LeftButton);
    EXPECT_EQ(store.configuration.value().appearance.keyboard.backlight, std::nullopt);
    // A free colour chosen in the well, while the light is off, has to turn it on with that
    // colour.
    card.partRow(KeyboardPart::backlight)->pickCustom(RGBColor(0x00FF88));
    EXPECT_EQ(store.configuration.value().appearance.keyboard.backlight, RGBColor(0x00FF88));
}

// The accent and the four parts of the keyboard each close their row with a well: a reader hears
// what each one colours, in every language.
TEST_F(SettingsAppearanceViewsTest, EachColourWellOfTheAppearancePageSaysWhatItColours) {
    // The names wanted for one language, the accent's well first and then the keyboard's parts in
    // the order of their enum, as the loop below gathers them.
    struct Case {
        AppLanguage language;
        std::vector<QString> names;
    };
    const Case cases[] = {
        {AppLanguage::portuguese,
         {"Outra cor: Cor de destaque", "Outra cor: Corpo", "Outra cor: Teclas", "Outra cor: Legendas",
          "Outra cor: Luz"}},
        {AppLanguage::english,
         {"Other colour: Accent colour", "Other colour: Body", "Other colour: Keys", "Other colour: Legends",
          "Other colour: Light"}},
        {AppLanguage::spanish,
         {"Otro color: Color de acento", "Otro color: Cuerpo", "Otro color: Teclas", "Otro color: Leyendas",
          "Otro color: Luz"}},
    };
    for (const Case& c : cases) {
        const L10n::LanguageScope scope(c.language, {});
        // These two get no parent and are never shown, as the names can be read without a window.
        // They are therefore deleted by hand, within the language they were built in.
        auto* appearance = new SettingsAppearanceSection(store.settings());
        auto* colours = new SettingsKeyboardColorsSection(store.settings());
        std::vector<QString> names = {appearance->accentRow()->well()->accessibleName()};
        for (KeyboardPart part : allCases<KeyboardPart>()) {
            names.push_back(colours->partRow(part)->well()->accessibleName());
        }
        EXPECT_EQ(names, c.names) << rawValue(c.language);
        delete appearance;
        delete colours;
    }
}

// Which rows the card has depends on whether the keyboard's lights can be driven, and that may
// change while the card is on screen.
TEST_F(SettingsAppearanceViewsTest, TheGeneralCardShowsTheLightingRowsOnlyWithTheReceiverAndFollowsIt) {
    using Row = SettingsGeneralSection::Row;
    services.lightsSupported = false;
    auto& card = show(new SettingsGeneralSection(store.settings(), store.keyLights()), {444, 500});
    EXPECT_EQ(card.rows(), (std::vector{Row::launchAtLogin, Row::modeNotice, Row::smoothScrolling}));
    // A row that is not shown has no switch at all, so code that asks for one must expect null.
    EXPECT_EQ(card.toggle(Row::colorSchemes), nullptr);

    // The flag is changed first and the device chosen after it, so that the card finds the new
    // answer when it reacts to the choice. It then goes from three rows to five without being
    // built again.
    services.lightsSupported = true;
    store.device().chooseDevice({0x3554, 0xFA09, "Outro receptor", "Vesk", "USB", true, true});
    EXPECT_EQ(card.rows().size(), 5U);
    ASSERT_NE(card.toggle(Row::colorsPerApp), nullptr);

    // The notice and the smooth scrolling start on and the colours per app start off, so one press
    // on each turns the first two off and the last one on.
    QTest::mouseClick(card.toggle(Row::modeNotice), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().showsModeHUD);
    QTest::mouseClick(card.toggle(Row::smoothScrolling), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().smoothScrolling);
    QTest::mouseClick(card.toggle(Row::colorsPerApp), Qt::LeftButton);
    EXPECT_TRUE(store.configuration.value().keyColorsFollowApp);
}

// A scheme forced by hand lives beside the scheduling flag, in a value of the store and not in the
// configuration. Turning the schedules off has to clear both, or the forced scheme would outlast
// the schedules it belongs to.
TEST_F(SettingsAppearanceViewsTest,
       TurningTheSchedulesOffEndsAForcedSchemeAndTurningThemOnDoesNotBringItBack) {
    using Row = SettingsGeneralSection::Row;
    store.keyLights().setKeyLightScheduling(true);
    auto& card = show(new SettingsGeneralSection(store.settings(), store.keyLights()), {444, 500});
    ASSERT_TRUE(card.toggle(Row::colorSchemes)->isChecked());

    // Without a forced scheme only the flag changes.
    QTest::mouseClick(card.toggle(Row::colorSchemes), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().keyLightSchedulingEnabled);
    QTest::mouseClick(card.toggle(Row::colorSchemes), Qt::LeftButton);
    EXPECT_TRUE(store.configuration.value().keyLightSchedulingEnabled);

    // Forces a scheme while the schedules are on, the state in which the next press has more to do
    // than change the flag.
    store.manualKeyLightOverride.set(KeyLightManualOverride{ids.next(), std::nullopt});
    QTest::mouseClick(card.toggle(Row::colorSchemes), Qt::LeftButton);
    EXPECT_FALSE(store.configuration.value().keyLightSchedulingEnabled);
    EXPECT_EQ(store.manualKeyLightOverride.value(), std::nullopt);
    // The saved configuration is checked as well as the one in the store, since clearing the
    // override must not keep the flag from being saved.
    EXPECT_FALSE(services.savedConfigurations.back().keyLightSchedulingEnabled);
    QTest::mouseClick(card.toggle(Row::colorSchemes), Qt::LeftButton);
    // The schedules start again from the clock alone: the scheme forced earlier was dropped, not
    // set aside.
    EXPECT_EQ(store.manualKeyLightOverride.value(), std::nullopt);
}

// The switch shows what the system reports and not what was asked of it, so a change that fails
// must leave it where it was.
TEST_F(SettingsAppearanceViewsTest,
       ARefusedLoginChangeShowsTheFailureOnceAndTheSwitchShowsWhatTheSystemHolds) {
    using Row = SettingsGeneralSection::Row;
    auto& card = show(new SettingsGeneralSection(store.settings(), store.keyLights()), {444, 500});
    QTest::mouseClick(card.toggle(Row::launchAtLogin), Qt::LeftButton);
    EXPECT_TRUE(services.launchAtLogin);
    EXPECT_TRUE(card.toggle(Row::launchAtLogin)->isChecked());

    // From here on a change is refused with this text. The first press went through, so the next
    // one tries to turn the login start off.
    services.launchAtLoginFailure = "Sem acesso à pasta.";
    int notices = 0;
    // Counts the notices that hold a failure. An empty value, as when a notice is cleared, adds 0,
    // so clearing does not pass for a second notice.
    const Subscription counting = store.failureNotice.observe(
        [&](const std::optional<FailureNotice>& notice) { notices += notice ? 1 : 0; });
    QTest::mouseClick(card.toggle(Row::launchAtLogin), Qt::LeftButton);
    EXPECT_EQ(notices, 1);
    // The message is the app's own sentence for this action, not the text the service gave as the
    // reason.
    EXPECT_EQ(store.runtime().failureMessage(), "Não consegui alterar o início com o login.");
    EXPECT_TRUE(card.toggle(Row::launchAtLogin)->isChecked()) << "still registered, as the system says";
}

} // namespace
} // namespace kestrune
