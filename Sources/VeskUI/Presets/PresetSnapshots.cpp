#include "VeskUI/Presets/PresetSnapshots.hpp"

#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/PreviewAppStore.hpp"

#include <functional>

namespace kestrune {

namespace {

constexpr QSize presetsWindowSize{1120, 860};

// The own presets of the screens: one for an installed app, one for a service, one for several
// apps, one of lights only, and one whose texts try to pass for markup.
std::vector<PresetDocument> presetSnapshotOwnPresets() {
    PresetDocument chat = PresetSnapshots::document("conversas", "Conversas do time", PresetCategory::work,
                                                    {SampleApps::slack()});
    chat.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    chat.keys[KeyControl::f2] = Action::builtin(BuiltinAction::redo);
    PresetDocument board =
        PresetSnapshots::document("quadro", "Quadro no Figma", PresetCategory::design, {SampleApps::figma()});
    for (const KeyControl control : {KeyControl::f1, KeyControl::f2, KeyControl::f3, KeyControl::f4}) {
        board.keys[control] = Action::builtin(BuiltinAction::copy);
    }
    PresetDocument notes = PresetSnapshots::document(
        "leitura", "Leitura e notas", PresetCategory::work,
        {SampleApps::notes(), SampleApps::safari(), {"org.example.Reader", "Leitor"}});
    notes.keys[KeyControl::knobPress] = Action::builtin(BuiltinAction::playPause);
    PresetDocument calm = PresetSnapshots::document("noite", "Noite calma", PresetCategory::lights, {});
    calm.keyColors[KeyControl::f1] = KeyColor::white;
    PresetDocument hostile =
        PresetSnapshots::document("estranho", "<b>Negrito</b> <a href='x'>link</a>", PresetCategory::other,
                                  {{"org.example.Odd", "<i>App</i>"}});
    hostile.keys[KeyControl::f5] = Action::builtin(BuiltinAction::undo);
    return {chat, board, notes, calm, hostile};
}

using PresetsSetting = std::function<void(AppStore&)>;

// The whole window on the presets area, with own presets when asked.
SnapshotScreen::Builder presetsWindow(bool withOwnPresets, PresetsSetting setting) {
    return [=](SnapshotContext& context) -> SnapshotView {
        auto services = std::make_shared<PreviewServices>(context.mainLoop);
        if (withOwnPresets) {
            for (const PresetDocument& document : presetSnapshotOwnPresets()) {
                (void)services->presetStore().write(PresetCodec::encode(document).value(), document.id);
            }
        }
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            sampleConfiguration(context.ids), context.mainLoop, context.ids, allGoodAppStatus(), services));
        AppStore& store = *preview->store;
        store.mainArea.set(MainArea::presets);
        if (setting) {
            setting(store);
        }
        return {preview, std::make_unique<MainWindowView>(
                             store, context.theme, [](std::string, auto answer) { answer(true); },
                             MainWindowAreas::shipped())};
    };
}

PresetsSetting presetsQuery(PresetQuery query) {
    return [query](AppStore& store) { store.presets().setQuery(query); };
}

void presetsAddedNotice(AppStore& store) {
    store.presets().setQuery({.origin = PresetOrigin::mine});
    store.presets().setNotice(PresetNotice::added({.name = "Quadro no Figma",
                                                   .hasProfile = true,
                                                   .schemes = {"Noite", "Aurora"},
                                                   .skippedSchemes = 3}));
}

} // namespace

PresetDocument PresetSnapshots::document(std::string id, std::string name, PresetCategory category,
                                         std::vector<AppReference> apps) {
    PresetDocument document;
    document.id = std::move(id);
    document.name = std::move(name);
    document.category = category;
    document.apps = std::move(apps);
    return document;
}

std::vector<SnapshotScreen> PresetSnapshots::screens() {
    return {
        {"presets-grid", presetsWindowSize, presetsWindow(false, {})},
        {"presets-grid-mine", presetsWindowSize, presetsWindow(true, presetsAddedNotice)},
        {"presets-grid-filtered", presetsWindowSize,
         presetsWindow(false, presetsQuery({.text = "a",
                                            .origin = PresetOrigin::factory,
                                            .contentKind = PresetContentKind::shortcuts,
                                            .context = PresetContext::work}))},
        {"presets-empty-mine", presetsWindowSize,
         presetsWindow(false, presetsQuery({.origin = PresetOrigin::mine}))},
        {"presets-empty-search", presetsWindowSize,
         presetsWindow(true, presetsQuery({.text = "xyzzy", .origin = PresetOrigin::mine}))},
    };
}

} // namespace kestrune
