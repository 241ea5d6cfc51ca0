/*
 * Checks the lists of screens that the lights snapshots are drawn from, the store state each one
 * is built with, and the images they give. Most tests take a list, build one screen by its name
 * through the fixture, and then read the store behind it; the last test renders every screen of
 * the three lists. The fixture's list of built views is shared state: its last entry is the screen
 * built last, so a check of the recorded saves has to come before the next build. Names, order and
 * sizes are compared exactly, so a change to a list needs the same change here.
 */
#include "GoldenImages.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "SnapshotTestContext.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"
#include "VeskUI/Lights/Views/LightsControlsCard.hpp"
#include "VeskUI/Lights/Views/LightsPanel.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/LightsSnapshots.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::matchesGolden;
using testing::servicesOf;

// Adds nothing to the base, which brings the context, the loop, the built views and the ways to
// build a screen by name; the subclass only gives these tests a suite name.
class LightsSnapshotsTest : public testing::SnapshotScreensTest {};

// Builds the same configuration twice, once with identifiers in sequence and once with random
// ones, to part what is fixed in it from what follows the generator.
TEST(KeyColorFixtureTests, TheColouredConfigurationPaintsTenKeysForAllAppsOnly) {
    SequenceUuidGenerator ids;
    RandomUuidGenerator otherIds;
    const Configuration coloured = KeyColorSnapshots::colouredConfiguration(ids);
    const Configuration again = KeyColorSnapshots::colouredConfiguration(otherIds);
    using enum KeyControl;
    EXPECT_EQ(coloured.globalProfile().keyColors.size(), 10u);
    EXPECT_EQ(coloured.globalProfile().keyColors.at(f5), KeyColor::spotifyGreen);
    EXPECT_EQ(coloured.globalProfile().keyColors.at(end), KeyColor::white);
    // The count of ten does not say which keys were painted, so seven that must stay bare are
    // named. contains is used rather than at, which would throw for a missing key.
    for (const KeyControl bare : {f4, f6, f7, f10, forwardDelete, pageUp, pageDown}) {
        EXPECT_FALSE(coloured.globalProfile().keyColors.contains(bare)) << rawValue(bare);
    }
    // A colour on any profile but the global one fails here. The global one is told apart by its
    // identifier, not by its place in the list.
    for (const Profile& profile : coloured.profiles) {
        if (profile.id != coloured.globalProfile().id) {
            EXPECT_TRUE(profile.keyColors.empty());
        }
    }
    // The colours must not depend on the generator, while the identifiers must come from it: equal
    // colours and different identifiers show both.
    EXPECT_EQ(again.globalProfile().keyColors, coloured.globalProfile().keyColors);
    EXPECT_NE(again.globalProfile().id, coloured.globalProfile().id);
}

// The vectors are compared whole, so a screen added, renamed or moved fails the test even when
// nothing else about it changed.
TEST_F(LightsSnapshotsTest, TheLightsScreensStandInOrderAtTheirSizes) {
    const std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    EXPECT_EQ(testing::screenNames(screens), (std::vector<std::string>{"main-luzes-conectado",
                                                                       "main-teclado-cores",
                                                                       "main-teclado-cores-minimo",
                                                                       "main-teclado-cores-tudo",
                                                                       "main-teclado-cores-desconectado",
                                                                       "main-teclado-efeitos",
                                                                       "main-luzes-sem-velocidade",
                                                                       "main-luzes-sem-cor",
                                                                       "main-luzes-apagado",
                                                                       "main-luzes-brilho-zero",
                                                                       "main-luzes-por-tecla",
                                                                       "main-luzes-por-tecla-sem-cores",
                                                                       "main-luzes-desconhecido",
                                                                       "main-luzes-desconectado",
                                                                       "main-luzes-erro",
                                                                       "main-luzes-carregando",
                                                                       "main-luzes-tamanho-minimo",
                                                                       "main-luzes-selecao-f5",
                                                                       "main-luzes-selecao-varias",
                                                                       "main-luzes-selecao-letra",
                                                                       "main-luzes-simulacao-estrelas",
                                                                       "main-luzes-simulacao-cobrinha",
                                                                       "main-luzes-previa-arco-iris",
                                                                       "main-luzes-previa-varredura",
                                                                       "main-luzes-previa-por-tecla",
                                                                       "main-luzes-previa-tamanho-minimo",
                                                                       "main-luzes-cores-sem-simulacao",
                                                                       "main-teclado-igual-ao-teclado",
                                                                       "main-teclado-igual-ao-teclado-minimo",
                                                                       "main-ajustes-igual-ao-teclado"}));
    // Sorts the screens by size: those of 1040 x 800 are gathered by name, and any other has to be
    // 1120 x 860. A third size therefore fails in the else branch, with the screen's name.
    std::vector<std::string> minimum;
    for (const SnapshotScreen& screen : screens) {
        if (screen.size == QSize(1040, 800)) {
            minimum.push_back(screen.name);
        } else {
            EXPECT_EQ(screen.size, QSize(1120, 860)) << screen.name;
        }
    }
    // Five screens take the small size, and the name does not always tell:
    // "main-luzes-por-tecla-sem-cores" is one of them without ending in "minimo".
    EXPECT_EQ(minimum,
              (std::vector<std::string>{"main-teclado-cores-minimo", "main-luzes-por-tecla-sem-cores",
                                        "main-luzes-tamanho-minimo", "main-luzes-previa-tamanho-minimo",
                                        "main-teclado-igual-ao-teclado-minimo"}));
    const std::vector<SnapshotScreen> styles = LightThemeSnapshots::screens();
    EXPECT_EQ(testing::screenNames(styles),
              (std::vector<std::string>{"main-luzes-temas", "main-luzes-temas-minimo",
                                        "main-luzes-temas-ativo", "main-luzes-meu-estilo",
                                        "main-luzes-meu-estilo-minimo", "main-luzes-importar"}));
    // The places follow the list just compared: 4 is "main-luzes-meu-estilo-minimo" and 5 is
    // "main-luzes-importar". A style screen inserted before them moves both numbers.
    EXPECT_EQ(styles[4].size, QSize(1040, 800));
    EXPECT_EQ(styles[5].size, QSize(440, 300));
}

TEST_F(LightsSnapshotsTest, TheLightsScreensHoldTheirLightingStates) {
    const std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    // While loading there is neither a snapshot nor a draft. Code that reads either has to expect
    // an empty optional here, as the flag alone tells this state from the others.
    AppStore& loading = builtStore(screens, "main-luzes-carregando");
    EXPECT_EQ(loading.lights().snapshot().value(), std::nullopt);
    EXPECT_EQ(loading.lights().draft().value(), std::nullopt);
    EXPECT_TRUE(loading.lights().isLoading().value());

    const KeyboardLightsState sample = sampleKeyboardLightsState();
    const KeyboardLightsState zero =
        *builtStore(screens, "main-luzes-brilho-zero").lights().snapshot().value();
    // Starts from the sample's own map and replaces entry 2 alone, so the comparison also holds
    // every other remembered effect to the sample. insert_or_assign is needed because insert would
    // leave an entry already there as it was.
    std::map<int, LightEffectSettings> remembered = sample.remembered;
    remembered.insert_or_assign(2, LightEffectSettings(0, 2, 2));
    EXPECT_EQ(zero.remembered, remembered);
    // Effect 19 has to stay among the remembered ones on the screen of the unknown effect, rather
    // than be dropped.
    EXPECT_TRUE(
        builtStore(screens, "main-luzes-desconhecido").lights().snapshot().value()->remembered.contains(19));

    // The snapshot is copied out of the store, so the Portuguese sentence compared next is the one
    // made before the English scope below begins.
    const KeyboardLightsState failed = *builtStore(screens, "main-luzes-erro").lights().snapshot().value();
    EXPECT_EQ(failed.status,
              LightsStatus::failed("O teclado não respondeu à gravação. Tente de novo em alguns segundos."));
    EXPECT_EQ(failed.settings, (LightsSettings{0, LightEffectSettings(5, 2, 0)}));
    EXPECT_TRUE(failed.remembered.empty());
    {
        // The lighting's sentence in the language the screen is drawn in, as the lighting says it.
        const L10n::LanguageScope english{AppLanguage::english, {}};
        // The screen is built again inside the scope, because the sentence is wanted as it reads
        // in English; the copy taken above stays as it was.
        EXPECT_EQ(
            *builtStore(screens, "main-luzes-erro").lights().snapshot().value()->status.failureMessage(),
            "The keyboard did not answer the write. Try again in a few seconds.");
    }

    // This screen shows the functions view, not the lights one, with the appearance option on that
    // has the keyboard follow the lights.
    AppStore& following = builtStore(screens, "main-teclado-igual-ao-teclado");
    EXPECT_EQ(following.keyboardView.value(), KeyboardView::functions);
    EXPECT_TRUE(following.configuration.value().appearance.keyboardFollowsLights);
}

// Selecting goes through the store as clicks would, so it also has to bring up the custom section,
// which the test never sets itself.
TEST_F(LightsSnapshotsTest, SelectingClicksTheKeysTheLayoutHasAndSkipsTheRest) {
    const std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    AppStore& store = builtStore(screens, "main-luzes-conectado");
    using enum KeyControl;
    const std::vector<std::string> legends{"Q", "no such legend", "W"};
    LightsSnapshots::select(std::array{f1, f2, f3}, legends, store);
    EXPECT_EQ(store.lightsSection.value(), LightsSection::custom);
    // Three keys by control and two by legend make 5: "no such legend" stands between Q and W to
    // show that a legend the layout lacks is passed over and does not end the search.
    EXPECT_EQ(store.lightSelection.value().ids.size(), 5u);
    EXPECT_TRUE(store.lightSelection.value().ids.contains("f1"));
    EXPECT_FALSE(store.keyLights().perKeyChoiceWasEmpty.value());
}

TEST_F(LightsSnapshotsTest, TheCustomTabScreensPickAndPaintTheirKeys) {
    const std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    AppStore& all = builtStore(screens, "main-teclado-cores-tudo");
    EXPECT_EQ(all.lightsSection.value(), LightsSection::custom);
    // Compared with the selection of the whole layout rather than with a number, so a key added to
    // the layout needs no change here.
    EXPECT_EQ(all.lightSelection.value(), LightKeySelection::all(KeyboardLayout::r38()));

    AppStore& several = builtStore(screens, "main-luzes-selecao-varias");
    EXPECT_EQ(several.lightsSection.value(), LightsSection::custom);
    // lightKeys turns the selected identifiers into lights of the given layout. The result is a
    // vector, so the order f1, f2, f3, q, w is checked along with the keys.
    EXPECT_EQ(several.lightSelection.value().lightKeys(KeyboardLayout::r38()),
              (std::vector<LightKey>{LightKey::f1, LightKey::f2, LightKey::f3, LightKey::q, LightKey::w}));

    AppStore& letter = builtStore(screens, "main-luzes-selecao-letra");
    EXPECT_EQ(letter.lightSelection.value().lightKeys(KeyboardLayout::r38()),
              std::vector<LightKey>{LightKey::m});
    // Reads the colour as the screen would show it for the global profile, not only the selection.
    // at throws if M has no colour, which fails the test as well.
    EXPECT_EQ(shownLightColors(letter.configuration.value(), letter.configuration.value().globalProfile().id)
                  .at(LightKey::m),
              KeyColor::spotifyGreen);
    // The last view is still the letter screen here. This has to stay above the next build, which
    // would put another screen's services at the end of the list.
    EXPECT_EQ(servicesOf(views.back()).savedConfigurations.size(), 1u);

    AppStore& away = builtStore(screens, "main-teclado-cores-desconectado");
    EXPECT_EQ(away.lightsSection.value(), LightsSection::custom);
    EXPECT_EQ(away.lights().snapshot().value(), KeyboardLightsState::unavailable());
}

TEST_F(LightsSnapshotsTest, TheSavedStylesScreenAddsTwoStylesAndPaintsTheSunset) {
    const std::vector<SnapshotScreen> screens = LightThemeSnapshots::screens();
    // The expected colours come from the catalogue by place, 1 and 4, so the order of the themes
    // matters to this test.
    const auto& themes = LightTheme::catalog();
    AppStore& plain = builtStore(screens, "main-luzes-meu-estilo");
    EXPECT_EQ(plain.lightsSection.value(), LightsSection::custom);
    // The plain screen saves nothing while it is built, which makes the single save of the other
    // screen below its own.
    EXPECT_TRUE(servicesOf(views.back()).savedConfigurations.empty());

    AppStore& styled = builtStore(screens, "main-luzes-meu-estilo-minimo");
    const std::vector<LightStyle>& saved = styled.configuration.value().lightStyles;
    // An ASSERT, since the entries are read by index next and a shorter list must end the test
    // here.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].name, "Noite roxa");
    EXPECT_EQ(saved[0].colors, themes[1].colors());
    EXPECT_EQ(saved[1].name, "Foco");
    EXPECT_EQ(saved[1].colors, themes[4].colors());
    EXPECT_NE(saved[0].id, saved[1].id);
    // The active theme is worked out from the colours on the keys, so it has to be the first
    // style's theme, not that of "Foco", which was only kept in the list.
    EXPECT_EQ(styled.keyLights().activeLightThemeID(), themes[1].id());
    // Two styles and the painted colours reach the services as a single saved configuration.
    EXPECT_EQ(servicesOf(views.back()).savedConfigurations.size(), 1u);
    // Copied before the next build, to be compared with the style of a second store. A list of
    // screens made afresh must give the same style another identifier.
    const Uuid firstRead = saved[0].id;
    EXPECT_NE(builtStore(LightThemeSnapshots::screens(), "main-luzes-meu-estilo-minimo")
                  .configuration.value()
                  .lightStyles[0]
                  .id,
              firstRead);
}

TEST_F(LightsSnapshotsTest, TheImportSheetScreenShowsAFileWhoseButtonsChangeNothing) {
    const std::vector<SnapshotScreen> screens = LightThemeSnapshots::screens();
    // The sheet is the last screen of the list and is built directly with the context, because it
    // has no store to return: its model is null.
    SnapshotView sheet = screens.back().build(context);
    EXPECT_EQ(sheet.model, nullptr);
    // The screen hands over a plain widget; the cast confirms it is the sheet itself and gives
    // access to its labels and buttons.
    auto* shown = dynamic_cast<LightStyleImportSheet*>(sheet.widget.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->nameLabel()->text().size(), 17);
    EXPECT_EQ(shown->authorLabel()->text(), QStringLiteral("de Zoé"));
    // Both buttons are pressed with no model behind the sheet, so their handlers have to manage
    // without one.
    shown->addButton()->click();
    shown->cancelButton()->click();
}

TEST_F(LightsSnapshotsTest, TheAppliedThemeCoversEveryKeyWithNoWritePending) {
    const std::vector<SnapshotScreen> screens = LightThemeSnapshots::screens();
    AppStore& store = builtStore(screens, "main-luzes-temas-ativo");
    // Key colours are written after a delay. The screen must be handed over with that write
    // already done, so nothing is scheduled and one save is recorded.
    EXPECT_FALSE(store.runtime().keyColorWrites().isScheduled().value());
    EXPECT_EQ(servicesOf(views.back()).savedConfigurations.size(), 1u);
    const LightTheme& neon = LightTheme::catalog()[3];
    // Pins place 3 of the catalogue to its identifier first; if the themes are reordered, this
    // line fails and tells why, before the check of the store.
    EXPECT_EQ(neon.id(), "neon");
    EXPECT_EQ(store.keyLights().activeLightThemeID(), std::optional<std::string>("neon"));
}

// Three effects appear at three moments each, and each name ends with its moment, such as
// "1800ms". The moment is part of the name, so changing one renames the screen.
TEST_F(LightsSnapshotsTest, TheMotionScreensNameTheirMomentsInMilliseconds) {
    const std::vector<SnapshotScreen> screens = SimulationMotionSnapshots::screens();
    EXPECT_EQ(testing::screenNames(screens), (std::vector<std::string>{
                                                 "main-luzes-movimento-sombra-que-some-500ms",
                                                 "main-luzes-movimento-sombra-que-some-1000ms",
                                                 "main-luzes-movimento-sombra-que-some-1500ms",
                                                 "main-luzes-movimento-varredura-0ms",
                                                 "main-luzes-movimento-varredura-1800ms",
                                                 "main-luzes-movimento-varredura-3600ms",
                                                 "main-luzes-movimento-tempestade-30ms",
                                                 "main-luzes-movimento-tempestade-120ms",
                                                 "main-luzes-movimento-tempestade-800ms",
                                             }));
    for (const SnapshotScreen& screen : screens) {
        EXPECT_EQ(screen.size, QSize(1120, 860));
        // The first value reads the observed draft and the second opens the optional. A screen
        // without a draft throws there and fails the test.
        const LightsSettings settings = builtStore(screens, screen.name).lights().draft().value().value();
        // All nine screens share one brightness and one speed, so that their pictures differ by
        // effect and moment and not by settings.
        EXPECT_EQ(settings.values.brightness(), 9) << screen.name;
        EXPECT_EQ(settings.values.speed(), 2) << screen.name;
    }
}

// The effect's card shows its last row whole at the sizes the window really takes: on a
// 1366 x 768 screen with a panel (1120 x 709 inside the frame) and at its least size, with the
// per-key note and the "no speed" line that make the card its tallest, in every language. The
// keyboard gives way, and below that the window scrolls: the panel never cuts the colours.
TEST_F(LightsSnapshotsTest, TheEffectCardShowsItsColoursWholeInALowWindow) {
    const std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    for (const AppLanguage language : {AppLanguage::portuguese, AppLanguage::english, AppLanguage::spanish}) {
        // The scope has to be in force while the screen is built, because its texts are made then;
        // it ends with each turn of the language loop.
        const L10n::LanguageScope scope(language, {});
        for (const char* name : {"main-luzes-por-tecla", "main-luzes-sem-velocidade"}) {
            // With three languages, two screens and two sizes the body runs twelve times, and the
            // trace below names the run that failed.
            for (const QSize size : {QSize(1120, 709), QSize(1040, 700)}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(size.height()) + " " +
                             std::string(rawValue(language)));
                QWidget& window = *built(screens, name).widget;
                window.resize(size);
                window.show();
                // The new size reaches the children through the loop and through posted layout
                // events. Both are run before measuring; otherwise the swatches could still have
                // their old places.
                mainLoop.runUntilIdle();
                QCoreApplication::sendPostedEvents();
                auto* panel = testing::inside<LightsPanel>(window);
                auto* card = testing::inside<LightsControlsCard>(window);
                ASSERT_TRUE(panel != nullptr && card != nullptr);
                const QList<LightColorSwatch*> swatches = card->findChildren<LightColorSwatch*>();
                // Without a swatch the loop below would pass with nothing checked.
                ASSERT_FALSE(swatches.empty());
                // What the card and the panel around it clip away of a swatch is cut.
                for (const LightColorSwatch* swatch : swatches) {
                    // visibleRegion is what the ancestors leave of the swatch, so a swatch cut at
                    // the bottom gives a lower rectangle than its own. The region is empty for a
                    // hidden widget, which is why the window is really shown.
                    EXPECT_EQ(swatch->visibleRegion().boundingRect(), swatch->rect())
                        << "the swatch ends at " << swatch->mapTo(card, QPoint(0, swatch->height())).y()
                        << " of a card " << card->geometry().height() << " high";
                }
                window.hide();
            }
        }
    }
}

TEST_F(LightsSnapshotsTest, EveryLightingScreenRendersAndThreeMatchTheirGoldenRenders) {
    std::vector<SnapshotScreen> screens = LightsSnapshots::screens();
    // Appends the other two lists, which gives 30 + 6 + 9 = 45 screens to render.
    std::ranges::move(LightThemeSnapshots::screens(), std::back_inserter(screens));
    std::ranges::move(SimulationMotionSnapshots::screens(), std::back_inserter(screens));
    SnapshotRenderer renderer;
    // The look is taken by its place in the list, while the golden names below begin with "dark-":
    // the two have to keep agreeing.
    const SnapshotLook& dark = SnapshotLook::all()[2];
    for (const SnapshotScreen& screen : screens) {
        const QImage image = renderer.render(screen, dark);
        // The image is measured in pixels, so the screen's size is multiplied by the renderer's
        // scale. For most screens this size is the whole check.
        EXPECT_EQ(image.size(), screen.size * SnapshotRenderer::scale) << screen.name;
        if (screen.name == "main-luzes-movimento-varredura-1800ms" || screen.name == "main-luzes-temas" ||
            screen.name == "main-luzes-meu-estilo-minimo") {
            EXPECT_TRUE(matchesGolden(image, "dark-" + screen.name));
        }
    }
}

} // namespace
} // namespace kestrune
