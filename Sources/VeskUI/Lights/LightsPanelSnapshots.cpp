/*
 * Builds the named design screens that show the lights panel inside a whole main window. Each
 * screens() function describes its cases as PanelScene values, and panelWindow turns each into a
 * builder that does its work only when called. A builder makes its own services and store, starts
 * the lights read, sets the section, runs the scene's tweak, and then opens the lights view and
 * creates the window. The tweak therefore acts on the store before any view exists.
 */
#include "VeskUI/Lights/LightsPanelSnapshots.hpp"

#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/KeyColors/KeyColorSnapshots.hpp"
#include "VeskUI/Lights/SimulationClockBinding.hpp"
#include "VeskUI/Main/MainWindowAreas.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/PreviewAppStore.hpp"
#include "VeskUI/PreviewServices.hpp"

#include <functional>

namespace kestrune {

namespace {

constexpr QSize panelWindowSize{1120, 860};
constexpr QSize panelMinimumWindowSize{1040, 800};
// Shared by the frozen screens here, so a moving effect is drawn at the same point of its motion
// in every render.
constexpr double panelScreenMoment = 1.6;

// The lighting bridge's failure sentences the screens show, as the bridge says them in each language.
constexpr TranslationEntry lightsPanelBridgeSentences[] = {
    {"O receptor não respondeu à leitura das luzes.",
     {"The receiver did not answer the lights read.", "El receptor no respondió a la lectura de las luces."}},
    {"O teclado não respondeu à gravação. Tente de novo em alguns segundos.",
     {"The keyboard did not answer the write. Try again in a few seconds.",
      "El teclado no respondió a la escritura. Inténtalo de nuevo en unos segundos."}},
};

// The lookup is given only the table above, so the argument has to match the Portuguese text of
// one of its rows exactly, accents and full stop included.
std::string lightsBridgeSays(std::string_view portuguese) {
    return L10n::translate(portuguese, L10n::language(), lightsPanelBridgeSentences);
}

// The defaults describe the sample keyboard on the effects section. Screens override single fields
// with designated initializers, which must follow the declaration order, so reordering these
// fields breaks the lists below.
struct PanelScene {
    Configuration (*configuration)(UuidGenerator&) = sampleConfiguration;
    // None: the keyboard never answers.
    std::optional<LightsSnapshot> lights = sampleLightsSnapshot();
    // None leaves the section to the store, which lets a click made in the tweak decide the tab.
    std::optional<LightsSection> section = LightsSection::effects;
    // Runs after the load call and the section change, but before the area, the view and the
    // window are set up.
    std::function<void(AppStore&, PreviewServices&)> tweak = {};
    bool freezesLights = true;
};

// The main window on the keyboard tab's lights over a store of its own, whose services report the
// scene's lighting as read.
SnapshotScreen::Builder panelWindow(PanelScene scene) {
    // The lambda owns the scene and never changes it, so each call starts from the same
    // description with fresh services and a fresh store.
    return [scene = std::move(scene)](SnapshotContext& context) -> SnapshotView {
        auto services = std::make_shared<PreviewServices>(context.mainLoop);
        if (scene.lights) {
            services->lights = *scene.lights;
        } else {
            // The read started below then gets no result, which keeps the panel in its loading
            // state.
            services->lightsReadsHang = true;
        }
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            scene.configuration(context.ids), context.mainLoop, context.ids, allGoodAppStatus(), services));
        AppStore& store = *preview->store;
        store.lights().load();
        if (scene.section) {
            store.lightsSection.set(*scene.section);
        }
        // Most scenes leave the tweak empty, and calling an empty std::function throws.
        if (scene.tweak) {
            scene.tweak(store, *services);
        }
        store.mainArea.set(MainArea::keyboard);
        store.keyboardView.set(KeyboardView::lights);
        // The callback passes true to its answer at once, so no screen waits for someone to
        // decide.
        auto window = std::make_unique<MainWindowView>(
            store, context.theme, [](std::string, auto answer) { answer(true); }, MainWindowAreas::shipped());
        if (scene.freezesLights) {
            // Comes after the window is created because the freeze is applied to the views inside
            // it.
            SimulationClockBinding::freezeInside(*window, panelScreenMoment);
        }
        // The window was built on the store reached through preview, and the local pointer ends
        // with this call, so both are handed over together.
        return {preview, std::move(window)};
    };
}

// The arguments go effect, brightness, speed, colour: (3, 8, 3, 0) means effect 3 at brightness 8,
// speed 3 and colour id 0. The rest of the snapshot comes from the sample, as applying leaves it.
LightsSnapshot sampleRunning(int effectID, int brightness, int speed, int colorID) {
    return sampleLightsSnapshot().applying(
        LightsSettings{effectID, LightEffectSettings(brightness, speed, colorID)});
}

std::function<void(AppStore&, PreviewServices&)> hovering(int effectID) {
    // The id is captured by value because the tweak runs long after this function has returned.
    // The hover is never ended, so the preview is still there when the window is drawn.
    return [effectID](AppStore& store, PreviewServices&) { store.lights().setHovered(effectID, true); };
}

// F5's light picked as a click would, which opens the custom tab.
void pickF5(AppStore& store) {
    store.clickLightKey("f5", true);
}

} // namespace

std::vector<SnapshotScreen> LightsPanelSnapshots::screens() {
    // An empty PanelScene, written {}, takes every default, and the size is the larger window
    // unless a screen passes the minimum one.
    const auto scene = [](std::string name, PanelScene panel, QSize size = panelWindowSize) {
        return SnapshotScreen{std::move(name), size, panelWindow(std::move(panel))};
    };
    // Screens that change only .lights show another keyboard state, while those that use
    // hovering() keep the sample's running effect and preview a different one over it.
    return {
        scene("main-luzes-conectado", {}),
        scene("main-teclado-efeitos", {}),
        scene("main-luzes-sem-velocidade", {.lights = sampleRunning(1, 9, 0, 6)}),
        scene("main-luzes-sem-cor", {.lights = sampleRunning(3, 8, 3, 0)}),
        scene("main-luzes-apagado", {.lights = sampleRunning(0, 5, 2, 0)}),
        scene("main-luzes-brilho-zero", {.lights = sampleRunning(2, 0, 2, 2)}),
        scene("main-luzes-por-tecla", {.configuration = KeyColorSnapshots::colouredConfiguration,
                                       .lights = sampleRunning(21, 5, 2, 0)}),
        scene("main-luzes-por-tecla-sem-cores",
              {.tweak = [](AppStore& store, PreviewServices&) { store.perKeyChoiceWasEmpty.set(true); }},
              panelMinimumWindowSize),
        scene("main-luzes-desconhecido", {.lights = sampleRunning(19, 5, 2, 0)}),
        scene("main-luzes-desconectado", {.lights = LightsSnapshot::unavailable()}),
        scene("main-luzes-erro",
              {.lights = LightsSnapshot{.status = LightsStatus::failed(lightsBridgeSays(
                                            "O receptor não respondeu à leitura das luzes.")),
                                        .settings = LightsSettings{0, LightEffectSettings(5, 2, 0)},
                                        .remembered = {}}}),
        scene("main-luzes-carregando", {.lights = std::nullopt}),
        scene("main-luzes-tamanho-minimo", {}, panelMinimumWindowSize),
        scene("main-luzes-simulacao-estrelas", {.lights = sampleRunning(8, 9, 2, 7)}),
        scene("main-luzes-simulacao-cobrinha", {.lights = sampleRunning(10, 9, 2, 5)}),
        scene("main-luzes-previa-arco-iris", {.tweak = hovering(3)}),
        scene("main-luzes-previa-varredura", {.tweak = hovering(14)}),
        scene("main-luzes-previa-por-tecla",
              {.configuration = KeyColorSnapshots::colouredConfiguration, .tweak = hovering(21)}),
        scene("main-luzes-previa-tamanho-minimo", {.tweak = hovering(17)}, panelMinimumWindowSize),
    };
}

std::vector<SnapshotScreen> LightThemeSnapshots::screens() {
    const auto themes = [](std::string name, QSize size,
                           std::function<void(AppStore&, PreviewServices&)> tweak) {
        // These screens start from the coloured configuration and skip the freeze, so the
        // simulation clock is not pinned to panelScreenMoment here.
        return SnapshotScreen{std::move(name), size,
                              panelWindow({.configuration = KeyColorSnapshots::colouredConfiguration,
                                           .section = LightsSection::themes,
                                           .tweak = std::move(tweak),
                                           .freezesLights = false})};
    };
    return {
        themes("main-luzes-temas", panelWindowSize, {}),
        themes("main-luzes-temas-minimo", panelMinimumWindowSize, {}),
        themes("main-luzes-temas-ativo", panelWindowSize,
               [](AppStore& store, PreviewServices&) {
                   // Index 3 needs at least four themes. With a shorter catalog no theme is
                   // applied, and the screen is still built.
                   if (LightTheme::catalog().size() > 3) {
                       store.applyLightTheme(LightTheme::catalog()[3]);
                   }
                   // Outside the condition, so it runs whether or not a theme was applied.
                   store.cancelKeyColorWrite();
               }),
    };
}

std::vector<SnapshotScreen> LightsWriteSnapshots::screens() {
    using Steps = std::function<void(AppStore&, PreviewServices&)>;
    // Every screen made here picks F5 before its own steps, so the steps find the key already
    // selected. The section is none so that it does not compete with the tab the click opens.
    const auto writing = [](std::string name, Configuration (*configuration)(UuidGenerator&), Steps steps,
                            QSize size = panelWindowSize) {
        return SnapshotScreen{
            std::move(name), size,
            panelWindow({.configuration = configuration,
                         .section = std::nullopt,
                         .tweak = [steps = std::move(steps)](AppStore& store, PreviewServices& services) {
                             pickF5(store);
                             // Several screens pass {} as their steps because picking F5 is all
                             // they need.
                             if (steps) {
                                 steps(store, services);
                             }
                         }})};
    };
    return {
        writing("main-cores-aplicar-pendente", KeyColorSnapshots::colouredConfiguration, {}),
        writing("main-cores-aplicar-aplicado", KeyColorSnapshots::colouredConfiguration,
                [](AppStore& store, PreviewServices&) {
                    // Records the plan of the current configuration and selected profile as the
                    // last one applied, which shows the written state without running a write.
                    store.keyLights().setLastApplied(
                        KeyLightPlan::shown(store.configuration.value(), store.selectedProfileID.value()));
                    store.keyLights().clearFailure();
                }),
        writing("main-cores-aplicar-erro", KeyColorSnapshots::colouredConfiguration,
                [](AppStore& store, PreviewServices& services) {
                    // The outcome has to be in place before the write below starts, or the write
                    // would meet whatever result the services held until then.
                    services.keyLightOutcome = KeyLightApplyResult::Failed{lightsBridgeSays(
                        "O teclado não respondeu à gravação. Tente de novo em alguns segundos.")};
                    store.writePaintedColorsNow();
                }),
        writing("main-cores-aplicar-vazio", sampleConfiguration, {}),
        writing("main-cores-aplicar-apagar",
                [](UuidGenerator& ids) {
                    // The lambda captures nothing, which lets it convert to the plain function
                    // pointer that PanelScene stores. It takes the ids as an argument for the same
                    // reason.
                    return settingOtherKeysLight(KeyColorSnapshots::colouredConfiguration(ids),
                                                 OtherKeysLight::off);
                },
                {}),
        writing("main-cores-aplicar-tamanho-minimo", KeyColorSnapshots::colouredConfiguration, {},
                panelMinimumWindowSize),
    };
}

} // namespace kestrune
