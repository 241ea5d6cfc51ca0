/*
 * Builds the named screens of the presets area as builders, closures that make their widgets only
 * when given a SnapshotContext. A window screen makes a PreviewAppStore, puts its store into the
 * wanted state through a setting, and then constructs MainWindowView on it. A sheet screen places
 * a single sheet on a backdrop. A page screen wraps a window builder and clicks a button in the
 * bar of the open page once the window exists. Each view is returned with the preview whose store
 * its widget was built on.
 */
#include "VeskUI/Presets/PresetSnapshots.hpp"

#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Design/Controls.hpp"
#include "VeskUI/Design/Surfaces.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Main/MainWindowView.hpp"
#include "VeskUI/Presets/PresetDetailView.hpp"
#include "VeskUI/Presets/PresetReviewSheet.hpp"
#include "VeskUI/Presets/SavePresetSheet.hpp"
#include "VeskUI/PreviewAppStore.hpp"

#include <QVBoxLayout>
#include <functional>

namespace kestrune {

namespace {

// Shared by the screens that show the whole window. The sheet screens take their width from the
// sheet's own class and give only a height.
constexpr QSize presetsWindowSize{1120, 860};

// The own presets of the screens: one for an installed app, one for a service, one for several
// apps, one of lights only, and one whose texts try to pass for markup.
std::vector<PresetDocument> presetSnapshotOwnPresets() {
    // The documents differ in category and in number of apps, so a gallery holding them has varied
    // cards to lay out.
    PresetDocument chat = PresetSnapshots::document("conversas", "Conversas do time", PresetCategory::work,
                                                    {SampleApps::slack()});
    chat.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    chat.keys[KeyControl::f2] = Action::builtin(BuiltinAction::redo);
    PresetDocument board =
        PresetSnapshots::document("quadro", "Quadro no Figma", PresetCategory::design, {SampleApps::figma()});
    for (const KeyControl control : {KeyControl::f1, KeyControl::f2, KeyControl::f3, KeyControl::f4}) {
        board.keys[control] = Action::builtin(BuiltinAction::copy);
    }
    // Two apps come from SampleApps and the third is written out by hand, so one card mixes sample
    // apps with an identifier of its own.
    PresetDocument notes = PresetSnapshots::document(
        "leitura", "Leitura e notas", PresetCategory::work,
        {SampleApps::notes(), SampleApps::safari(), {"org.example.Reader", "Leitor"}});
    notes.keys[KeyControl::knobPress] = Action::builtin(BuiltinAction::playPause);
    PresetDocument calm = PresetSnapshots::document("noite", "Noite calma", PresetCategory::lights, {});
    calm.keyColors[KeyControl::f1] = KeyColor::white;
    // Qt labels can detect rich text by themselves. A label that did so here would show bold,
    // italics or a link instead of the literal tags, which makes the difference visible on the
    // screen.
    PresetDocument hostile =
        PresetSnapshots::document("estranho", "<b>Negrito</b> <a href='x'>link</a>", PresetCategory::other,
                                  {{"org.example.Odd", "<i>App</i>"}});
    hostile.keys[KeyControl::f5] = Action::builtin(BuiltinAction::undo);
    return {chat, board, notes, calm, hostile};
}

using PresetsSetting = std::function<void(AppStore&)>;

// The whole window on the presets area, with own presets when asked.
SnapshotScreen::Builder presetsWindow(bool withOwnPresets, PresetsSetting setting) {
    // Captured by copy, since the builder runs after presetsWindow has returned. Each run makes
    // its own services and store, so one screen's state does not reach another.
    return [=](SnapshotContext& context) -> SnapshotView {
        auto services = std::make_shared<PreviewServices>(context.mainLoop);
        // The files must be in storage before anything asks for the library: PresetsStore reads
        // the storage once, on first use, and a preset written after that would not appear in the
        // gallery.
        if (withOwnPresets) {
            for (const PresetDocument& document : presetSnapshotOwnPresets()) {
                (void)services->presetStore().write(PresetCodec::encode(document).value(), document.id);
            }
        }
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            sampleConfiguration(context.ids), context.mainLoop, context.ids, allGoodAppStatus(), services));
        // The reference points into `preview`, which goes into the SnapshotView beside the widget
        // and so outlives this function.
        AppStore& store = *preview->store;
        store.mainArea.set(MainArea::presets);
        // Calling an empty std::function throws, and "presets-grid" passes none. The setting runs
        // before the window is constructed, so the window starts from the final query, selection
        // or notice.
        if (setting) {
            setting(store);
        }
        // Whatever the window asks through this callback is answered with true at once, so no
        // question waits for a person.
        return {preview, std::make_unique<MainWindowView>(
                             store, context.theme, [](std::string, auto answer) { answer(true); },
                             MainWindowAreas::shipped())};
    };
}

// The whole query is replaced, including the built-in origin the store starts with, so each caller
// names the origin it wants.
PresetsSetting presetsQuery(PresetQuery query) {
    return [query](AppStore& store) { store.presets().setQuery(query); };
}

// Only the notice is set: no preset is added and no undo point is recorded. The origin moves to
// the own presets so that the gallery behind the notice shows the ones written to storage.
void presetsAddedNotice(AppStore& store) {
    store.presets().setQuery({.origin = PresetOrigin::mine});
    store.presets().setNotice(PresetNotice::added({.name = "Quadro no Figma",
                                                   .hasProfile = true,
                                                   .schemes = {"Noite", "Aurora"},
                                                   .skippedSchemes = 3}));
}

// A sheet as it comes over the window: the sheet alone, on the window's backdrop, at the top.
SnapshotScreen::Builder presetsSheet(std::function<QWidget*(AppStore&)> sheet) {
    // The sheet function runs once per build, on that build's store, and returns a widget without
    // a parent. No own presets are written here, because each sheet is handed its document
    // directly.
    return [sheet = std::move(sheet)](SnapshotContext& context) -> SnapshotView {
        auto preview = std::make_shared<PreviewAppStore>(PreviewAppStore::make(
            sampleConfiguration(context.ids), context.mainLoop, context.ids, allGoodAppStatus()));
        auto backdrop = std::make_unique<WindowBackdrop>();
        auto* layout = new QVBoxLayout(backdrop.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the sheet to the layout makes the backdrop its parent, and from then on the
        // backdrop deletes it. Top alignment keeps the sheet at its own height, where it would
        // otherwise stretch over the whole backdrop.
        layout->addWidget(sheet(*preview->store), 0, Qt::AlignTop);
        return {preview, std::move(backdrop)};
    };
}

// A friend's file: an app installed here under the name it gives, one under another name, one not
// installed and a terminal; a text typed into it over two lines, an address, a Shortcut, the app
// whose name differs, and a dozen items the reader did not understand.
QWidget* presetsImportReview(AppStore& store) {
    PresetDocument shared =
        PresetSnapshots::document("notas-rapidas", "Notas rápidas", PresetCategory::writing,
                                  {SampleApps::notes(),
                                   {SampleApps::safari().bundleID, "Navegador Turbo"},
                                   {"org.example.Writer", "Escritor"},
                                   {"com.apple.Terminal", "Terminal"}});
    shared.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    shared.keys[KeyControl::f2] = Action::typeText("cd ~/notas\ngit pull");
    shared.keys[KeyControl::f3] = Action::openURL("https://example.com/notas?user=ana&token=abc");
    shared.keys[KeyControl::f4] = Action::runShortcut("Resumo do dia");
    // The same identifier and declared name as in the app list above, so the action carries the
    // differing name too and not only the preset's apps.
    shared.keys[KeyControl::f5] = Action::openApp({SampleApps::safari().bundleID, "Navegador Turbo"});
    shared.keyLabels[KeyControl::f2] = "Atualizar notas";
    shared.keyLabels[KeyControl::f5] = "Navegador";
    // Twelve items exceed the ten that PresetReviewPresentation::listedIgnoredItems allows by
    // name, so 12 - 10 = 2 are left for the line that counts the rest.
    std::vector<std::string> ignored;
    for (const std::string_view key :
         {"f13", "f14", "f15", "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24"}) {
        ignored.push_back("Tecla desconhecida “" + std::string(key) + "” no preset.");
    }
    // The risk summary is worked out from the document as it stands here, so every key must be set
    // before this line. A key added later would be missing from the summary.
    const PresetImportPreview preview{.document = shared,
                                      .risk = PresetRiskSummary::of(shared),
                                      .ignoredItems = std::move(ignored),
                                      .fileName = "notas-rapidas.veskpreset"};
    return new PresetReviewSheet(store, PendingPresetReview(PendingPresetReview::Purpose::keeping(preview),
                                                            store.reviewContent(shared)));
}

// An own preset whose texts try to pass for markup, and a long typed text.
QWidget* presetsHostileReview(AppStore& store) {
    // A sample app's identifier under a name made of tags, so the declared name shown in the
    // review is itself markup.
    PresetDocument hostile =
        PresetSnapshots::document("estranho", "<b>Negrito</b> <a href='x'>link</a>", PresetCategory::other,
                                  {{SampleApps::slack().bundleID, "<i>Banco</i>"}});
    // The adjacent literals join into one string without a line break, so its length alone tests
    // the text box, unlike the two-line text of the import review.
    hostile.keys[KeyControl::f6] = Action::typeText(
        "<script>alert('oi')</script> &amp; <img src=x onerror=alert(1)> uma linha que segue longe demais "
        "para caber de uma vez só na caixa do texto completo");
    hostile.keyLabels[KeyControl::f6] = "<u>Só um atalho</u>";
    hostile.keys[KeyControl::f7] = Action::openApp({SampleApps::slack().bundleID, "<i>Banco</i>"});
    // The entry is marked as an own one because built-in presets are added without a review.
    const PresetEntry entry{hostile, PresetOrigin::mine};
    return new PresetReviewSheet(store, PendingPresetReview(PendingPresetReview::Purpose::adding(entry),
                                                            store.reviewContent(hostile)));
}

// An own preset that does a little of everything: apps, a typed text and an address with a query,
// a knob that cycles, key colours, a light scheme and an author.
PresetDocument presetSnapshotOwnRoutine() {
    // The base document has only a name, a category and apps; everything else the page can show is
    // filled in below.
    PresetDocument routine =
        PresetSnapshots::document("dia-de-trabalho", "Dia de trabalho", PresetCategory::work,
                                  {SampleApps::slack(), SampleApps::notes()});
    routine.description = "Abre o que uso de manhã, escreve a saudação do time e mostra a agenda.";
    routine.author = "Ana Souza";
    routine.keys[KeyControl::f1] = Action::openApp(SampleApps::slack());
    routine.keys[KeyControl::f2] = Action::typeText("Bom dia, time!\nPauta de hoje:");
    routine.keys[KeyControl::f3] = Action::openURL("https://agenda.example.com/hoje?time=produto");
    routine.keys[KeyControl::f4] = Action::builtin(BuiltinAction::copy);
    routine.keyLabels[KeyControl::f2] = "Saudação";
    routine.keyColors[KeyControl::f1] = KeyColor::white;
    // F5 has a colour but no action, unlike F1, which has both. The result is dereferenced
    // directly, so the literal must stay a colour that fromHex accepts.
    routine.keyColors[KeyControl::f5] = *KeyColor::fromHex("#33AAFF");
    routine.knob = PresetKnob::cycling(
        {KnobFunction::of(KnobFunctionKind::volume), KnobFunction::of(KnobFunctionKind::scrollVertical)});
    routine.lightSchemes = {
        PresetLightScheme{.name = "Manhã", .colors = {{KeyControl::f1, KeyColor::white}}}};
    return routine;
}

// Opens the page of an own preset kept for the screen, and does what `then` does on it.
PresetsSetting presetsOwnPage(std::function<void(AppStore&, const std::string& entryID)> then) {
    return [then = std::move(then)](AppStore& store) {
        // savingMine returns a changed library together with the entry it made, and the store
        // shows neither until they are set below. When it fails, the store stays as it was and the
        // screen shows the gallery.
        const auto kept = store.presets().library().savingMine(presetSnapshotOwnRoutine());
        if (!kept) {
            return;
        }
        // The library goes in before the selection: selectedEntry() looks the identifier up in the
        // library and finds nothing for an entry it does not hold yet.
        store.presets().setLibrary(kept->library);
        store.presets().setSelectedEntryID(kept->entry.id());
        if (then) {
            then(store, kept->entry.id());
        }
    };
}

// Presses a button of the bar of the page the window shows.
SnapshotScreen::Builder presetsPageAfter(SnapshotScreen::Builder window, PresetBarButton::Role role) {
    // The button belongs to the page inside the window, so the wrapped builder must run first. If
    // there is no page, or its bar has no button of this role, the window is returned unpressed.
    return [window = std::move(window), role](SnapshotContext& context) {
        SnapshotView view = window(context);
        if (auto* page = view.widget->findChild<PresetDetailView*>()) {
            if (MainIconButton* button = page->barButton(role)) {
                // click() runs the button's handlers before it returns, so their direct effects
                // are in the view handed back.
                button->click();
            }
        }
        return view;
    };
}

// The built-in preset for the app a profile of the sample already covers: its page asks.
void presetsConflict(AppStore& store) {
    for (const PresetEntry& entry : store.presets().library().entries()) {
        // The size is checked before front(), which is undefined on an empty list, and presets of
        // lights only may have no apps.
        if (entry.origin == PresetOrigin::factory && entry.document.apps.size() == 1 &&
            entry.document.apps.front().bundleID == SampleApps::figma().bundleID) {
            // The app already has a profile, so the addition stops at a pending choice. No page is
            // open yet, so setChoice opens this preset's page, and nothing has to be selected
            // here.
            store.addPreset(entry.id());
            return;
        }
    }
}

} // namespace

// Fields not given here keep their defaults, so callers add keys, colours or a knob to the
// returned document.
PresetDocument PresetSnapshots::document(std::string id, std::string name, PresetCategory category,
                                         std::vector<AppReference> apps) {
    PresetDocument document;
    document.id = std::move(id);
    document.name = std::move(name);
    document.category = category;
    document.apps = std::move(apps);
    return document;
}

// The two empty galleries are reached differently: one asks for own presets when none were
// written, the other writes five and searches for “xyzzy”, which none of them contains. The
// editing, deleting and exporting screens start from the same own page and differ only in the
// button pressed.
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
        {"presets-detail-builtin", presetsWindowSize,
         presetsWindow(
             false,
             [](AppStore& store) {
                 // The identifier is taken from an entry built with the factory origin, because
                 // selection goes by the library's prefixed identifiers and not by the document's
                 // bare id. front() needs at least one built-in preset.
                 store.presets().setSelectedEntryID(
                     PresetEntry{store.presets().library().factory().front(), PresetOrigin::factory}.id());
             })},
        {"presets-detail-own", presetsWindowSize, presetsWindow(false, presetsOwnPage({}))},
        {"presets-detail-editing", presetsWindowSize,
         presetsPageAfter(presetsWindow(false, presetsOwnPage({})), PresetBarButton::Role::edit)},
        {"presets-detail-delete", presetsWindowSize,
         presetsPageAfter(presetsWindow(false, presetsOwnPage({})), PresetBarButton::Role::remove)},
        {"presets-detail-choice", presetsWindowSize, presetsWindow(false, presetsConflict)},
        {"presets-export-list", presetsWindowSize,
         presetsPageAfter(presetsWindow(false, presetsOwnPage({})), PresetBarButton::Role::exportFile)},
        {"presets-review-import",
         {PresetReviewSheet::sheetWidth, 780},
         presetsSheet(presetsImportReview),
         true},
        {"presets-review-hostile",
         {PresetReviewSheet::sheetWidth, 620},
         presetsSheet(presetsHostileReview),
         true},
        {"presets-save-profile",
         {SavePresetSheet::sheetWidth, 380},
         presetsSheet([](AppStore& store) -> QWidget* { return new SavePresetSheet(store, [] {}); }),
         true},
    };
}

} // namespace kestrune
