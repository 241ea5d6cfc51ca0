/*
 * Draws the keyboard stage without the rest of the main window, and beside it rows of knob dials
 * and of keyboard looks, each on a window backdrop. A stage screen builds a preview store and a
 * window model, sets profile, selection and view on them, and only then makes the stage. Dials and
 * miniatures are drawn from values alone, so they return no model. The list runs through two key
 * units and derives the picture sizes from them, except for the miniatures, which have one fixed
 * size.
 */
#include "VeskUI/Snapshots/KeyboardSnapshots.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/Resolution/ProfileResolver.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/WindowBackdrop.hpp"
#include "VeskUI/Keyboard/Views/KeyboardStage.hpp"
#include "VeskUI/Keyboard/Views/KnobFace.hpp"
#include "VeskUI/Keyboard/Views/LookKeycap.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// The store, its window model and the stage's drawing, kept together while the screen renders.
struct KeyboardScreenModel {
    // Members are destroyed in reverse order, so the window model goes before the store and the
    // services it was built on. Keep this order.
    PreviewAppStore preview;
    std::unique_ptr<MainModel> model;
};

// The sample configuration with a colour on two keys, a broken Shortcut and the F7 key of the app
// profile set to its own key.
Configuration keyboardSample(UuidGenerator& ids) {
    Configuration sample = sampleConfiguration(ids);
    // The identifier is copied out because each step below replaces the whole sample, which would
    // leave a reference into the old one dangling.
    const Uuid global = sample.globalProfile().id;
    sample = settingAction(sample, Action::runShortcut("Sem nome"), KeyControl::f10, global);
    sample = settingKeyColor(sample, KeyColor{0xFF, 0x8A, 0x1F}, KeyControl::f1, global);
    sample = settingKeyColor(sample, KeyColor{0x2E, 0xC2, 0x7E}, KeyControl::pageUp, global);
    // The pointer is used only to read the identifier for the call that replaces the sample, and
    // not after it.
    if (const Profile* figma = sample.profile(SampleApps::inkscape().bundleID)) {
        sample = settingAction(sample, Action::original(), KeyControl::f7, figma->id);
    }
    return sample;
}

// Everything is set on the store and the model before the stage is built, so it starts in its
// final state. With an app shown, its profile is selected and no key is; otherwise F5 is selected
// in the all-apps profile.
SnapshotView keyboardScreen(SnapshotContext& context, double unit, bool showsApp, KeyboardView view) {
    auto screen = std::make_shared<KeyboardScreenModel>(KeyboardScreenModel{
        PreviewAppStore::make(keyboardSample(context.ids), context.mainLoop, context.ids), {}});
    AppStore& store = *screen->preview.store;
    // The window model is filled in as a second step, because it is built over services that
    // already sit in the shared struct. Its confirmation callback agrees at once, so no question
    // waits for an answer.
    screen->model = std::make_unique<MainModel>(
        *screen->preview.services, [](std::string, std::function<void(bool)> answer) { answer(true); });
    screen->model->modifierSwap.set(ModifierSwapStatus::notSwapped);
    screen->model->loadInstalledAppsIfNeeded();
    screen->model->reloadShortcuts();
    if (showsApp) {
        if (const Profile* figma = store.configuration.value().profile(SampleApps::inkscape().bundleID)) {
            store.selectedProfileID.set(figma->id);
        }
    } else {
        store.selectedControl.set(ControlID::key(KeyControl::f5));
    }
    store.keyboardView.set(view);
    // The lights view also needs a section and a selection of lights, here those of F1 and F2.
    // They are kept apart from the selected control above.
    if (view == KeyboardView::lights) {
        store.keyLights().showLightsSection(LightsSection::custom);
        store.lightSelection.set(LightKeySelection{{"f1", "f2"}});
    }
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* layout = new QVBoxLayout(backdrop.get());
    layout->setContentsMargins(0, 0, 0, 0);
    const KeyboardMetrics metrics{unit, KeyboardLayout::r38().width(), KeyboardLayout::r38().height()};
    layout->addWidget(
        new KeyboardStage(store.profiles(), store.keyLights(), *screen->model, metrics, backdrop.get()));
    // The shared struct goes back as the view's model and keeps the store alive for as long as the
    // stage is shown.
    return {screen, std::move(backdrop)};
}

// A cycle of `count` modes with the second current, on the all-apps profile.
KnobPresentation dialPresentation(std::size_t count, UuidGenerator& ids) {
    // The count must be at least 2, because the second mode is made current by its index.
    Configuration configuration = Configuration::factory(ids);
    const KnobFunctionKind kinds[] = {KnobFunctionKind::volume,   KnobFunctionKind::brightness,
                                      KnobFunctionKind::zoom,     KnobFunctionKind::scrollVertical,
                                      KnobFunctionKind::undoRedo, KnobFunctionKind::scrollHorizontal};
    std::vector<KnobMode> modes;
    for (std::size_t index = 0; index < count; ++index) {
        // The remainder wraps around the six kinds: with a count of 8, indexes 6 and 7 give volume
        // and brightness again. Each mode still gets an identifier of its own.
        modes.push_back(KnobMode::suggested(KnobFunction::of(kinds[index % std::size(kinds)]), ids));
    }
    const Uuid global = configuration.globalProfile().id;
    // The modes are passed on without being moved, since the second one's identifier is read
    // below.
    configuration = settingKnobRotation(configuration, KnobRotation::cycle(modes), global);
    KnobModeState state;
    state.currentModeByOwner[global] = modes[1].id;
    return KnobPresentation(ProfileResolver::resolve(configuration, global), configuration.globalProfile(),
                            state);
}

SnapshotView dialsScreen(SnapshotContext& context, double unit) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* row = new QHBoxLayout(backdrop.get());
    row->setContentsMargins(16, 16, 16, 16);
    // The gap follows the key unit: 36 pixels at 60 and 18 at 30.
    row->setSpacing(static_cast<int>(unit * 0.6));
    const KeyboardTones tones = Palette::theme().keyboardTones(true, false);
    // Two modes, each of the six kinds once, and eight with two kinds repeated.
    for (const std::size_t count : {2, 6, 8}) {
        auto* dial = new KnobFaceView(unit, backdrop.get());
        dial->setFace(
            knobFaceLook(dialPresentation(count, context.ids), 0, std::nullopt, tones, Palette::theme()),
            tones);
        row->addWidget(dial, 0, Qt::AlignCenter);
    }
    return {nullptr, std::move(backdrop)};
}

SnapshotView miniaturesScreen(SnapshotContext&) {
    auto backdrop = std::make_unique<WindowBackdrop>();
    auto* column = new QVBoxLayout(backdrop.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    for (const KeyboardLook::Preset& preset : KeyboardLook::presets()) {
        // This layout starts without a parent; addLayout below hands it to the column, which then
        // owns it.
        auto* row = new QHBoxLayout();
        row->setSpacing(16);
        row->addWidget(new KeyboardLookMiniature(preset.look, {"Esc", "F1", "F2"}, 30, true, backdrop.get()));
        row->addWidget(
            new KeyboardLookMiniature(preset.look, {"A", "S", "D", "F"}, 20, false, backdrop.get()));
        // Takes the spare width, so the miniatures stay at the left instead of spreading over the
        // row.
        row->addStretch();
        column->addLayout(row);
    }
    column->addStretch();
    return {nullptr, std::move(backdrop)};
}

} // namespace

std::vector<SnapshotScreen> KeyboardSnapshots::screens() {
    std::vector<SnapshotScreen> screens;
    for (const double unit : {60.0, 30.0}) {
        // A further unit would need its own label here, as anything but 60 is named "30" and the
        // screen names would then collide.
        const std::string size = unit == 60 ? "60" : "30";
        // The stage comes to 1140 by 684 at unit 60 and 570 by 342 at unit 30, and the dials
        // further down to 330 by 132 and 165 by 66.
        const QSize stage(static_cast<int>(unit * 19), static_cast<int>(unit * 11.4));
        // The unit is captured by value, because the builder runs after this loop has ended.
        screens.push_back({"teclado-funcoes-" + size, stage, [unit](SnapshotContext& c) {
                               return keyboardScreen(c, unit, false, KeyboardView::functions);
                           }});
        screens.push_back({"teclado-perfil-app-" + size, stage, [unit](SnapshotContext& c) {
                               return keyboardScreen(c, unit, true, KeyboardView::functions);
                           }});
        screens.push_back({"teclado-luzes-" + size, stage, [unit](SnapshotContext& c) {
                               return keyboardScreen(c, unit, false, KeyboardView::lights);
                           }});
        screens.push_back({"teclado-knob-modos-" + size,
                           QSize(static_cast<int>(unit * 5.5), static_cast<int>(unit * 2.2)),
                           [unit](SnapshotContext& c) { return dialsScreen(c, unit); }});
    }
    screens.push_back({"teclado-miniaturas-de-aspecto", QSize(420, 400), miniaturesScreen});
    return screens;
}

} // namespace kestrune
