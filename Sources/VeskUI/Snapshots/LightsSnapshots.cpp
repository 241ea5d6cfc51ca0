/*
 * Turns small scene descriptions into main-window screens of the keyboard lights. One builder does
 * the work for nearly all of them: it prepares services that report the scene's lighting, makes a
 * store over them, loads the lights, applies section and tweak, sets area and view, then makes the
 * window and freezes its simulated effects. The groups below differ in the values they put in a
 * scene: effects and selections, themes and styles, the states of a colour write, and moments of a
 * motion. The import sheet alone is made without a store.
 */
#include "VeskUI/Snapshots/LightsSnapshots.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"
#include "VeskUI/Lights/Views/SimulationClockBinding.hpp"
#include "VeskUI/Snapshots/KeyColorSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Snapshots/SecondaryFixtures.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kestrune {

namespace {

constexpr QSize lightsWindowSize{1120, 860};
constexpr QSize lightsMinimumWindowSize{1040, 800};
constexpr QSize lightStyleImportSize{LightStyleImportSheet::sheetWidth, 300};
// The moment at which the lights screens freeze every effect.
constexpr double lightsScreenMoment = 1.6;

using LightsTweak = std::function<void(AppStore&, PreviewServices&)>;

// The defaults describe the connected keyboard on its effects tab, so a scene names only what
// differs. Call sites use designated initializers, which must follow the order of these fields.
struct LightsScene {
    Configuration (*configuration)(UuidGenerator&) = sampleConfiguration;
    // None: the keyboard never answers.
    std::optional<KeyboardLightsState> lights = sampleKeyboardLightsState();
    // None keeps the store's own.
    std::optional<LightsSection> section = LightsSection::effects;
    // Runs after the lights are loaded and the section is set, but before the area, the view and
    // the window. It may change the section, whereas the scene's own area and view have the last
    // word.
    LightsTweak tweak = {};
    MainArea area = MainArea::keyboard;
    KeyboardView keyboardView = KeyboardView::lights;
    // None lets the simulated lights run on the store's clock.
    std::optional<double> moment = lightsScreenMoment;
};

// The main window over a store of its own, whose services report the scene's lighting as read.
SnapshotScreen::Builder lightsWindow(LightsScene scene) {
    // The builder owns the scene and only reads it, so it can be called again and build an
    // independent store each time.
    return [scene = std::move(scene)](SnapshotContext& context) -> SnapshotView {
        auto services = std::make_shared<PreviewServices>(context.mainLoop);
        if (scene.lights) {
            // A failure is told in the drawn language, as the lighting tells it.
            const std::string* failure = scene.lights->status.failureMessage();
            // The failure text is taken from the scene's own status, and a copy of the lighting
            // with the translated sentence goes to the services. Lighting without a failure is
            // passed on unchanged.
            services->lights = failure ? scene.lights->withStatus(LightsStatus::failed(
                                             SecondaryFixtures::lightingSentence(*failure)))
                                       : *scene.lights;
        } else {
            // With reads left hanging, the load below gets no answer and the screen stays in its
            // loading state.
            services->lightsReadsHang = true;
        }
        // The services are prepared before the store that uses them, since loading the lights
        // reads from them. The store shares ownership, so they live on after this builder returns.
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            scene.configuration(context.ids), context.mainLoop, context.ids, allGoodAppStatus(), services));
        AppStore& store = *preview->store;
        store.lights().load();
        if (scene.section) {
            store.lightsSection.set(*scene.section);
        }
        if (scene.tweak) {
            scene.tweak(store, *services);
        }
        // Set after the tweak, so a tweak that changes the area or the view is overruled here.
        store.mainArea.set(scene.area);
        store.keyboardView.set(scene.keyboardView);
        auto window = std::make_unique<MainWindowView>(
            store, context.theme, [](std::string, auto answer) { answer(true); }, MainWindowAreas::shipped());
        // The clock is frozen inside a finished window, so this has to follow its construction. A
        // fixed moment gives the same picture on every run.
        if (scene.moment) {
            SimulationClockBinding::freezeInside(*window, *scene.moment);
        }
        return {preview, std::move(window)};
    };
}

SnapshotScreen lightsScene(std::string name, LightsScene scene, QSize size = lightsWindowSize) {
    return {std::move(name), size, lightsWindow(std::move(scene))};
}

// The arguments are effect, brightness, speed and colour, in that order: (3, 8, 3, 0) is effect 3
// at brightness 8, speed 3 and colour 0. The rest of the lighting is that of the sample keyboard.
KeyboardLightsState lightsSampleRunning(int effectID, int brightness, int speed, int colorID) {
    return sampleKeyboardLightsState().applying(
        LightsSettings{effectID, LightEffectSettings(brightness, speed, colorID)});
}

// Marks the effect as hovered directly in the store, since no pointer moves over the window while
// it is drawn. The identifier is captured by value, as the step runs later.
LightsTweak lightsHovering(int effectID) {
    return [effectID](AppStore& store, PreviewServices&) { store.lights().setHovered(effectID, true); };
}

// The sample configuration with the graphite look, unlit and without glow, drawn in the colours
// of the keyboard's own lights.
Configuration lightsFollowingConfiguration(UuidGenerator& ids) {
    Configuration configuration = sampleConfiguration(ids);
    // The reset comes first: assigning fresh settings after the flag would clear it again.
    configuration.appearance = AppearanceSettings{};
    configuration.appearance.keyboardFollowsLights = true;
    return configuration;
}

// Shows the functions view, not the lights view, and leaves the store's section alone, since these
// screens are about the drawn keyboard following the lights.
LightsScene lightsFollowingScene(MainArea area, LightsTweak tweak = {}) {
    return {.configuration = lightsFollowingConfiguration,
            .section = std::nullopt,
            .tweak = std::move(tweak),
            .area = area,
            .keyboardView = KeyboardView::functions};
}

// One effect with the moments at which it is pictured; each moment becomes a screen. The name ends
// up in the screen's name, so it must be unique among the motions.
struct SimulationMotion {
    std::string_view name;
    int effectID;
    int colorID;
    std::vector<double> moments; // seconds
};

const std::vector<SimulationMotion>& simulationMotions() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SimulationMotion> motions{
        {"sombra-que-some", 9, 5, {0.5, 1.0, 1.5}},
        {"varredura", 14, 0, {0.0, 1.8, 3.6}},
        {"tempestade", 18, 6, {0.03, 0.12, 0.8}},
    };
    return motions;
}

SnapshotScreen lightsMotionScreen(const SimulationMotion& motion, double moment) {
    // Rounding matters because a product such as 0.12 * 1000 may fall just under the whole number,
    // and cutting it off would then name the screen one millisecond short. A moment of 1.8 gives
    // 1800.
    const long long milliseconds = std::llround(moment * 1000);
    // The sweep at 1.8 seconds is named "main-luzes-movimento-varredura-1800ms". The colour is
    // held between 0 and 7; the listed 5, 0 and 6 pass through unchanged.
    return lightsScene(
        "main-luzes-movimento-" + std::string(motion.name) + "-" + std::to_string(milliseconds) + "ms",
        {.lights = lightsSampleRunning(motion.effectID, 9, 2, std::clamp(motion.colorID, 0, 7)),
         .moment = moment});
}

} // namespace

// Picks lights through the same call for both groups: first the configurable keys, found by
// control, then the passive ones, found by the legend printed on them. It changes the store's
// state, so it belongs in a tweak, before the window is made.
void LightsSnapshots::select(std::span<const KeyControl> controls, std::span<const std::string> legends,
                             AppStore& store) {
    const KeyboardLayout& layout = KeyboardLayout::r38();
    for (const KeyControl control : controls) {
        const auto key = std::ranges::find(layout.configurableKeys(), control, &ConfigurableKey::control);
        // A control that the layout does not have is passed over, so a wrong entry shows up as a
        // smaller selection and not as an error.
        if (key != layout.configurableKeys().end()) {
            store.keyLights().clickLightKey(key->placement.id, true);
        }
    }
    for (const std::string& legend : legends) {
        // The comparison is exact, so "M" is found and "m" would not be. If two passive keys
        // carried the same legend, the first in the layout's order would be taken.
        const auto key = std::ranges::find_if(layout.passiveKeys(), [&legend](const KeyPlacement& placement) {
            return placement.spec.legend == legend;
        });
        if (key != layout.passiveKeys().end()) {
            store.keyLights().clickLightKey(key->id, true);
        }
    }
}

std::vector<SnapshotScreen> LightsSnapshots::screens() {
    // A scene on the custom tab with coloured keys and no selection of its own; the optional tweak
    // can add one.
    const auto colouredCustom = [](LightsTweak tweak = {}) {
        return LightsScene{.configuration = KeyColorSnapshots::colouredConfiguration,
                           .section = LightsSection::custom,
                           .tweak = std::move(tweak)};
    };
    // A coloured scene whose tweak selects keys first and then runs the further step, which can
    // rely on that selection. The section starts as the default one before the tweak, so whatever
    // section the clicks open is the one shown.
    const auto colouredSelecting = [](std::vector<KeyControl> controls, std::vector<std::string> legends,
                                      LightsTweak then = {}) {
        return LightsScene{.configuration = KeyColorSnapshots::colouredConfiguration,
                           .tweak = [controls = std::move(controls), legends = std::move(legends),
                                     then = std::move(then)](AppStore& store, PreviewServices& services) {
                               // The lists live inside the tweak itself, so the spans passed here
                               // stay valid for the whole call.
                               LightsSnapshots::select(controls, legends, store);
                               if (then) {
                                   then(store, services);
                               }
                           }};
    };
    return {
        lightsScene("main-luzes-conectado", {}),
        lightsScene("main-teclado-cores", colouredCustom()),
        lightsScene("main-teclado-cores-minimo", colouredCustom(), lightsMinimumWindowSize),
        lightsScene("main-teclado-cores-tudo", colouredCustom([](AppStore& store, PreviewServices&) {
                        // The flag is cleared before every light of the layout is selected, so the
                        // screen shows the full selection without the state of an empty per-key
                        // choice.
                        store.keyLights().perKeyChoiceWasEmpty.set(false);
                        store.lightSelection.set(LightKeySelection::all(KeyboardLayout::r38()));
                    })),
        lightsScene("main-teclado-cores-desconectado",
                    {.lights = KeyboardLightsState::unavailable(), .section = LightsSection::custom}),
        lightsScene("main-teclado-efeitos", {}),
        lightsScene("main-luzes-sem-velocidade", {.lights = lightsSampleRunning(1, 9, 0, 6)}),
        lightsScene("main-luzes-sem-cor", {.lights = lightsSampleRunning(3, 8, 3, 0)}),
        lightsScene("main-luzes-apagado", {.lights = lightsSampleRunning(0, 5, 2, 0)}),
        lightsScene("main-luzes-brilho-zero", {.lights = lightsSampleRunning(2, 0, 2, 2)}),
        lightsScene("main-luzes-por-tecla", {.configuration = KeyColorSnapshots::colouredConfiguration,
                                             .lights = lightsSampleRunning(21, 5, 2, 0)}),
        lightsScene("main-luzes-por-tecla-sem-cores",
                    {.tweak = [](AppStore& store,
                                 PreviewServices&) { store.keyLights().perKeyChoiceWasEmpty.set(true); }},
                    lightsMinimumWindowSize),
        lightsScene("main-luzes-desconhecido", {.lights = lightsSampleRunning(19, 5, 2, 0)}),
        lightsScene("main-luzes-desconectado", {.lights = KeyboardLightsState::unavailable()}),
        lightsScene("main-luzes-erro",
                    {.lights = KeyboardLightsState::unavailable().withStatus(
                         LightsStatus::failed(std::string(SecondaryFixtures::writeFailure)))}),
        lightsScene("main-luzes-carregando", {.lights = std::nullopt}),
        lightsScene("main-luzes-tamanho-minimo", {}, lightsMinimumWindowSize),
        lightsScene("main-luzes-selecao-f5", colouredSelecting({KeyControl::f5}, {})),
        lightsScene("main-luzes-selecao-varias",
                    colouredSelecting({KeyControl::f1, KeyControl::f2, KeyControl::f3}, {"Q", "W"})),
        lightsScene("main-luzes-selecao-letra",
                    colouredSelecting({}, {"M"},
                                      [](AppStore& store, PreviewServices&) {
                                          // Colours the M light in the all-apps profile after it
                                          // was selected, so the window opens with a colour
                                          // already on the selected letter.
                                          store.apply([](const Configuration& current) {
                                              return settingLightColor(current, KeyColor::spotifyGreen,
                                                                       LightKey::m,
                                                                       current.globalProfile().id);
                                          });
                                      })),
        lightsScene("main-luzes-simulacao-estrelas", {.lights = lightsSampleRunning(8, 9, 2, 7)}),
        lightsScene("main-luzes-simulacao-cobrinha", {.lights = lightsSampleRunning(10, 9, 2, 5)}),
        lightsScene("main-luzes-previa-arco-iris", {.tweak = lightsHovering(3)}),
        lightsScene("main-luzes-previa-varredura", {.tweak = lightsHovering(14)}),
        lightsScene("main-luzes-previa-por-tecla",
                    {.configuration = KeyColorSnapshots::colouredConfiguration, .tweak = lightsHovering(21)}),
        lightsScene("main-luzes-previa-tamanho-minimo", {.tweak = lightsHovering(17)},
                    lightsMinimumWindowSize),
        lightsScene("main-luzes-cores-sem-simulacao", colouredSelecting({KeyControl::f5}, {})),
        lightsScene("main-teclado-igual-ao-teclado", lightsFollowingScene(MainArea::keyboard)),
        lightsScene("main-teclado-igual-ao-teclado-minimo", lightsFollowingScene(MainArea::keyboard),
                    lightsMinimumWindowSize),
        lightsScene("main-ajustes-igual-ao-teclado",
                    lightsFollowingScene(MainArea::settings,
                                         [](AppStore& store, PreviewServices&) {
                                             // Chooses the page within settings; the scene's area,
                                             // set afterwards, brings the settings themselves to
                                             // the front.
                                             store.settingsPage.set(SettingsPage::appearance);
                                         })),
    };
}

// Screens of ready-made themes and of the user's own styles. Both helpers start from the coloured
// configuration and give no moment, so the simulated lights are not frozen but follow the store's
// clock.
std::vector<SnapshotScreen> LightThemeSnapshots::screens() {
    const auto themes = [](std::string name, QSize size, LightsTweak tweak) {
        return lightsScene(std::move(name),
                           {.configuration = KeyColorSnapshots::colouredConfiguration,
                            .section = LightsSection::themes,
                            .tweak = std::move(tweak),
                            .moment = std::nullopt},
                           size);
    };
    const auto custom = [](std::string name, QSize size, LightsTweak tweak) {
        return lightsScene(std::move(name),
                           {.configuration = KeyColorSnapshots::colouredConfiguration,
                            .section = LightsSection::custom,
                            .tweak = std::move(tweak),
                            .moment = std::nullopt},
                           size);
    };
    return {
        themes("main-luzes-temas", lightsWindowSize, {}),
        themes("main-luzes-temas-minimo", lightsMinimumWindowSize, {}),
        themes("main-luzes-temas-ativo", lightsWindowSize,
               [](AppStore& store, PreviewServices&) {
                   // Index 3 exists only in a catalogue of at least four themes. With a shorter
                   // one the screen shows no applied theme instead of reading past the end.
                   if (LightTheme::catalog().size() > 3) {
                       store.keyLights().applyLightTheme(LightTheme::catalog()[3]);
                   }
                   // Comes after applying, so that a colour write still waiting at that point is
                   // cancelled and does not change the screen later.
                   store.runtime().cancelKeyColorWrite();
               }),
        custom("main-luzes-meu-estilo", lightsWindowSize, {}),
        custom("main-luzes-meu-estilo-minimo", lightsMinimumWindowSize,
               [](AppStore& store, PreviewServices&) {
                   // Themes 1 and 4 are read by index, so this screen needs a catalogue of at
                   // least five.
                   const auto& themes = LightTheme::catalog();
                   // The style names are the fixture's, shown as they stand in every language.
                   const LightStyle night(store.keyLights().identifiers().next(), "Noite roxa",
                                          themes[1].colors());
                   const LightStyle focus(store.keyLights().identifiers().next(), "Foco", themes[4].colors());
                   // The calls nest from the inside out: the first style is added, then the
                   // second, then the theme is applied to the result. The theme is the one "Noite
                   // roxa" took its colours from, so that style and the keyboard show the same
                   // colours.
                   store.apply([&](const Configuration& current) {
                       return applyingLightTheme(addingLightStyle(addingLightStyle(current, night), focus),
                                                 themes[1], current.globalProfile().id);
                   });
               }),
        {"main-luzes-importar", lightStyleImportSize,
         [](SnapshotContext&) -> SnapshotView {
             // The document is built in memory from a catalogue theme, so no file is read. The
             // sheet's two callbacks do nothing, and with no store behind it the view returns no
             // model.
             const LightThemeDocument document("Pôr do sol da Zoé", "Zoé", LightTheme::catalog()[1].colors());
             return {nullptr, std::make_unique<LightStyleImportSheet>(document, [] {}, [] {})};
         }},
    };
}

// Shows the states of writing colours to the keyboard: waiting, applied, failed, nothing to write
// and turning lights off. Each scene selects F5 first and then moves the writer or its services
// into the wanted state.
std::vector<SnapshotScreen> LightsWriteSnapshots::screens() {
    const auto writing = [](std::string name, Configuration (*configuration)(UuidGenerator&),
                            LightsTweak steps, QSize size = lightsWindowSize) {
        return lightsScene(std::move(name),
                           {.configuration = configuration,
                            .section = std::nullopt,
                            .tweak =
                                [steps = std::move(steps)](AppStore& store, PreviewServices& services) {
                                    // F5's light picked as a click would, which opens the custom tab.
                                    LightsSnapshots::select(std::array{KeyControl::f5}, {}, store);
                                    // Several screens pass no steps, and calling an empty function
                                    // would throw.
                                    if (steps) {
                                        steps(store, services);
                                    }
                                }},
                           size);
    };
    return {
        writing("main-cores-aplicar-pendente", KeyColorSnapshots::colouredConfiguration, {}),
        writing("main-cores-aplicar-aplicado", KeyColorSnapshots::colouredConfiguration,
                [](AppStore& store, PreviewServices&) {
                    // Records the plan for the current configuration and profile as the last one
                    // applied, so what is shown and what was written agree. The plan is taken from
                    // the store as it stands, so a later change of colours would make them differ
                    // again.
                    store.runtime().keyLightWriter().setLastApplied(
                        KeyLightPlan::shown(store.configuration.value(), store.selectedProfileID.value()));
                    // A failure left from an earlier write would contradict the applied state, so
                    // it is cleared too.
                    store.runtime().keyLightWriter().clearFailure();
                }),
        writing("main-cores-aplicar-erro", KeyColorSnapshots::colouredConfiguration,
                [](AppStore& store, PreviewServices& services) {
                    // The outcome has to be in place before the write below, which is answered
                    // with it. The sentence is already in the drawn language.
                    services.keyLightOutcome = KeyLightApplyResult::Failed{
                        SecondaryFixtures::lightingSentence(SecondaryFixtures::writeFailure)};
                    store.keyLights().writePaintedColorsNow();
                }),
        writing("main-cores-aplicar-vazio", sampleConfiguration, {}),
        writing("main-cores-aplicar-apagar",
                [](UuidGenerator& ids) {
                    // Adds to the coloured configuration the choice that all other keys stay dark,
                    // which changes what there is to write without touching the coloured keys.
                    return settingOtherKeysLight(KeyColorSnapshots::colouredConfiguration(ids),
                                                 OtherKeysLight::off);
                },
                {}),
        writing("main-cores-aplicar-tamanho-minimo", KeyColorSnapshots::colouredConfiguration, {},
                lightsMinimumWindowSize),
    };
}

// Gives one screen for each moment of each motion, nine in all, with the moments of a motion next
// to one another. Two moments of one motion that round to the same millisecond would share a name.
std::vector<SnapshotScreen> SimulationMotionSnapshots::screens() {
    std::vector<SnapshotScreen> screens;
    for (const SimulationMotion& motion : simulationMotions()) {
        for (const double moment : motion.moments) {
            screens.push_back(lightsMotionScreen(motion, moment));
        }
    }
    return screens;
}

} // namespace kestrune
