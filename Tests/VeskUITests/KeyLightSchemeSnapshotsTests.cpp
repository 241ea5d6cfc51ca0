/*
 * Checks the catalogues of sample screens for key colours, for colours that follow the app and for
 * light schemes. Names, sizes and order are compared first; then screens are built by name and
 * their stores are read, to show that each holds the state its name promises. Rendering comes
 * last: all follow and scheme screens in one look, and two of them against golden images. The
 * fixture's base builds the screens and owns the main loop, so time moves on when a test advances
 * it.
 */
#include "GoldenImages.hpp"
#include "SnapshotTestContext.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/KeySchemes/Views/ScheduleRuleRow.hpp"
#include "VeskUI/Snapshots/KeyColorFollowSnapshots.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/KeyLightSchemeSnapshots.hpp"
#include "VeskUI/Snapshots/LightsSnapshots.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QWidget>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::matchesGolden;

class KeyColorScreensTest : public testing::SnapshotScreensTest {
protected:
    // Finds the profile by the sample app's bundle ID and dereferences it unchecked, so use it on
    // stores whose configuration holds that profile.
    static const Profile& figmaOf(const AppStore& store) {
        return *store.configuration.value().profile(SampleApps::inkscape().bundleID);
    }
};

TEST_F(KeyColorScreensTest, TheCataloguesListTheirScreensInOrder) {
    const QSize window(1120, 860), minimum(1040, 800), follow(1120, 1000);
    using Listed = std::vector<std::pair<std::string, QSize>>;
    // The whole list is compared in order, so adding, renaming, resizing or moving a scheme screen
    // needs the same change here.
    EXPECT_EQ(testing::screenNamesAndSizes(KeyLightSchemeSnapshots::screens()),
              (Listed{{"main-esquemas-janela", minimum},
                      {"main-esquemas-lista", window},
                      {"main-esquemas-faixas-app", window},
                      {"main-esquemas-desligado", window},
                      {"main-esquemas-vazio", window},
                      {"main-esquemas-forcado", window},
                      {"main-esquemas-gravando", window},
                      {"main-esquemas-aplicado", window},
                      {"main-esquemas-digitando", window},
                      {"main-esquemas-limitado", window},
                      {"main-esquemas-adormecido", window},
                      {"main-esquemas-parado", window},
                      {"main-esquemas-erro", window},
                      {"main-esquemas-editor", QSize(520, 560)},
                      {"main-esquemas-editor-novo", QSize(520, 560)},
                      {"main-esquemas-faixa-invalida", QSize(640, 150)},
                      {"main-esquemas-sobreposicao", window},
                      {"main-luzes-por-que", QSize(360, 460)},
                      {"secundaria-menu-esquemas", QSize(320, 500)}}));
    const Listed followScreens = testing::screenNamesAndSizes(KeyColorFollowSnapshots::screens());
    ASSERT_EQ(followScreens.size(), 13u);
    // Indexes 0 to 9 share the tall window. Index 10 is the window at its minimum size, and the
    // menu's limited screen closes the list at 12.
    for (std::size_t index = 0; index < 10; ++index) {
        EXPECT_EQ(followScreens[index].second, follow) << followScreens[index].first;
    }
    EXPECT_EQ(followScreens[0].first, "main-cores-por-app-desligado");
    EXPECT_EQ(followScreens[10],
              (std::pair<std::string, QSize>{"main-cores-por-app-tamanho-minimo", minimum}));
    EXPECT_EQ(followScreens[12].first, "secundaria-menu-cores-por-app-limitado");
    EXPECT_EQ(KeyColorSnapshots::screens().size() + LightsWriteSnapshots::screens().size(), 14u);

    std::vector<std::string> order;
    for (const SnapshotScreen& screen : SnapshotCatalog::screens()) {
        order.push_back(screen.name);
    }
    // Key colours, then per-app colours, then schemes.
    const auto place = [&order](std::string_view name) {
        // The index in the full catalogue, or the list's length for a name that is not in it.
        return std::ranges::find(order, name) - order.begin();
    };
    // Comparing a screen of one group with the first of the next is enough to show which group
    // goes before the other.
    EXPECT_LT(place("main-cores-aplicar-tamanho-minimo"), place("main-cores-por-app-desligado"));
    EXPECT_LT(place("secundaria-menu-cores-por-app-limitado"), place("main-esquemas-janela"));
}

TEST_F(KeyColorScreensTest, TheSchemeScreensHoldTheirBandsAndTheRuleInForceAtTheFixedMoment) {
    const std::vector<SnapshotScreen> screens = KeyLightSchemeSnapshots::screens();
    AppStore& standard = builtStore(screens, "main-esquemas-lista");
    const Configuration& configuration = standard.configuration.value();
    ASSERT_EQ(configuration.keyLightSchemes.size(), 4u);
    const auto& bands = configuration.globalProfile().scheduleRules;
    ASSERT_EQ(bands.size(), 3u);
    // The bands are kept in stored order and not by the clock: 9:00, 22:00 and then 10:00.
    EXPECT_EQ(bands[0].start, *ClockTime::fromHourMinute(9, 0));
    EXPECT_EQ(bands[1].start, *ClockTime::fromHourMinute(22, 0));
    EXPECT_EQ(bands[2].start, *ClockTime::fromHourMinute(10, 0));
    EXPECT_EQ(figmaOf(standard).scheduleRules.size(), 1u);
    EXPECT_EQ(standard.frontmostApp.value()->bundleID, SampleApps::inkscape().bundleID);
    EXPECT_EQ(standard.runtime().keyFollower().state().value(), KeyColorFollowState::applied("Trabalho"));
    // Both helpers read the active layer of the store's own explanation, so the checks cover how
    // layers are ranked and not just what was configured.
    const auto ruling = [](AppStore& store) { return store.keyLights().keyLightExplanation().active.kind; };
    const auto rulingScheme = [](AppStore& store) {
        return store.keyLights().keyLightExplanation().active.schemeID;
    };
    EXPECT_EQ(ruling(standard), KeyLightLayerKind::selectedSchedule);
    EXPECT_EQ(rulingScheme(standard), configuration.keyLightSchemes.front().id);

    // The same kind of store with a manual choice on top: the manual layer rules instead of the
    // schedule, with the last scheme instead of the first, until the evening boundary.
    AppStore& forced = builtStore(screens, "main-esquemas-forcado");
    ASSERT_TRUE(forced.manualKeyLightOverride.value());
    EXPECT_EQ(forced.manualKeyLightOverride.value()->expiresAt, SnapshotTime::eveningBoundary());
    EXPECT_EQ(ruling(forced), KeyLightLayerKind::manual);
    EXPECT_EQ(rulingScheme(forced), forced.configuration.value().keyLightSchemes.back().id);

    EXPECT_EQ(ruling(builtStore(screens, "main-esquemas-desligado")), KeyLightLayerKind::profileDefault);
    AppStore& empty = builtStore(screens, "main-esquemas-vazio");
    EXPECT_TRUE(empty.configuration.value().keyLightSchemes.empty());
    // Without schemes the profile's ten key colours are still there, which is why its default
    // layer rules.
    EXPECT_EQ(empty.configuration.value().globalProfile().keyColors.size(), 10u);
    EXPECT_EQ(ruling(empty), KeyLightLayerKind::profileDefault);

    AppStore& design = builtStore(screens, "main-esquemas-faixas-app");
    EXPECT_EQ(design.selectedProfileID.value(), figmaOf(design).id);

    AppStore& added = builtStore(screens, "main-esquemas-editor-novo");
    // The four schemes of the standard store and the new one, which goes last.
    EXPECT_EQ(added.configuration.value().keyLightSchemes.size(), 5u);
    EXPECT_EQ(added.configuration.value().keyLightSchemes.back().name, "Novo esquema");
    // Exactly one save shows that the scheme was added once through the store. views.back() stands
    // for the screen built just above, so no other may be built in between.
    EXPECT_EQ(testing::servicesOf(views.back()).savedConfigurations.size(), 1u);

    AppStore& overlap = builtStore(screens, "main-esquemas-sobreposicao");
    const auto& crossed = overlap.configuration.value().globalProfile().scheduleRules;
    // Three bands as in the standard store and a fourth from 12:00. The last byte of its id is
    // checked too, so the id has to be the same on every run.
    ASSERT_EQ(crossed.size(), 4u);
    EXPECT_EQ(crossed.back().start, *ClockTime::fromHourMinute(12, 0));
    EXPECT_EQ(crossed.back().id.bytes().back(), 8);

    // The warning belongs to the row's widget and not to the store, so this screen is checked
    // through the view.
    const auto* row = built(screens, "main-esquemas-faixa-invalida").widget->findChild<ScheduleRuleRow*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->warningText(), "Início e fim iguais: escolha horas diferentes.");
}

TEST_F(KeyColorScreensTest, ThePerAppScreensPaintTheDesignAppsOwnColours) {
    const std::vector<SnapshotScreen> screens = KeyColorFollowSnapshots::screens();
    // Counted over all the screens: a total of one each, with the two checks by name below, shows
    // that no other screen has following turned off or the other keys dark.
    int off = 0;
    int otherKeysOff = 0;
    for (const SnapshotScreen& screen : screens) {
        AppStore& store = builtStore(screens, screen.name);
        const Configuration& configuration = store.configuration.value();
        EXPECT_EQ(figmaOf(store).keyColors.at(KeyControl::f5), *KeyColor::fromHex("#E53935")) << screen.name;
        EXPECT_EQ(figmaOf(store).keyColors.at(KeyControl::f6), *KeyColor::fromHex("#1E88E5"));
        // The app's F5 is red where the profile for all apps has another colour, so the two can be
        // told apart on these screens.
        EXPECT_EQ(configuration.globalProfile().keyColors.at(KeyControl::f5), KeyColor::spotifyGreen);
        EXPECT_EQ(store.frontmostApp.value()->bundleID, SampleApps::inkscape().bundleID);
        EXPECT_EQ(store.lightsSection.value(), LightsSection::custom);
        off += configuration.keyColorsFollowApp ? 0 : 1;
        otherKeysOff += configuration.otherKeysLight == OtherKeysLight::off ? 1 : 0;
        if (screen.name == "main-cores-por-app-desligado") {
            EXPECT_FALSE(configuration.keyColorsFollowApp);
        }
        if (screen.name == "main-cores-por-app-apagar") {
            EXPECT_EQ(configuration.otherKeysLight, OtherKeysLight::off);
        }
    }
    EXPECT_EQ(off, 1);
    EXPECT_EQ(otherKeysOff, 1);
}

// Each screen shows the follower in the state it is named after, however long the window stays up.
TEST_F(KeyColorScreensTest, ThePerAppScreensHoldTheFollowerInTheStateTheyName) {
    using Kind = KeyColorFollowStateKind;
    // Lists all thirteen follow screens by name. Several share a state, such as the minimum-size
    // window and the limited menu.
    const std::pair<std::string_view, Kind> expected[] = {
        {"main-cores-por-app-desligado", Kind::off},
        {"main-cores-por-app-seguindo", Kind::following},
        {"main-cores-por-app-gravando", Kind::applying},
        {"main-cores-por-app-aplicado", Kind::applied},
        {"main-cores-por-app-digitando", Kind::deferredByTyping},
        {"main-cores-por-app-limitado", Kind::limited},
        {"main-cores-por-app-adormecido", Kind::asleep},
        {"main-cores-por-app-parado", Kind::notReady},
        {"main-cores-por-app-erro", Kind::failed},
        {"main-cores-por-app-apagar", Kind::applied},
        {"main-cores-por-app-tamanho-minimo", Kind::limited},
        {"secundaria-menu-cores-por-app", Kind::applied},
        {"secundaria-menu-cores-por-app-limitado", Kind::limited},
    };
    const std::vector<SnapshotScreen> screens = KeyColorFollowSnapshots::screens();
    for (const auto& [name, kind] : expected) {
        AppStore& store = builtStore(screens, name);
        // Half a minute on the test's loop, without real waiting: a timer that would move the
        // follower to another state within that time has fired by now.
        mainLoop.advance(std::chrono::seconds(30));
        EXPECT_EQ(store.runtime().keyFollower().state().value().kind(), kind) << name;
    }
}

TEST_F(KeyColorScreensTest, TheKeyColourScreensHoldTheirWriteStateAndTheirProfile) {
    const std::vector<SnapshotScreen> writing = LightsWriteSnapshots::screens();
    using Kind = KeyLightsStateKind;
    const std::pair<std::string_view, Kind> expected[] = {
        {"main-cores-aplicar-pendente", Kind::pending}, {"main-cores-aplicar-aplicado", Kind::applied},
        {"main-cores-aplicar-erro", Kind::failed},      {"main-cores-aplicar-vazio", Kind::nothingToApply},
        {"main-cores-aplicar-apagar", Kind::pending},   {"main-cores-aplicar-tamanho-minimo", Kind::pending},
    };
    for (const auto& [name, kind] : expected) {
        AppStore& store = builtStore(writing, name);
        // The writer is asked about one plan, the one shown for the selected profile, so the same
        // writer may answer differently for another profile.
        const KeyLightsState state = store.runtime().keyLightWriter().state(
            KeyLightPlan::shown(store.configuration.value(), store.selectedProfileID.value()));
        EXPECT_EQ(state.kind(), kind) << name;
        // The message exists in the failed state alone, so the state is read as Failed after its
        // kind is known.
        if (kind == Kind::failed) {
            EXPECT_EQ(state.as<KeyLightsState::Failed>()->message,
                      "O teclado não respondeu à gravação. Tente de novo em alguns segundos.");
        }
    }

    const std::vector<SnapshotScreen> painting = KeyColorSnapshots::screens();
    AppStore& design = builtStore(painting, "main-cores-perfil-app");
    EXPECT_EQ(design.selectedProfileID.value(), figmaOf(design).id);
    EXPECT_EQ(figmaOf(design).keyColors.at(KeyControl::f5), *KeyColor::fromHex("#E53935"));
    // The edited profile and the app in front differ here: the picker works on the design app's
    // profile while Dolphin is in front.
    AppStore& picker = builtStore(painting, "main-cores-seletor-app");
    EXPECT_EQ(picker.selectedProfileID.value(), figmaOf(picker).id);
    EXPECT_EQ(picker.frontmostApp.value()->bundleID, SampleApps::dolphin().bundleID);
}

// Shared by the short and the long run, so both cover the same 32 screens: 13 for following the
// app, then 19 for schemes.
std::vector<SnapshotScreen> perAppAndSchemeScreens() {
    std::vector<SnapshotScreen> screens = KeyColorFollowSnapshots::screens();
    std::ranges::move(KeyLightSchemeSnapshots::screens(), std::back_inserter(screens));
    return screens;
}

TEST_F(KeyColorScreensTest, EveryScreenRendersInOneLook) {
    testing::expectEveryScreenRenders(perAppAndSchemeScreens(), "dark");
}

// The long run: --gtest_also_run_disabled_tests.
TEST_F(KeyColorScreensTest, DISABLED_EveryScreenRendersInEveryLook) {
    // The four looks multiply the work of the run above, 32 screens to 128 renders, which is why
    // the DISABLED_ prefix keeps it out of a normal run.
    testing::expectEveryScreenRenders(perAppAndSchemeScreens(), "system-light,light,dark,neon");
}

TEST_F(KeyColorScreensTest, OneSchemeWindowAndTheExplanationMatchTheirGoldenRenders) {
    const std::vector<SnapshotScreen> screens = KeyLightSchemeSnapshots::screens();
    SnapshotRenderer renderer;
    // Taken by position: the third look has to be the dark one, since the golden names below begin
    // with "dark-" whatever look is rendered.
    const SnapshotLook& dark = SnapshotLook::all()[2];
    for (const std::string_view name : {"main-esquemas-lista", "main-luzes-por-que"}) {
        const auto screen = std::ranges::find(screens, name, &SnapshotScreen::name);
        // Stops the test before an iterator past the end is dereferenced, should a screen be
        // renamed. The golden of the first is then dark-main-esquemas-lista.
        ASSERT_NE(screen, screens.end());
        EXPECT_TRUE(matchesGolden(renderer.render(*screen, dark), "dark-" + std::string(name)));
    }
}

} // namespace
} // namespace kestrune
