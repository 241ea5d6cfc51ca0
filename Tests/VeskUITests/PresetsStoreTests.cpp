/*
 * Drives the presets store without a window: when it reads its presets, how a query shapes chips
 * and totals, which assignments reach observers, and how selection, choice, notice and undo point
 * affect each other. The fixture joins a store to a configuration it owns, to storage with one own
 * preset, and to a catalogue function that counts its calls. Tests move the store through its
 * setters and read it back. The library is built on first use, so whatever has to be in it must be
 * written before then. The last tests make pending choices and reviews directly, with no store.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Presets/PresetsStore.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrune {

// GoogleTest finds this function through the namespace of its argument, so it has to stay outside
// the unnamed namespace. Without it a failed comparison of chips could show raw bytes; with it a
// chip reads "app:org.gnome.TextEditor (Editor de texto) × 2".
void PrintTo(const PresetToolCount& chip, std::ostream* out) {
    *out << chip.tool.id << " (" << chip.tool.name << ") × " << chip.count;
}

namespace {

// Gives the document a single key, an undo on F1, which counts as no risk. Tests that want a risky
// preset add an action on F2 to it.
PresetDocument preset(std::string id, std::string name, PresetCategory category,
                      std::vector<AppReference> apps) {
    PresetDocument document;
    document.id = std::move(id);
    document.name = std::move(name);
    document.category = category;
    document.apps = std::move(apps);
    document.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    return document;
}

// The expected chip counts rest on how these apps are spread: two built-in presets use the editor,
// one uses the terminal, and only the own preset uses GIMP.
const AppReference editor{"org.gnome.TextEditor", "Editor de texto"};
const AppReference terminal{"org.gnome.Terminal", "Terminal"};
const AppReference gimp{"org.gimp.GIMP", "GIMP"};

std::vector<PresetDocument> factoryPresets() {
    // A preset with a key colour but no key action and no app. It counts towards the total of
    // four, yet adds nothing to any tool chip.
    PresetDocument lights = preset("luzes", "Luzes calmas", PresetCategory::lights, {});
    lights.keys.clear();
    lights.keyColors[KeyControl::f1] = KeyColor::white;
    return {preset("escrita", "Escrita", PresetCategory::work, {editor}),
            preset("codigo", "Código", PresetCategory::development, {editor}),
            preset("terminal", "Terminal rápido", PresetCategory::development, {terminal}), lights};
}

// An entry's identifier is its document's with the origin in front: the built-in "escrita" becomes
// "factory.escrita", an own preset's starts with "mine.".
std::vector<std::string> idsOf(const std::vector<PresetEntry>& entries) {
    std::vector<std::string> ids;
    for (const PresetEntry& entry : entries) {
        ids.push_back(entry.id());
    }
    return ids;
}

// The tests below share this one setup, made anew for each of them, so no query, selection or
// library carries over from one to the next.
class PresetsStoreTest : public ::testing::Test {
protected:
    // Goes through `library()`, so the first call also builds the library. It is meant for
    // identifiers that exist, since it takes the value without a check.
    PresetEntry entry(std::string_view id) const { return store.library().entry(id).value(); }

    // Each call makes a new choice with an identifier of its own, so two choices for the same
    // entry are not equal. The observer test below counts on that.
    PendingPresetChoice choiceFor(std::string_view entryID) const {
        const PresetEntry chosen = entry(entryID);
        return PendingPresetChoice(chosen, chosen.document, {});
    }

    // The services' storage holds one own preset when the store is made.
    static PreviewServices& withOwnPreset(PreviewServices& services) {
        const PresetDocument own = preset("minha-pintura", "Minha pintura", PresetCategory::design, {gimp});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a function that returns a reference. The storage gets the preset encoded, under its
        // document's plain identifier.
        EXPECT_TRUE(services.presetStore().write(PresetCodec::encode(own).value(), own.id).has_value());
        return services;
    }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    // The order of these members matters, as they are initialised from top to bottom: the services
    // need the main loop, the configuration needs `ids`, the selected profile needs the
    // configuration, and the store needs those above it. They are destroyed in reverse, so the
    // store goes before the things it refers to.
    ManualExecutor mainLoop;
    PreviewServices services{mainLoop};
    std::vector<PresetDocument> factory = factoryPresets();
    SequenceUuidGenerator ids;
    Observable<Configuration> configuration{Configuration::factory(ids)};
    Observable<Uuid> selectedProfileID{configuration.value().globalProfile().id};
    Observable<std::optional<ControlID>> selectedControl;
    Observable<std::optional<FailureNotice>> failureNotice;
    PresetsStore store{{configuration,
                        [this](const ConfigurationAccess::Change& change) {
                            // A change is a function from the present configuration to the next
                            // one. Running it here and setting the result keeps the fixture's
                            // observable the one place where the configuration lives.
                            configuration.set(change(configuration.value()));
                        }},
                       {selectedProfileID, selectedControl},
                       withOwnPreset(services),
                       ids,
                       failureNotice,
                       [this] {
                           // Counts each call, then hands out a copy of the list as it stands at
                           // that moment.
                           ++factoryReads;
                           return std::make_shared<const std::vector<PresetDocument>>(factory);
                       }};
    // How often the store asked for the built-in catalogue.
    int factoryReads = 0;
};

TEST_F(PresetsStoreTest, ReadsTheCatalogueAndTheOwnPresetsOnlyWhenTheLibraryIsFirstAskedFor) {
    // Made, observed through the window's other areas, it has built nothing of the library yet.
    EXPECT_EQ(store.selectedProfile().id, configuration.value().globalProfile().id);
    // Asking for the selected profile needs only the configuration, so the catalogue has not been
    // read.
    EXPECT_EQ(factoryReads, 0);
    // A file put in the folder before then is one of the own presets.
    const PresetDocument later = preset("mais-tarde", "Mais tarde", PresetCategory::work, {});
    ASSERT_TRUE(services.presetStore().write(PresetCodec::encode(later).value(), later.id).has_value());
    // This first total builds the library. The fixture's preset and the one just written make 2,
    // and the built-in presets are read along with them, which is why the count is 1 before their
    // total is asked for.
    EXPECT_EQ(store.total(PresetOrigin::mine), 2u);
    EXPECT_EQ(factoryReads, 1);
    EXPECT_EQ(store.total(PresetOrigin::factory), 4u);
    EXPECT_EQ(factoryReads, 1) << "the library is built once";
}

TEST_F(PresetsStoreTest, StartsOnTheBuiltInGalleryWithNothingPending) {
    EXPECT_EQ(store.query(), PresetQuery{.origin = PresetOrigin::factory});
    // The gallery keeps the order of the catalogue, which here is sorted neither by name nor by
    // category.
    EXPECT_EQ(idsOf(store.entries()), (std::vector<std::string>{"factory.escrita", "factory.codigo",
                                                                "factory.terminal", "factory.luzes"}));
    EXPECT_EQ(store.selectedEntryID(), std::nullopt);
    EXPECT_EQ(store.selectedEntry(), std::nullopt);
    EXPECT_EQ(store.review(), std::nullopt);
    EXPECT_EQ(store.choice(), std::nullopt);
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_FALSE(store.isRevealRequested());
    EXPECT_EQ(store.undoPoint(), std::nullopt);
    // The own presets are read from the services' storage when the store is made.
    EXPECT_EQ(store.total(PresetOrigin::mine), 1U);
}

// Chips count the presets that match the search, category and origin of the query, leaving out its
// tool. A selected tool that this leaves without presets stays at 0, as long as some preset of the
// origin uses it.
TEST_F(PresetsStoreTest, ToolChipsRankTheOtherFiltersPresetsAndKeepASelectedToolShown) {
    const auto chip = [](const AppReference& app, std::size_t count) {
        return PresetToolCount{{"app:" + app.bundleID, app.name}, count};
    };
    const auto toolOf = [](const AppReference& app) { return "app:" + app.bundleID; };
    struct Case {
        const char* what;
        PresetQuery query;
        std::vector<PresetToolCount> chips;
    };
    // Searching for "código" leaves one built-in preset, so the editor falls from 2 to 1 and the
    // selected terminal from 1 to 0. GIMP gets no chip there, as no built-in preset uses it, but
    // is kept at 0 among the own presets. The lights category holds no app, so only the selected
    // editor remains.
    const Case cases[] = {
        {"most used first", {.origin = PresetOrigin::factory}, {chip(editor, 2), chip(terminal, 1)}},
        {"the selected tool does not narrow its own chips",
         {.origin = PresetOrigin::factory, .toolID = toolOf(terminal)},
         {chip(editor, 2), chip(terminal, 1)}},
        {"a selected tool the search leaves unused stays with 0",
         {.text = "código", .origin = PresetOrigin::factory, .toolID = toolOf(terminal)},
         {chip(editor, 1), chip(terminal, 0)}},
        {"a selected tool the category leaves unused stays with 0, any origin",
         {.category = PresetCategory::lights, .toolID = toolOf(editor)},
         {chip(editor, 0)}},
        {"one no preset of the origin uses is not made up",
         {.text = "código", .origin = PresetOrigin::factory, .toolID = toolOf(gimp)},
         {chip(editor, 1)}},
        {"the origin decides what is kept",
         {.text = "nada", .origin = PresetOrigin::mine, .toolID = toolOf(gimp)},
         {chip(gimp, 0)}},
        {"a built-in tool is not kept among the own presets",
         {.text = "nada", .origin = PresetOrigin::mine, .toolID = toolOf(editor)},
         {}},
    };
    for (const Case& testCase : cases) {
        // Sets the whole query, so a field left out of one case returns to its default and nothing
        // leaks in from the case before.
        store.setQuery(testCase.query);
        EXPECT_EQ(store.toolChips(), testCase.chips) << testCase.what;
    }
}

TEST_F(PresetsStoreTest, TotalsCountAWholeOriginWhateverTheQuery) {
    const PresetQuery narrow{
        .text = "código", .category = PresetCategory::development, .origin = PresetOrigin::mine};
    // The one own preset is a design preset, so this query matches nothing. The totals go by the
    // origin passed to them, not by the one in the query.
    store.setQuery(narrow);
    EXPECT_EQ(store.total(PresetOrigin::factory), 4U);
    EXPECT_EQ(store.total(PresetOrigin::mine), 1U);
    EXPECT_EQ(store.query(), narrow);
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PresetsStoreTest, TheSelectionOutlivesQueriesAndEntries) {
    store.setSelectedEntryID("factory.terminal");
    // The query excludes the selected preset by its origin already, and still the page stays open:
    // filters narrow the gallery, not the selection.
    store.setQuery({.text = "código", .origin = PresetOrigin::mine, .contentKind = PresetContentKind::knob});
    EXPECT_EQ(store.selectedEntryID(), "factory.terminal");
    EXPECT_EQ(store.selectedEntry(), entry("factory.terminal"));

    // Back in the gallery the search and filters are as they were.
    store.setSelectedEntryID(std::nullopt);
    EXPECT_EQ(store.query().text, "código");

    // An identifier the library no longer holds shows the gallery, and stays until replaced.
    store.setSelectedEntryID("mine.minha-pintura");
    // `deleting` takes the document's identifier without the "mine." in front and returns the
    // changed library, which has effect only once it is set. The stored selection is left alone
    // and simply finds no entry.
    store.setLibrary(store.library().deleting("minha-pintura").value());
    EXPECT_EQ(store.selectedEntry(), std::nullopt);
    EXPECT_EQ(store.selectedEntryID(), "mine.minha-pintura");
}

TEST_F(PresetsStoreTest, ObservedFieldsSpeakOnlyOnChangeAndTheLibraryOnEveryAssignment) {
    int library = 0, query = 0, selection = 0, review = 0, choice = 0, notice = 0, reveal = 0;
    // The generic lambda fits the value type of each field. It holds its counter by reference, so
    // the counters are declared before the subscriptions and outlive them.
    const auto count = [](int& counter) { return [&counter](const auto&) { ++counter; }; };
    const Subscription subscriptions[] = {
        store.observeLibrary(count(library)),
        store.observeQuery(count(query)),
        store.observeSelectedEntryID(count(selection)),
        store.observeReview(count(review)),
        store.observeChoice(count(choice)),
        store.observeNotice(count(notice)),
        store.observeRevealRequested(count(reveal)),
    };

    // Assigning the library it already has still tells the observers, twice for two calls, unlike
    // the setters that follow.
    store.setLibrary(store.library());
    store.setLibrary(store.library());
    EXPECT_EQ(library, 2);

    // Setting the present query is silent, the new origin is told, and repeating it is silent
    // again: one call out of three.
    store.setQuery(store.query());
    PresetQuery changed = store.query();
    changed.origin = PresetOrigin::mine;
    store.setQuery(changed);
    store.setQuery(changed);
    EXPECT_EQ(query, 1);

    store.setSelectedEntryID("factory.codigo");
    store.setSelectedEntryID("factory.codigo");
    EXPECT_EQ(selection, 1);

    // A copy of a review counts as the same one, so setting `pending` twice is told once.
    const PendingPresetReview pending(PendingPresetReview::Purpose::adding(entry("mine.minha-pintura")), {});
    store.setReview(pending);
    store.setReview(pending);
    EXPECT_EQ(review, 1);
    // The same preset reviewed again is a new review.
    store.setReview(PendingPresetReview(pending.purpose, pending.content));
    EXPECT_EQ(review, 2);

    const PendingPresetChoice offered = choiceFor("factory.codigo");
    // The first choice is told, its repetition is not, and a second choice made for the same entry
    // is, as its identifier is new: 2 in all.
    store.setChoice(offered);
    store.setChoice(offered);
    store.setChoice(choiceFor("factory.codigo"));
    EXPECT_EQ(choice, 2);

    // Notices carry no identity of their own: two made alike are equal, so the second is silent,
    // and only the other kind raises the count to 2.
    store.setNotice(PresetNotice::kept("Código"));
    store.setNotice(PresetNotice::kept("Código"));
    store.setNotice(PresetNotice::exported("Código"));
    EXPECT_EQ(notice, 2);

    // The request starts out false, so true is told, the second true is not, and going back to
    // false is.
    store.setRevealRequested(true);
    store.setRevealRequested(true);
    store.setRevealRequested(false);
    EXPECT_EQ(reveal, 2);
}

TEST_F(PresetsStoreTest, AChoiceWithNoPageOpenOpensItsOwnPreset) {
    // Reviewing an own preset closed its page; the choice that follows must not wait for, and then
    // show beside, whichever preset is opened next.
    std::optional<std::string> selectedWhenTold;
    // Records the selection at the moment the observer is told. That proves the page opens before
    // the choice is announced; reading the selection only afterwards would pass with either order.
    const Subscription told =
        store.observeChoice([&](const auto&) { selectedWhenTold = store.selectedEntryID(); });
    store.setChoice(choiceFor("mine.minha-pintura"));
    EXPECT_EQ(store.selectedEntryID(), "mine.minha-pintura");
    EXPECT_EQ(selectedWhenTold, "mine.minha-pintura");

    // Clearing the choice leaves the page open.
    store.setChoice(std::nullopt);
    EXPECT_EQ(store.selectedEntryID(), "mine.minha-pintura");

    // An open page stays open.
    store.setSelectedEntryID("factory.codigo");
    store.setChoice(choiceFor("factory.codigo"));
    EXPECT_EQ(store.selectedEntryID(), "factory.codigo");

    // A selection that no longer names a preset is no open page.
    store.setChoice(std::nullopt);
    store.setSelectedEntryID("mine.apagado");
    store.setChoice(choiceFor("factory.terminal"));
    EXPECT_EQ(store.selectedEntryID(), "factory.terminal");
}

TEST_F(PresetsStoreTest, DismissingTheNoticeKeepsTheUndoPoint) {
    // Two empty configurations are enough, as the point is only compared for equality and never
    // applied.
    const PresetUndoPoint point{Configuration{}, Configuration{}};
    store.setUndoPoint(point);
    store.setNotice(PresetNotice::added({.name = "Código", .hasProfile = true}));
    store.dismissNotice();
    EXPECT_EQ(store.notice(), std::nullopt);
    EXPECT_EQ(store.undoPoint(), point);
}

TEST(PendingPresetChoiceTests, OnlyBuiltInPresetsTrustTheirDeclaredAppNames) {
    const PresetDocument document = preset("codigo", "Código", PresetCategory::development, {editor});
    // The two choices differ only in the origin of their entry, so the origin alone accounts for
    // the trust in names and for the identifier's beginning.
    const PendingPresetChoice builtIn({document, PresetOrigin::factory}, document, {});
    const PendingPresetChoice own({document, PresetOrigin::mine}, document, {});
    EXPECT_TRUE(builtIn.trustsDeclaredNames);
    EXPECT_EQ(builtIn.entryID, "factory.codigo");
    EXPECT_FALSE(own.trustsDeclaredNames);
    EXPECT_EQ(own.entryID, "mine.codigo");
    // The copy keeps its identifier while a choice made from the same arguments gets a new one, so
    // equality cannot stand for "offers the same preset".
    EXPECT_NE(PendingPresetChoice(builtIn), own);
    EXPECT_NE(PendingPresetChoice({document, PresetOrigin::factory}, document, {}).id, builtIn.id);
}

TEST(PendingPresetReviewTests, ReadsTheFileOrTheEntryAndWorksTheRiskOutAgain) {
    PresetDocument risky = preset("links", "Links", PresetCategory::work, {});
    risky.keys[KeyControl::f2] = Action::openURL("https://example.org");
    // A preview whose risk was left empty: the review still sees the document's.
    const PresetImportPreview preview{risky, {}, {"“f13” não é uma tecla."}, "links.veskpreset"};

    // `keeping` reviews a received file and `adding` an entry of the library. Only the first has a
    // file name and possibly items that were not understood.
    const PendingPresetReview keeping(PendingPresetReview::Purpose::keeping(preview), {});
    EXPECT_EQ(keeping.document(), risky);
    // Copied into a vector because `ignoredItems()` does not return one that could be compared
    // directly.
    EXPECT_EQ(std::vector<std::string>(keeping.ignoredItems().begin(), keeping.ignoredItems().end()),
              preview.ignoredItems);
    EXPECT_EQ(keeping.fileName(), "links.veskpreset");
    // The preview's own risk is empty, so a match with the summary made from the document shows
    // that the review does not rely on the preview.
    EXPECT_EQ(keeping.risk(), PresetRiskSummary::of(risky));
    EXPECT_FALSE(keeping.risk().isEmpty());

    const PendingPresetReview adding(PendingPresetReview::Purpose::adding({risky, PresetOrigin::mine}), {});
    EXPECT_EQ(adding.document(), risky);
    EXPECT_TRUE(adding.ignoredItems().empty());
    EXPECT_EQ(adding.fileName(), std::nullopt);

    // Each review is a new one; a copy is the same one.
    const PendingPresetReview again(keeping.purpose, keeping.content);
    EXPECT_NE(again.id, keeping.id);
    EXPECT_NE(again, keeping);
    EXPECT_EQ(PendingPresetReview(keeping), keeping);
}

TEST(PendingPresetReviewTests, NeedsALookForRiskIgnoredItemsTerminalTypingOrAnotherAppName) {
    const PresetDocument clean = preset("codigo", "Código", PresetCategory::development, {editor});
    PresetDocument risky = clean;
    risky.keys[KeyControl::f2] = Action::typeText("git push");
    // The three fields are the identifier, the declared name and the name of the installed app,
    // empty when it is not installed. "Editor de texto" and "Editor de Texto" differ only in a
    // capital, which must not count as another name.
    const PresetTargetApp sameName{editor.bundleID, editor.name, "Editor de Texto"};
    const PresetTargetApp otherName{editor.bundleID, editor.name, "Gravador de tela"};
    const PresetTargetApp notInstalled{editor.bundleID, editor.name, std::nullopt};

    // Sets just the two parts of the content that this test varies; the rest keeps its defaults.
    const auto content = [](std::vector<PresetTargetApp> targets, bool typesIntoTerminal = false) {
        PresetReviewContent made;
        made.targets = std::move(targets);
        made.typesIntoTerminal = typesIntoTerminal;
        return made;
    };
    struct Case {
        const char* what;
        PresetDocument document;
        std::vector<std::string> ignoredItems;
        PresetReviewContent content;
        bool needsLook;
    };
    // The first row has no reason for a look, even with an app that is not installed. Each of the
    // others adds a single reason, so a failing row names the condition that broke.
    const Case cases[] = {
        {"clean", clean, {}, content({sameName, notInstalled}), false},
        {"a risky key", risky, {}, {}, true},
        {"an item of the file not understood", clean, {"“luz” não foi entendido."}, {}, true},
        {"types into a terminal", clean, {}, content({}, true), true},
        {"an installed app with another name", clean, {}, content({otherName}), true},
    };
    for (const Case& testCase : cases) {
        // The risk is left empty here too, so the risky row can only pass when the review works it
        // out from the document.
        const PresetImportPreview preview{testCase.document, {}, testCase.ignoredItems, "arquivo.veskpreset"};
        EXPECT_EQ(
            PendingPresetReview(PendingPresetReview::Purpose::keeping(preview), testCase.content).needsLook(),
            testCase.needsLook)
            << testCase.what;
    }
    // The same rule holds for an entry of the library: being one's own preset is no reason for a
    // look.
    EXPECT_FALSE(PendingPresetReview(PendingPresetReview::Purpose::adding({clean, PresetOrigin::mine}), {})
                     .needsLook());
}

} // namespace
} // namespace kestrune
