/*
 * Checks the library that joins built-in presets with the user's own, which are kept as files in a
 * store. A library is a value: saving and updating write to the store and return a new library
 * with the affected entry, deleting returns just the new library, and the old value keeps its
 * lists. The store is shared between these values, so later steps in a test see files written by
 * earlier ones. Export and import are covered as well, along with the order of the entries.
 */
#include "PresetSamples.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetLibrary.hpp"
#include "VeskRules/Presets/PresetValidator.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The list is shared and constant, which lets one test compare addresses to prove that the library
// did not copy it.
PresetLibrary::Documents builtIn(std::vector<PresetDocument> documents) {
    return std::make_shared<const std::vector<PresetDocument>>(std::move(documents));
}

using testing::samplePreset;

// value() throws if encoding fails, so a bad sample ends the test instead of storing an empty
// file.
std::string fileOf(const PresetDocument& document) {
    return PresetCodec::encode(document).value();
}

std::vector<std::string> idsOf(const std::vector<PresetEntry>& entries) {
    std::vector<std::string> ids;
    for (const PresetEntry& entry : entries) {
        ids.push_back(entry.id());
    }
    return ids;
}

// A store whose folder cannot be listed.
class UnlistableStore final : public PresetStoring {
public:
    FileResult<std::vector<StoredPreset>> readAll() const override { return std::unexpected(error()); }
    // Reports success and counts the call, so a library that ignored the listing error would be
    // caught by the counter.
    FileResult<void> write(std::string_view, std::string_view) override {
        ++writes;
        return {};
    }
    FileResult<SlugSet> existingSlugs() const override { return std::unexpected(error()); }
    FileResult<void> remove(std::string_view) override { return {}; }

    int writes = 0;

private:
    static FileError error() { return {EACCES, FileOperation::listFolder, "presets"}; }
};

class PresetLibraryTest : public ::testing::Test {
protected:
    // Validation messages are compared as Portuguese text, so the language must stay fixed during
    // each test.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(PresetLibraryTest, BuildsFromTheCatalogAndTheFolder) {
    PresetDocument work = samplePreset("trabalho", "Zeta");
    work.category = PresetCategory::work;
    PresetDocument meetings = samplePreset("reunioes", "Alfa");
    meetings.category = PresetCategory::meetings;
    // Same id as the "Zeta" preset. The library drops such repeats, which is why three built-in
    // documents give a factory list of two.
    const PresetDocument repeated = samplePreset("trabalho", "Outro");
    PresetDocument otherId = samplePreset("corpo", "beta");
    // The first file has a body whose id differs from its slug, and the second is not valid JSON.
    // The broken one must be reported by its slug and not stop the others from loading.
    auto store = std::make_shared<InMemoryPresetStore>(std::vector<StoredPreset>{
        {"arquivo", fileOf(otherId)}, {"quebrado", "{"}, {"b-own", fileOf(samplePreset("b-own", "Alfa"))}});
    const PresetLibrary library(builtIn({meetings, work, repeated}), store);

    EXPECT_EQ(library.factory().size(), 2U);
    EXPECT_EQ(library.unusableFiles(), std::vector<std::string>{"quebrado"});
    ASSERT_EQ(library.mine().size(), 2U);
    EXPECT_EQ(library.mine()[0].id, "arquivo"); // the file's slug, not the body's id
    // Own presets come first, by name. Among built-in ones the category outranks the name: "Zeta"
    // in work precedes "Alfa" in meetings.
    EXPECT_EQ(idsOf(library.entries()), (std::vector<std::string>{"mine.b-own", "mine.arquivo",
                                                                  "factory.trabalho", "factory.reunioes"}));
    EXPECT_EQ(library.entry("mine.arquivo")->document.name, "beta");
    // Entries are found by the full id with its origin prefix; the bare slug matches nothing.
    EXPECT_EQ(library.entry("arquivo"), std::nullopt);
    EXPECT_EQ(library.count(PresetQuery::all()), 4U);
    EXPECT_EQ(library.search(PresetQuery::all()), library.entries());
}

TEST_F(PresetLibraryTest, SharesABuiltInListWhoseIdsDoNotRepeat) {
    const PresetLibrary::Documents documents = builtIn({samplePreset("a", "A"), samplePreset("b", "B")});
    const PresetLibrary library(documents, std::make_shared<InMemoryPresetStore>());
    // With no repeated ids there is nothing to filter, so the library keeps the caller's list
    // itself, and the library made by saving shares it too.
    EXPECT_EQ(&library.factory(), documents.get());
    const auto saved = library.savingMine(samplePreset("c", "C"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(&saved->library.factory(), documents.get());
}

TEST_F(PresetLibraryTest, SavingChoosesAFreeSlugAndWritesTheFile) {
    // A file that cannot be read as a preset still occupies its slug, because saving under that
    // name would overwrite it.
    auto store =
        std::make_shared<InMemoryPresetStore>(std::vector<StoredPreset>{{"notas-2", "not a preset"}});
    const PresetLibrary library(builtIn({samplePreset("notas", "Notas")}), store);

    // The slug comes from the trimmed name, not from the document's id "whatever". "notas" belongs
    // to the built-in preset and "notas-2" to the unusable file, so the search ends at "notas-3".
    auto saved = library.savingMine(samplePreset("whatever", "  Notas "));
    ASSERT_TRUE(saved.has_value()) << saved.error().userMessage();
    EXPECT_EQ(saved->entry.id(), "mine.notas-3"); // the built-in id and the unusable file are taken
    EXPECT_EQ(saved->entry.document.name, "Notas");
    EXPECT_EQ(saved->library.mine().size(), 1U);
    EXPECT_TRUE(library.mine().empty()); // the old value is unchanged
    EXPECT_TRUE(store->existingSlugs()->contains("notas-3"));

    // Duplicating goes through the same search and takes the next free number.
    auto copy = saved->library.duplicating(saved->entry);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->entry.document.id, "notas-4");

    PresetDocument routine = samplePreset("r", "Rotina");
    routine.keys[KeyControl::f5] = Action::runRoutine(Uuid{});
    // Validation runs before the write, and its message becomes the detail of the error.
    EXPECT_EQ(library.savingMine(routine),
              std::unexpected(PresetLibraryError::invalid("Rotinas não viajam em presets.")));

    // The cause, here a full disk, is reduced to the general writeFailed.
    store->failWrites(FileError{ENOSPC, FileOperation::write, "x"});
    EXPECT_EQ(library.savingMine(samplePreset()), std::unexpected(PresetLibraryError::writeFailed()));
}

// Saving must not create a file that the decoder would then refuse, or the preset would turn up as
// unusable on the next load.
TEST_F(PresetLibraryTest, RefusesToSaveWhatCouldNotBeReadBack) {
    auto store = std::make_shared<InMemoryPresetStore>();
    const PresetLibrary library({}, store);
    // Valid, but its file would pass 64 KiB: every text at its limit, in four-byte letters.
    const auto letters = [](std::size_t count) {
        std::string text;
        for (std::size_t index = 0; index < count; ++index) {
            // U+1D49C takes four bytes in UTF-8, so text limits counted in characters allow four
            // times as many bytes.
            text += "\U0001D49C";
        }
        return text;
    };
    PresetDocument crowded = samplePreset("x", "Cheio");
    crowded.description = letters(280);
    for (const KeyControl control : allCases<KeyControl>()) {
        // Each key adds 500 × 4 = 2000 bytes of text and 40 × 4 = 160 of label. The label appears
        // again in eight translations, giving 2000 + 9 × 160 = 3440 bytes per key before any JSON
        // syntax.
        crowded.keys[control] = Action::typeText(letters(500));
        crowded.keyLabels[control] = letters(40);
    }
    for (const char* code : {"en", "es", "fr", "de", "it", "nl", "sv", "da"}) {
        // Copies the labels, so the loop that fills them must run first.
        crowded.translations[code] = {"N", letters(280), crowded.keyLabels};
    }
    // Proves that the validator accepts the document, so the refusal below comes from the size of
    // the file and not from its content.
    ASSERT_TRUE(PresetValidator::problems(crowded).empty());
    const auto bytes = PresetCodec::encode(crowded);
    ASSERT_FALSE(PresetCodec::decode(*bytes).has_value()) << "the sample should exceed the file limits";
    EXPECT_EQ(library.savingMine(crowded), std::unexpected(PresetLibraryError::writeFailed()));
    // The check happens before the write: nothing may be left in the store.
    EXPECT_TRUE(store->existingSlugs()->empty());
    EXPECT_EQ(library.exportData({crowded, PresetOrigin::factory}, true),
              std::unexpected(PresetLibraryError::writeFailed()));
}

TEST_F(PresetLibraryTest, TheLimitCountsEveryFileTheFolderWouldList) {
    std::vector<StoredPreset> files;
    for (int index = 0; index < 299; ++index) {
        // The bodies share the id "p", but the slugs p0 to p298 differ, and the slug is what
        // identifies an own preset.
        files.push_back({"p" + std::to_string(index), fileOf(samplePreset("p", "P"))});
    }
    auto store = std::make_shared<InMemoryPresetStore>(files);
    const PresetLibrary library({}, store);
    ASSERT_EQ(library.mine().size(), 299U);
    // Brings the folder from 299 to 300 files. The limit is inclusive, so this one passes and the
    // next is refused.
    auto saved = library.savingMine(samplePreset("n", "Nova"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->library.savingMine(samplePreset("n", "Mais")),
              std::unexpected(PresetLibraryError::full()));

    // An unreadable file is one of the 300 the folder lists.
    files.pop_back();
    // Now 298 good files and one broken make 299, which leaves room for one more.
    files.push_back({"quebrado", "{"});
    const PresetLibrary withBroken({}, std::make_shared<InMemoryPresetStore>(files));
    ASSERT_TRUE(withBroken.savingMine(samplePreset("n", "Nova")).has_value());
    files.push_back({"outro-quebrado", "{"});
    // Built on a fresh store, because the save above added a file to the previous one. 298 good
    // and two broken files make 300, so saving is refused although mine() holds only 298.
    const PresetLibrary twoBroken({}, std::make_shared<InMemoryPresetStore>(files));
    EXPECT_EQ(twoBroken.mine().size(), 298U);
    EXPECT_EQ(twoBroken.savingMine(samplePreset("n", "Nova")), std::unexpected(PresetLibraryError::full()));
}

// Construction succeeds even though the folder cannot be read. Saving is refused, since without
// the list of slugs a write could overwrite an existing file.
TEST_F(PresetLibraryTest, RefusesToSaveWhenTheFolderCannotBeListed) {
    auto store = std::make_shared<UnlistableStore>();
    const PresetLibrary library({}, store);
    EXPECT_EQ(library.savingMine(samplePreset()), std::unexpected(PresetLibraryError::writeFailed()));
    EXPECT_EQ(store->writes, 0);
}

TEST_F(PresetLibraryTest, UpdatingAndDeleting) {
    auto store = std::make_shared<InMemoryPresetStore>();
    const PresetLibrary empty(builtIn({samplePreset("fabrica", "Fábrica")}), store);
    PresetDocument translated = samplePreset("x", "Notas");
    translated.translations["en"] = {"Notes", "", {}};
    const PresetLibrary library = empty.savingMine(translated)->library;

    // Changing the name keeps the slug: the preset stays "notas" and does not become "caderno", so
    // its file is replaced and no second one appears. The translations are dropped, because
    // "Notes" would no longer match the new name.
    auto updated = library.updating("notas", "Caderno", "📓", PresetCategory::writing, "Nova descrição");
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(updated->entry.id(), "mine.notas");
    EXPECT_EQ(updated->entry.document.name, "Caderno");
    EXPECT_TRUE(updated->entry.document.translations.empty());
    EXPECT_EQ(updated->library.mine().size(), 1U);
    EXPECT_EQ(PresetCodec::decode(store->readAll()->front().data)->document.name, "Caderno");

    // A built-in id gives its own error, distinct from that of an unknown id.
    EXPECT_EQ(library.updating("fabrica", "X", "", PresetCategory::other, ""),
              std::unexpected(PresetLibraryError::factoryLocked()));
    EXPECT_EQ(library.deleting("nenhum"), std::unexpected(PresetLibraryError::notFound()));
    EXPECT_EQ(library.updating("notas", "", "", PresetCategory::other, ""),
              std::unexpected(PresetLibraryError::invalid("O preset precisa de um nome.")));

    // The simulated failure also applies to removal. It must be cleared with nullopt before the
    // real deletion below can succeed.
    store->failWrites(FileError{EIO, FileOperation::remove, "x"});
    EXPECT_EQ(library.deleting("notas"), std::unexpected(PresetLibraryError::deleteFailed()));
    store->failWrites(std::nullopt);
    auto deleted = library.deleting("notas");
    ASSERT_TRUE(deleted.has_value());
    EXPECT_TRUE(deleted->mine().empty());
    EXPECT_TRUE(store->readAll()->empty());
}

TEST_F(PresetLibraryTest, ExportAndImportWithOrWithoutRiskyActions) {
    auto store = std::make_shared<InMemoryPresetStore>();
    const PresetLibrary library({}, store);
    PresetDocument risky = samplePreset("arriscado", "Arriscado");
    risky.keys = {{KeyControl::f3, Action::typeText("rm -rf")}};
    risky.keyLabels[KeyControl::f3] = "Limpar";

    // The only action types text, which counts as risky. Leaving it out empties the preset, and
    // that is reported as an error instead of exporting an empty file.
    EXPECT_EQ(library.exportData({risky, PresetOrigin::factory}, false),
              std::unexpected(PresetLibraryError::nothingLeft()));
    const auto bytes = library.exportData({risky, PresetOrigin::factory}, true);
    ASSERT_TRUE(bytes.has_value());

    const auto preview = PresetLibrary::previewImport(*bytes, "arriscado.veskpreset");
    ASSERT_TRUE(preview.has_value());
    EXPECT_TRUE(preview->needsReview());
    EXPECT_EQ(preview->risk.items.size(), 1U);
    // The flag has the opposite sense to the one in exportData: here true removes the risky
    // actions, while there true keeps them.
    EXPECT_EQ(library.importing(*preview, true), std::unexpected(PresetLibraryError::nothingLeft()));
    auto imported = library.importing(*preview, false);
    ASSERT_TRUE(imported.has_value());
    EXPECT_EQ(imported->entry.document.keys, risky.keys);

    // An empty array is valid JSON but not a preset, hence wrongFormat and not malformed.
    EXPECT_EQ(PresetLibrary::previewImport("[]", "x"), std::unexpected(PresetFileError::wrongFormat()));
}

// A preset for a macOS app that neither exists here nor has a counterpart goes after the rest of its
// origin, which keep their own order: own ones by name, built-in ones by category and name.
TEST_F(PresetLibraryTest, PresetsUsableHereComeFirstInEachOrigin) {
    const auto preset = [](std::string id, std::string name, PresetCategory category,
                           std::vector<AppReference> apps) {
        PresetDocument document = samplePreset(std::move(id), std::move(name));
        document.category = category;
        document.apps = std::move(apps);
        return document;
    };
    // The Finder preset alone counts as unusable here. Calculator is treated as having a
    // counterpart, and an identifier that is merely unknown is not held against a preset.
    const AppReference finder{"com.apple.finder", "Finder"};
    const AppReference calculator{"com.apple.calculator", "Calculadora"};
    const AppReference code{"code", "Code"};
    const AppReference unknown{"org.example.Somewhere", "Algum"};
    const PresetDocument builtIns[] = {
        preset("arquivos", "Arquivos", PresetCategory::work, {finder}),
        preset("contas", "Contas", PresetCategory::work, {calculator}),
        preset("luzes", "Luzes", PresetCategory::lights, {}),
        preset("codigo", "Código", PresetCategory::development, {code}),
        preset("ambos", "Ambos", PresetCategory::work, {finder, code}),
        preset("zeta", "Zeta", PresetCategory::meetings, {finder}),
    };
    auto store = std::make_shared<InMemoryPresetStore>(std::vector<StoredPreset>{
        {"a-mac", fileOf(preset("a-mac", "A", PresetCategory::work, {finder}))},
        {"b-outro", fileOf(preset("b-outro", "B", PresetCategory::work, {unknown}))},
    });
    const PresetLibrary library(builtIn({std::begin(builtIns), std::end(builtIns)}), store);
    // "ambos" stays in front because one usable app, Code, is enough. "arquivos" and "zeta" need
    // Finder alone and go last, still ordered by category between themselves. The same rule puts
    // own preset "B" before "A".
    EXPECT_EQ(
        idsOf(library.entries()),
        (std::vector<std::string>{"mine.b-outro", "mine.a-mac", "factory.ambos", "factory.contas",
                                  "factory.codigo", "factory.luzes", "factory.arquivos", "factory.zeta"}));
}

// Apps are matched by identifier, and the first name found wins: "Notes" from the first preset,
// not "Notas" from the second. The result is sorted by name, not in the order the presets list
// them.
TEST_F(PresetLibraryTest, AppsOnceEachByName) {
    PresetDocument a = samplePreset("a", "A");
    a.apps = {{"com.example.zed", "zed"}, {"com.example.notes", "Notes"}};
    PresetDocument b = samplePreset("b", "B");
    b.apps = {{"com.example.notes", "Notas"}, {"com.example.arc", "Arc"}};
    const PresetLibrary library(builtIn({a, b}), std::make_shared<InMemoryPresetStore>());
    EXPECT_EQ(library.apps(),
              (std::vector<AppReference>{
                  {"com.example.arc", "Arc"}, {"com.example.notes", "Notes"}, {"com.example.zed", "zed"}}));
}

} // namespace
} // namespace kestrune
