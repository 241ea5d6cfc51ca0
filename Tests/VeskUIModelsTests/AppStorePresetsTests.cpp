/*
 * Checks how presets get into the configuration and how the user's own ones are kept, imported,
 * edited, deleted and exported. Adding a preset either happens at once or waits: as a review when
 * an own preset has risky keys, or as a choice when its app already has a profile. Nothing reaches
 * the configuration until the waiting step is confirmed. Importing shares the review step but
 * changes only the library of own presets. Entry identifiers start with "factory." for built-in
 * presets and "mine." for own ones, and much of the behavior depends on that difference.
 */
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Catalog/ShortcutNotation.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"
#include "VeskRules/Presets/PresetLibraryError.hpp"

#include <algorithm>
#include <fstream>
#include <functional>

namespace kestrune {
namespace {

using testing::TemporaryFolder;

// Makes the harmless case: one shortcut on f1, which is kept and added without a review.
PresetDocument shortcutPreset(std::string id, std::string name) {
    PresetDocument document;
    document.id = std::move(id);
    document.name = std::move(name);
    // combo's result is used without a check, so the text has to be a notation it can read.
    document.keys[KeyControl::f1] = Action::shortcut(*ShortcutNotation::combo("⌘N"));
    return document;
}

// Every key of it opens an address or types, and it has nothing else.
PresetDocument riskyPreset(std::string id = "arriscado") {
    PresetDocument document;
    document.id = std::move(id);
    document.name = "Arriscado";
    // These two actions are what makes the preset risky. As there are no others, leaving the risky
    // keys out leaves nothing, and several tests need exactly that refusal.
    document.keys[KeyControl::f1] = Action::openURL("https://example.com");
    document.keys[KeyControl::f2] = Action::typeText("olá");
    return document;
}

// Bound to the editor app, which already has a profile in the starting configuration, so adding it
// leads to a choice.
PresetDocument editorPreset() {
    PresetDocument document = shortcutPreset("editor", "Editor Pro");
    document.scope = PresetScope::app;
    document.apps = {editorApp};
    return document;
}

// Has a light scheme and no keys, so there is nothing to make a profile from.
PresetDocument schemesOnlyPreset() {
    PresetDocument document;
    document.id = "noite";
    document.name = "Noite";
    document.lightSchemes = {
        PresetLightScheme{.name = "Lua", .colors = {{KeyControl::f1, *KeyColor::fromHex("#3344FF")}}}};
    return document;
}

// Encoding is expected to succeed for every document given here, even for the preset that does
// nothing: that one is refused only when it is decoded.
std::string fileOf(const PresetDocument& document) {
    return *PresetCodec::encode(document);
}

// Runs its tests in Portuguese with a temporary folder for files, and lets a test choose the
// built-in presets.
class AppStorePresetsTest : public AppStoreTest {
protected:
    // A member and not a local, so the language stays set for the whole test and both sides of a
    // message comparison use it.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    TemporaryFolder folder{"kestrune-presets"};

    PresetsStore& presets() { return store->presets(); }

    // A library with these built-in presets over the services' own presets.
    void useFactory(std::vector<PresetDocument> factory) {
        // Only the built-in presets are replaced. The own ones still go through
        // services.ownPresets, so a write failure set there later also reaches this library.
        presets().setLibrary(PresetLibrary(
            std::make_shared<const std::vector<PresetDocument>>(std::move(factory)), services.ownPresets));
    }
    std::filesystem::path write(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary, so the file is closed and complete before its path is
        // returned. Binary mode writes the contents unchanged, which the size check on a large
        // file depends on.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    // Keeps a file's preset among the own presets; its entry identifier.
    std::string keep(const PresetDocument& document) {
        // Takes the same way as a user's file, so a risky preset waits for a review here too.
        EXPECT_TRUE(store->presets().importPresetData(fileOf(document), document.id + ".veskpreset"));
        if (presets().review()) {
            // False keeps the risky keys, so the preset is stored whole.
            store->presets().confirmPresetReview(false);
        }
        // A kept preset becomes the selected entry, which is how its identifier is found.
        return presets().selectedEntryID().value_or("");
    }
    std::size_t ownCount() const { return store->presets().library().mine().size(); }
};

TEST_F(AppStorePresetsTest, ABuiltInPresetGoesStraightInWithOneUndo) {
    useFactory({riskyPreset()});
    // Selected first, so that the test can see that adding the preset closes its entry.
    presets().setSelectedEntryID("factory.arriscado");
    const Configuration before = configuration();

    store->presets().addPreset("factory.arriscado");
    // The preset has risky keys and still goes straight in, because it is built in. The same
    // document kept as an own preset is reviewed in the next test.
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(presets().choice(), std::nullopt);
    ASSERT_EQ(configuration().profiles.size(), before.profiles.size() + 1);
    const Profile& added = configuration().profiles.back();
    EXPECT_EQ(store->selectedProfileID.value(), added.id);
    EXPECT_EQ(added.keys.at(KeyControl::f1), Action::openURL("https://example.com"));
    EXPECT_EQ(services.saved.size(), 1U);
    EXPECT_EQ(presets().selectedEntryID(), std::nullopt);
    EXPECT_EQ(presets().notice(), PresetNotice::added({.name = "Arriscado", .hasProfile = true}));
    EXPECT_TRUE(store->presets().canUndoPresetAddition());

    store->presets().undoLastPresetAddition();
    EXPECT_EQ(configuration(), before);
    // Undo brings back the selection as well: adding had moved it to the new profile.
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    EXPECT_EQ(presets().notice(), std::nullopt);
    EXPECT_FALSE(store->presets().canUndoPresetAddition());

    // Any later edit ends the offer, and undo then does nothing.
    store->presets().addPreset("factory.arriscado");
    // Flipped instead of set to a fixed value, so this is a real change whatever the starting
    // value is.
    store->settings().setShowsModeHUD(!configuration().showsModeHUD);
    const Configuration edited = configuration();
    EXPECT_FALSE(store->presets().canUndoPresetAddition());
    store->presets().undoLastPresetAddition();
    EXPECT_EQ(configuration(), edited);
    // The undo point stays although it is no longer offered. Whether undo may run is decided from
    // the configuration, not from the presence of this record.
    EXPECT_TRUE(presets().undoPoint().has_value());
}

TEST_F(AppStorePresetsTest, AnOwnPresetIsReviewedOnlyWhenItNeedsALook) {
    const std::string safe = keep(shortcutPreset("notas", "Notas"));
    EXPECT_EQ(safe, "mine.notas");
    store->presets().addPreset(safe);
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(configuration().profiles.back().displayName(), "Notas");

    // keep has already confirmed one review for this preset. That was for storing it, and it does
    // not spare the user the review when the preset is added.
    const std::string risky = keep(riskyPreset());
    const Configuration before = configuration();
    store->presets().addPreset(risky);
    ASSERT_TRUE(presets().review().has_value());
    // A review can come from an import or from adding. The purpose tells them apart, because
    // confirming an import only stores the preset while confirming this one changes the
    // configuration.
    EXPECT_EQ(presets().review()->purpose.kind(), PendingPresetReview::Purpose::Kind::adding);
    EXPECT_EQ(presets().selectedEntryID(), std::nullopt);
    EXPECT_EQ(configuration(), before);

    // Without its risky keys nothing is left: refused, and nothing stays pending.
    store->presets().confirmPresetReview(true);
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::nothingLeft().userMessage());
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(configuration(), before);

    // Has to be asked for again, since the refused confirmation ended the first review.
    store->presets().addPreset(risky);
    store->presets().confirmPresetReview(false);
    EXPECT_EQ(configuration().profiles.back().keys.at(KeyControl::f2), Action::typeText("olá"));

    // Unknown entries are ignored without a word.
    store->runtime().dismissFailure();
    store->presets().addPreset("mine.nenhum");
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
}

TEST_F(AppStorePresetsTest, APresetForAnAppWithAProfileAsksToKeepBothOrReplace) {
    useFactory({editorPreset()});
    const Configuration before = configuration();

    store->presets().addPreset("factory.editor");
    ASSERT_TRUE(presets().choice().has_value());
    EXPECT_EQ(presets().choice()->conflicts.size(), 1U);
    EXPECT_EQ(presets().choice()->conflicts.front().profileID, editorID);
    // Shown beside its own preset.
    EXPECT_EQ(presets().selectedEntryID(), "factory.editor");
    store->presets().cancelPresetChoice();
    EXPECT_EQ(presets().choice(), std::nullopt);
    EXPECT_EQ(configuration(), before);
    // Neither asking nor cancelling may write anything.
    EXPECT_TRUE(services.saved.empty());

    store->presets().addPreset("factory.editor");
    store->presets().choosePresetPolicy(PresetAddPolicy::replace);
    EXPECT_EQ(presets().choice(), std::nullopt);
    EXPECT_EQ(configuration().profile(editorID), nullptr);
    // One profile goes and one comes, so the count stays the same. The new one has an identifier
    // of its own, which is why editorID finds nothing any more.
    ASSERT_EQ(configuration().profiles.size(), before.profiles.size());
    EXPECT_EQ(configuration().profiles.back().kind, ProfileKind::app(editorApp));
    EXPECT_EQ(store->selectedProfileID.value(), configuration().profiles.back().id);

    // Has to bring the replaced profile back, not just remove the new one.
    store->presets().undoLastPresetAddition();
    EXPECT_EQ(configuration(), before);
    // Without a pending choice, choosing does nothing.
    store->presets().choosePresetPolicy(PresetAddPolicy::keepBoth);
    EXPECT_EQ(configuration(), before);
}

TEST_F(AppStorePresetsTest, APresetOfOnlySchemesAddsNoProfileAndKeepsTheSelection) {
    useFactory({schemesOnlyPreset()});
    // Selects something other than the global profile, so that a selection left alone can be told
    // from one that was reset.
    store->selectedProfileID.set(editorID);
    store->presets().addPreset("factory.noite");
    EXPECT_EQ(store->selectedProfileID.value(), editorID);
    ASSERT_EQ(configuration().keyLightSchemes.size(), 1U);
    EXPECT_EQ(configuration().keyLightSchemes.front().name, "Lua");
    EXPECT_EQ(
        presets().notice(),
        PresetNotice::added({.name = "Noite", .hasProfile = false, .schemes = {"Lua"}, .skippedSchemes = 0}));
}

TEST_F(AppStorePresetsTest, ImportedFilesAreKeptAtOnceOrAfterAReviewAndNeverTouchTheConfiguration) {
    const Configuration before = configuration();

    EXPECT_TRUE(
        store->presets().importPreset(write("notas.veskpreset", fileOf(shortcutPreset("notas", "Notas")))));
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(presets().notice(), PresetNotice::kept("Notas"));
    EXPECT_EQ(presets().selectedEntryID(), "mine.notas");

    // An unknown key is left out: no risk, but the user looks first.
    const std::string withIgnored =
        R"({"format": "kestrune.preset", "schemaVersion": 1, "preset": {"id": "p", "name": "P", "emoji": "",
        "keys": {"f13": {"type": "disabled"}, "f1": {"type": "disabled"}}}})";
    // True means that the file was accepted, not that it is stored. The count stays at 1 while the
    // review waits, and cancelling leaves it there.
    EXPECT_TRUE(store->presets().importPreset(write("p.veskpreset", withIgnored)));
    ASSERT_TRUE(presets().review().has_value());
    EXPECT_EQ(presets().review()->fileName(), "p.veskpreset");
    EXPECT_EQ(presets().review()->ignoredItems().size(), 1U);
    EXPECT_EQ(ownCount(), 1U);
    store->presets().cancelPresetReview();
    EXPECT_EQ(ownCount(), 1U);

    // A risky file kept without its risky keys, when something else is left.
    PresetDocument mixed = riskyPreset("misto");
    // This key is what survives. The preset has f1, f2 and f3; confirming without the risky keys
    // drops f1 and f2, so exactly f3 is stored.
    mixed.keys[KeyControl::f3] = Action::disabled();
    EXPECT_TRUE(store->presets().importPresetData(fileOf(mixed), "misto.veskpreset"));
    store->presets().confirmPresetReview(true);
    ASSERT_EQ(ownCount(), 2U);
    const std::optional<PresetEntry> kept = presets().selectedEntry();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->document.keys, (KeyActionMap{{KeyControl::f3, Action::disabled()}}));

    // One file that cannot be imported and the message it must show; what only names the case when
    // an expectation fails.
    struct Refusal {
        std::string what;
        std::filesystem::path file;
        std::string message;
    };
    PresetDocument nothing;
    nothing.id = "vazio";
    nothing.name = "Vazio";
    // The large file holds 65537 spaces, one byte more than 64 KiB. Spaces alone are no valid
    // preset either, so expecting the size message also fixes the order: the size is checked
    // before the contents are parsed. The absent file is never written.
    const std::vector<Refusal> refusals = {
        {"too large", write("big.veskpreset", std::string(65537, ' ')),
         PresetFileError::tooLarge(65537).userMessage()},
        {"missing", folder / "absent.veskpreset", PresetFileError::unreadable().userMessage()},
        {"a folder", folder.path(), PresetFileError::notRegularFile().userMessage()},
        {"not JSON", write("x.veskpreset", "{"), PresetFileError::malformed().userMessage()},
    };
    for (const Refusal& refusal : refusals) {
        // Clears the message of the round before, which could otherwise hide a refusal that says
        // nothing.
        store->runtime().dismissFailure();
        EXPECT_FALSE(store->presets().importPreset(refusal.file)) << refusal.what;
        EXPECT_EQ(store->runtime().failureMessage(), refusal.message) << refusal.what;
    }
    // A preset that does nothing is refused by the decoder with its own reason.
    store->runtime().dismissFailure();
    EXPECT_FALSE(store->presets().importPresetData(fileOf(nothing), "vazio.veskpreset"));
    // Only asks that some reason is shown, without fixing its wording.
    ASSERT_TRUE(store->runtime().failureMessage().has_value());
    EXPECT_EQ(ownCount(), 2U);
    EXPECT_EQ(configuration(), before);
    // Files were kept, cancelled and refused above, and none of it saved the configuration.
    EXPECT_TRUE(services.saved.empty());
}

TEST_F(AppStorePresetsTest, DropsAndOpenedFilesTakeOnlyALocalPresetFile) {
    const std::filesystem::path first = write("a.veskpreset", fileOf(shortcutPreset("a", "A")));
    const std::filesystem::path second = write("b.veskpreset", fileOf(shortcutPreset("b", "B")));
    const std::filesystem::path text = write("notes.txt", "hello");
    const std::filesystem::path capitals = write("C.VESKPRESET", fileOf(shortcutPreset("c", "C")));

    // Files of other kinds are passed over, so the preset is found although it is not the first in
    // the list.
    EXPECT_EQ(store->presets().presetFileToImport({text, second}), second);
    EXPECT_EQ(store->presets().presetFileToImport({text}), std::nullopt);
    // The extension has to match in case as well. Like the text file, this one is passed over
    // without a message.
    EXPECT_EQ(store->presets().presetFileToImport({capitals}), std::nullopt);
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
    // One web address refuses the whole drop, even though the first item is a usable local file.
    EXPECT_EQ(store->presets().presetFileToImport({first, "https://example.com/a.veskpreset"}), std::nullopt);
    EXPECT_EQ(store->runtime().failureMessage(), PresetFileError::notLocalFile().userMessage());

    store->runtime().dismissFailure();
    // With no local preset among the files there is nothing to show, so the presets area is not
    // asked to open.
    store->presets().openPresetFiles({text, "https://example.com/z.veskpreset"});
    EXPECT_FALSE(presets().isRevealRequested());
    // Only the first usable file is imported: a.veskpreset is kept and b.veskpreset is left, so
    // the count is 1.
    store->presets().openPresetFiles({text, first, second});
    EXPECT_TRUE(presets().isRevealRequested());
    ASSERT_EQ(ownCount(), 1U);
    EXPECT_EQ(presets().library().mine().front().name, "A");
}

TEST_F(AppStorePresetsTest, AProfileSavedAsAPresetSaysWhichKeysStayedBehind) {
    Configuration withRoutineKey = configuration();
    // The result of the search is used without a check, so the editor's profile has to be in the
    // configuration.
    Profile& editor = *std::ranges::find(withRoutineKey.profiles, editorID, &Profile::id);
    // This is the key that has to stay behind, because it starts a routine. The shortcut added
    // next to it can go into the preset.
    editor.keys[KeyControl::f3] = Action::runRoutine(ids.next());
    editor.keys[KeyControl::f4] = Action::shortcut(*ShortcutNotation::combo("⌘S"));
    store->configuration.set(withRoutineKey);

    EXPECT_TRUE(
        store->presets().savePresetFromProfile(editorID, "Meu editor", "✏️", PresetCategory::other, "", ""));
    ASSERT_TRUE(presets().selectedEntryID().has_value());
    const PresetEntry saved = *presets().library().entry(*presets().selectedEntryID());
    EXPECT_EQ(saved.origin, PresetOrigin::mine);
    EXPECT_EQ(saved.document.author, std::nullopt);
    EXPECT_FALSE(saved.document.keys.contains(KeyControl::f3));
    // The 1 counts the keys left out, here only f3.
    EXPECT_EQ(presets().notice(), PresetNotice::saved("Meu editor", 1));

    EXPECT_TRUE(store->presets().savePresetFromProfile(globalID, "Geral", "", PresetCategory::other,
                                                       "Para o dia a dia", "Ana"));
    const PresetDocument general = presets().library().entry(*presets().selectedEntryID())->document;
    EXPECT_EQ(general.author, "Ana");
    // The description typed reaches the saved preset.
    EXPECT_EQ(general.description, "Para o dia a dia");

    // An identifier that no profile has is refused quietly: the result is false and no message
    // appears.
    EXPECT_FALSE(store->presets().savePresetFromProfile(ids.next(), "X", "", PresetCategory::other, "", ""));
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
}

TEST_F(AppStorePresetsTest, OwnPresetsAreDuplicatedEditedAndDeletedButBuiltInOnesOnlyCopied) {
    useFactory({shortcutPreset("fabrica", "Fábrica")});
    store->presets().duplicatePreset("factory.fabrica");
    EXPECT_EQ(presets().notice(), PresetNotice::kept("Fábrica"));
    // Copied out as a string, because the selection changes several times below while this entry
    // is still needed.
    const std::string copy = *presets().selectedEntryID();
    EXPECT_TRUE(copy.starts_with("mine."));

    // Renaming keeps the entry's identifier, so the selection and later lookups by copy go on
    // working.
    store->presets().updatePreset(copy, "Minha", "🙂", PresetCategory::other, "Texto");
    EXPECT_EQ(presets().selectedEntryID(), copy);
    EXPECT_EQ(presets().library().entry(copy)->document.name, "Minha");
    // Editing makes no notice of its own, so the one from duplicating, with the old name, is still
    // there.
    EXPECT_EQ(presets().notice(), PresetNotice::kept("Fábrica"));

    const std::string other = keep(shortcutPreset("outro", "Outro"));
    // Both operations must be refused in the same way. The two lambdas have different types, and
    // std::function gives the list a single type to loop over.
    for (const auto& change :
         {std::function<void()>([&] { store->presets().deletePreset("factory.fabrica"); }),
          std::function<void()>([&] {
              store->presets().updatePreset("factory.fabrica", "X", "", PresetCategory::other, "");
          })}) {
        // Without this the second operation could pass on the message left by the first.
        store->runtime().dismissFailure();
        change();
        EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::factoryLocked().userMessage());
    }
    EXPECT_EQ(presets().library().entry("factory.fabrica")->document.name, "Fábrica");

    // Deleting another entry keeps the open one; deleting the open one closes it.
    presets().setSelectedEntryID(copy);
    // The copy had to be selected again just before this, because keeping the other preset had
    // moved the selection to it.
    store->presets().deletePreset(other);
    EXPECT_EQ(presets().selectedEntryID(), copy);
    store->presets().deletePreset(copy);
    EXPECT_EQ(presets().selectedEntryID(), std::nullopt);
    EXPECT_EQ(ownCount(), 0U);

    // A library that cannot write keeps everything as it was.
    services.ownPresets->failWrites(FileError{EIO, FileOperation::write, "x"});
    // Both own presets have been deleted by now, so the failed duplicate must leave the list
    // empty.
    const PresetLibrary library = presets().library();
    store->presets().duplicatePreset("factory.fabrica");
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::writeFailed().userMessage());
    EXPECT_EQ(presets().library().mine(), library.mine());
}

TEST_F(AppStorePresetsTest, ExportWritesAPresetFileOrSaysWhyNot) {
    useFactory({riskyPreset()});
    const std::filesystem::path file = folder / "exported.veskpreset";
    // The last argument says whether risky keys go into the file. With true both are written, as
    // reading the file back shows.
    EXPECT_TRUE(store->presets().exportPreset("factory.arriscado", file, true));
    EXPECT_EQ(presets().notice(), PresetNotice::exported("Arriscado"));
    const auto decoded = PresetCodec::decode(testing::contentOf(file));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->document.keys, riskyPreset().keys);

    // With false both keys are left out and nothing remains. The refusal has to come before the
    // file is created, or an empty or partial file would stay behind.
    EXPECT_FALSE(store->presets().exportPreset("factory.arriscado", folder / "other.veskpreset", false));
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::nothingLeft().userMessage());
    EXPECT_FALSE(std::filesystem::exists(folder / "other.veskpreset"));

    store->runtime().dismissFailure();
    // The folder in this path does not exist. Export does not create it but reports that writing
    // failed.
    EXPECT_FALSE(
        store->presets().exportPreset("factory.arriscado", folder / "missing" / "a.veskpreset", true));
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::writeFailed().userMessage());

    store->runtime().dismissFailure();
    // An unknown entry is refused without a message, as it is when adding a preset.
    EXPECT_FALSE(store->presets().exportPreset("factory.nenhum", file, true));
    EXPECT_EQ(store->runtime().failureMessage(), std::nullopt);
}

} // namespace
} // namespace kestrune
