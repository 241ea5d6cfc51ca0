/*
 * Takes a configuration file out of the app and back in, and checks what the user is told on the
 * way. The card tests click a button, answer the file request that the scripted panels recorded,
 * and let the store call the fixture's services; the result is an outcome line or a review sheet.
 * The sheet tests skip the panels and hand a pending import straight to the sheet. What a service
 * should return is set before the panel is answered, because the answer sets off the whole chain.
 * The last test sends the hostile sample through a preview store of its own.
 */
#include "ScriptedFilePanels.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Settings/ConfigurationFileNaming.hpp"
#include "VeskUI/Settings/ImportReviewText.hpp"
#include "VeskUI/Settings/Views/ImportReviewSheet.hpp"
#include "VeskUI/Settings/Views/SettingsConfigurationSection.hpp"
#include "VeskUI/Snapshots/ConfigImportSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace kestrune {
namespace {

// A file whose app action opens one app under another's name: it needs a look before it is installed.
Configuration configImportNeedingReview(const std::string& profileName = "Trabalho") {
    // A fixed start makes the identifiers the same on every call.
    SequenceUuidGenerator seed(900);
    Configuration configuration = Configuration::factory(seed);
    configuration.profiles.front().customName = profileName;
    // This key is what makes the file wait for an answer: a plain factory configuration is
    // installed at once in the import test below.
    configuration.profiles.front().keys[KeyControl::forwardDelete] = Action::typeText("oi");
    return configuration;
}

// Puts the real section between scripted file panels and the fixture's store. The helpers click,
// then answer the newest request, so a test reads as one export or import per line.
class ConfigurationCardTest : public AppStoreTest {
protected:
    testing::ScriptedFilePanels panels;
    QWidget window;
    SettingsConfigurationSection* card = nullptr;

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        card = new SettingsConfigurationSection(store->configurationFiles(), panels, &window);
        window.show();
    }
    void TearDown() override {
        // Deleting the card takes it out of the window's children, so the window does not delete
        // it a second time.
        delete card;
        Animations::setInstant(false);
        // Objects marked for later deletion wait for an event loop, and none runs here. Delivering
        // those events now lets them go while the store and the panels still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An empty path stands for a cancelled panel. The ASSERT guards back(), and when it fails it
    // leaves this helper but not the calling test.
    void exportTo(std::optional<std::filesystem::path> file) {
        QTest::mouseClick(card->exportButton(), Qt::LeftButton);
        ASSERT_FALSE(panels.saved.empty());
        panels.saved.back().answer(std::move(file));
    }
    void importFrom(std::optional<std::filesystem::path> file) {
        QTest::mouseClick(card->importButton(), Qt::LeftButton);
        ASSERT_FALSE(panels.opened.empty());
        panels.opened.back().answer(std::move(file));
    }
    // Tells a hidden line, nullopt, from a shown one, whatever text the hidden label may still
    // hold.
    std::optional<QString> outcome() const {
        if (!card->outcomeRow()->isVisibleTo(&window)) {
            return std::nullopt;
        }
        return card->outcomeLine()->text();
    }
    std::string outcomeSymbol() const { return card->outcomeSymbol()->symbolName(); }
};

TEST_F(ConfigurationCardTest, ExportTellsWhereItWroteAndACancelledPanelKeepsTheLine) {
    EXPECT_EQ(outcome(), std::nullopt);
    exportTo("/home/ana/Kestrune-2026-11-16.json");
    // Refers to an entry inside panels.saved, so it is read before the next export adds another.
    const SaveFileRequest& asked = panels.saved.front().request;
    // The first check ties the proposed name to the fixture's clock and calendar, the next one
    // pins how that name is written.
    EXPECT_EQ(asked.proposedName, QString::fromStdString(ConfigurationFileNaming::suggestedName(
                                      mainLoop.clock().wallNow(), calendar)));
    EXPECT_EQ(asked.proposedName, QStringLiteral("Kestrune-2026-11-16.json"));
    EXPECT_EQ(asked.fileFilter, QStringLiteral("JSON (*.json)"));
    EXPECT_EQ(asked.suffix, QStringLiteral("json"));
    EXPECT_EQ(asked.message, QStringLiteral("Escolha onde salvar a configuração do Kestrune."));
    EXPECT_EQ(services.exportedTo, std::vector<std::filesystem::path>{"/home/ana/Kestrune-2026-11-16.json"});
    EXPECT_EQ(outcome(), QStringLiteral("Configuração exportada para “Kestrune-2026-11-16.json”."));
    EXPECT_EQ(outcomeSymbol(), "checkmark.circle.fill");

    // Cancelling changes neither the line nor the services' record, which still holds one path.
    exportTo(std::nullopt);
    EXPECT_EQ(outcome(), QStringLiteral("Configuração exportada para “Kestrune-2026-11-16.json”."));
    EXPECT_EQ(services.exportedTo.size(), 1U);

    // This error has no message, so the store falls back on its general wording. The import test
    // below gives one and sees it shown word for word.
    services.exportRefusal = ServiceError{};
    exportTo("/readonly/x.json");
    EXPECT_EQ(outcome(), QStringLiteral("Não consegui exportar a configuração."));
    // The same words reach the runtime's failure message as well as the card's own line.
    EXPECT_EQ(store->runtime().failureMessage(), "Não consegui exportar a configuração.");
    EXPECT_EQ(outcomeSymbol(), "exclamationmark.triangle.fill");
}

TEST_F(ConfigurationCardTest, ImportInstallsACleanFileAndTellsAFailureInTheStoresWords) {
    services.imported = std::unexpected(ServiceError{"Esse arquivo não serve como configuração: vazio"});
    importFrom("/home/ana/nada.json");
    EXPECT_EQ(outcome(), QStringLiteral("Esse arquivo não serve como configuração: vazio"));
    EXPECT_EQ(outcomeSymbol(), "exclamationmark.triangle.fill");

    SequenceUuidGenerator seed(900);
    services.imported = Configuration::factory(seed);
    // A load problem is reported first so that the import has something to end; the check on
    // configurationProblem would otherwise pass without proving anything.
    runtime().reportLoad(ConfigurationLoadOutcome::Unreadable{"broken", initial});
    importFrom("/home/ana/limpa.json");
    EXPECT_EQ(outcome(), QStringLiteral("Configuração importada de “limpa.json”."));
    // Nothing in the factory configuration calls for a look, so it goes in without a sheet.
    EXPECT_EQ(card->reviewSheet(), nullptr);
    EXPECT_EQ(store->configurationProblem.value(), std::nullopt);
    EXPECT_EQ(panels.opened.back().request.prompt, QStringLiteral("Importar"));
    // One JSON file: folders are only gone into.
    EXPECT_EQ(panels.opened.back().request.fileFilter, QStringLiteral("JSON (*.json)"));
}

TEST_F(ConfigurationCardTest, AFileNeedingReviewOpensTheSheetWhoseAnswersGoThroughTheStore) {
    // Leaves an outcome line on the card, so that its disappearance below can be seen.
    exportTo("/home/ana/antes.json");
    services.imported = configImportNeedingReview();
    importFrom("/tmp/revisar.json");
    // The review decides: the earlier line goes.
    EXPECT_EQ(outcome(), std::nullopt);
    ASSERT_NE(card->reviewSheet(), nullptr);
    // The card hands out the dialog; the sheet under test is a widget inside it.
    auto* sheet = card->reviewSheet()->findChild<ImportReviewSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fileName()->text(), QStringLiteral("revisar.json"));

    // Return confirms nothing; Escape cancels through the store, and nothing is installed.
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_TRUE(store->configurationFiles().pendingImport.value().has_value());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_TRUE(services.installedImports.empty());
    EXPECT_EQ(outcome(), std::nullopt);
    // Deferred deletions have to be delivered by hand here, before checking that the card has let
    // go of the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card->reviewSheet(), nullptr);

    // The window system closing the sheet cancels it the same way.
    importFrom("/tmp/revisar.json");
    ASSERT_NE(card->reviewSheet(), nullptr);
    // Closing a QDialog from its window frame ends in reject(), so calling it stands for that
    // path.
    card->reviewSheet()->reject();
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    EXPECT_TRUE(services.installedImports.empty());

    importFrom("/tmp/revisar.json");
    ASSERT_NE(card->reviewSheet(), nullptr);
    // The earlier pointer belonged to a dialog that is gone, so the sheet is looked up again.
    sheet = card->reviewSheet()->findChild<ImportReviewSheet*>();
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(store->configurationFiles().pendingImport.value(), std::nullopt);
    // One install after three imports of this file: the two cancelled ones left nothing behind.
    EXPECT_EQ(services.installedImports.size(), 1U);
    EXPECT_EQ(outcome(), QStringLiteral("Configuração importada de “revisar.json”."));
}

TEST(ImportReviewTextTest, PlacesReadAsTheProfileAndTheKeyOrTheRoutinesStep) {
    UIStrings::bootstrap();
    // No fixture sets a language here, so the test opens its own scope for the Portuguese texts.
    const L10n::LanguageScope portuguese(AppLanguage::portuguese, {});
    using Place = ConfigurationReviewPlace;
    EXPECT_EQ(ImportReviewText::placeLabel(Place::key("Trabalho", KeyControl::forwardDelete)),
              "Trabalho · Del");
    EXPECT_EQ(ImportReviewText::placeLabel(Place::key("Trabalho", KeyControl::f5)), "Trabalho · F5");
    // Pressing the knob and a knob place read the same, and the number given to the knob place
    // does not appear in the label.
    EXPECT_EQ(ImportReviewText::placeLabel(Place::key("Trabalho", KeyControl::knobPress)), "Trabalho · Knob");
    EXPECT_EQ(ImportReviewText::placeLabel(Place::knob("Trabalho", 3)), "Trabalho · Knob");
    // The step number is printed as given, so whoever builds the place counts from 1.
    EXPECT_EQ(ImportReviewText::placeLabel(Place::step("Backup", 3)), "Rotina “Backup” · passo 3");
    EXPECT_EQ(ImportReviewText::countLine(1), "1 itens abrem, digitam ou executam algo");

    // Opened while the Portuguese scope is still alive: the inner scope decides, and the two close
    // in reverse order. Profile and routine names are the user's data and stay as they are.
    const L10n::LanguageScope english(AppLanguage::english, {});
    EXPECT_EQ(ImportReviewText::placeLabel(Place::step("Backup", 3)), "Routine “Backup” · step 3");
    EXPECT_EQ(ImportReviewText::placeLabel(Place::knob("Work", 0)), "Work · Knob");
    EXPECT_EQ(ImportReviewText::countLine(50), "50 items open, type or run something");
}

class ImportReviewSheetTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Lets the store's own review build the pending import instead of writing one by hand. The
    // configuration must need a review, or nothing is left pending; the EXPECT then fails and an
    // empty import is returned, so the test goes on without reading a missing value.
    PendingConfigurationImport pendingOf(Configuration imported) {
        store->configurationFiles().reviewOrApply(imported, "arquivo.json");
        EXPECT_TRUE(store->configurationFiles().pendingImport.value().has_value());
        return store->configurationFiles().pendingImport.value().value_or(PendingConfigurationImport{});
    }
};

TEST_F(ImportReviewSheetTest, ShowsOnlyWhatTheReviewFound) {
    // A name mismatch alone: chips, no count line, no list.
    services.apps = {{editorApp.bundleID, "Bloco de Notas"}};
    SequenceUuidGenerator seed(900);
    Configuration renamed = Configuration::factory(seed);
    Profile editor;
    // Takes the next identifier from the generator that built the configuration, which keeps the
    // profile's apart from those before it.
    editor.id = seed.next();
    editor.kind = ProfileKind::app(editorApp);
    renamed.profiles.push_back(editor);
    // The two handlers do nothing, because this test reads the sheet and does not answer it.
    const ImportReviewSheet mismatch(services, pendingOf(renamed), [] {}, [] {});
    EXPECT_EQ(mismatch.chips().size(), 1U);
    EXPECT_EQ(mismatch.countLine(), nullptr);
    EXPECT_EQ(mismatch.lines(), nullptr);
    EXPECT_EQ(mismatch.terminalWarning(), nullptr);
    EXPECT_EQ(mismatch.serverDictationLine(), nullptr);
    EXPECT_EQ(mismatch.width(), ImportReviewSheet::sheetWidth);

    // Text typed into a terminal alone: the warning without a count line.
    PendingConfigurationImport typing;
    typing.fileName = "terminal.json";
    typing.review.typesIntoTerminal = true;
    const ImportReviewSheet warning(services, typing, [] {}, [] {});
    ASSERT_NE(warning.terminalWarning(), nullptr);
    EXPECT_EQ(warning.terminalWarning()->text(),
              QStringLiteral("Digita num terminal: o texto roda como comando"));
    EXPECT_EQ(warning.countLine(), nullptr);

    // Dictation through servers turned on by the file: kept off, and the sheet says so.
    Configuration servers = configImportNeedingReview();
    // Added to a configuration that already needs a review, so that the file is sure to stay
    // pending.
    servers.dictationAllowsServers = true;
    const ImportReviewSheet dictation(services, pendingOf(servers), [] {}, [] {});
    ASSERT_NE(dictation.serverDictationLine(), nullptr);
    EXPECT_EQ(dictation.serverDictationLine()->text(),
              qTranslated(PendingConfigurationImport::serverDictationKeptOff));
}

TEST_F(ImportReviewSheetTest, ManyLinesScrollInsideTheirFrameAndAreMadeAsTheyShow) {
    SequenceUuidGenerator seed(900);
    Configuration many = Configuration::factory(seed);
    std::vector<RoutineStep> steps;
    // Ten routines share these 50 typing steps, and each step gives one review line: 10 * 50 =
    // 500. The size is asserted before the sheet is built, since the checks on scrolling rest on
    // it.
    for (int step = 0; step < 50; ++step) {
        steps.emplace_back(RoutineStep::TypeText{"oi"});
    }
    for (int routine = 0; routine < 10; ++routine) {
        many.routines.push_back({seed.next(), "Rotina " + std::to_string(routine), std::nullopt, steps});
    }
    const PendingConfigurationImport pending = pendingOf(many);
    ASSERT_EQ(pending.review.lines.size(), 500U);
    ImportReviewSheet sheet(services, pending, [] {}, [] {});
    sheet.show();
    ASSERT_NE(sheet.lines(), nullptr);
    EXPECT_EQ(sheet.countLine()->text(), QStringLiteral("500 itens abrem, digitam ou executam algo"));
    // The list asks for its maximum height and no more, whatever its 500 lines would take.
    EXPECT_EQ(sheet.lines()->sizeHint().height(), ImportReviewLineList::maximumHeight);
    // Rows become widgets as they come into view, so fewer than 500 exist after showing.
    EXPECT_LT(sheet.lines()->builtRowCount(), 500U);
    EXPECT_EQ(sheet.lines()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const auto* firstPlace = sheet.lines()->row(0)->findChild<QLabel*>();
    ASSERT_NE(firstPlace, nullptr);
    // The routine's number is part of its name and starts at 0 in the loop above, while steps are
    // counted from 1.
    EXPECT_EQ(firstPlace->text(), QStringLiteral("Rotina “Rotina 0” · passo 1"));
}

TEST_F(ImportReviewSheetTest, AFewLinesTakeNoMoreRoomThanTheyNeed) {
    // Lines that wrap and detail boxes: rows whose widgets alone would ask for more height.
    SequenceUuidGenerator seed(900);
    const Configuration few = ConfigImportSnapshots::hostile(seed);
    ImportReviewSheet sheet(services, pendingOf(few), [] {}, [] {});
    // Its whole height: a window of its own would be held to a share of the screen.
    sheet.resize(sheet.sizeHint());
    sheet.show();
    // Row heights depend on the final width, so the layout is settled before they are measured.
    QCoreApplication::processEvents();
    ImportReviewLineList* list = sheet.lines();
    ASSERT_NE(list, nullptr);
    int rows = 0;
    for (int line = 0; line < list->model()->rowCount(); ++line) {
        rows += list->visualRect(list->model()->index(line, 0)).height();
    }
    // Staying under the cap comes first: only then does the equality below show that the list fits
    // its rows, without blank space or scrolling, and not that it was cut at the maximum.
    EXPECT_LT(rows, ImportReviewLineList::maximumHeight);
    EXPECT_EQ(list->viewport()->height(), rows);
    // Its scroll bar is drawn in the look's colours, not in Qt's own.
    EXPECT_EQ(list->verticalScrollBar()->palette().color(QPalette::Window), colorOf(Palette::base()));
}

TEST(ConfigImportSnapshotsTest, TheHostileFileIsReviewedUnderItsOwnNameWithEveryDisguiseFound) {
    UIStrings::bootstrap();
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids(1);
    // Shared with the preview store, so the test can set the import result now and still read it
    // at the end.
    auto services = std::make_shared<PreviewServices>(mainLoop);
    services->importResult = ConfigImportSnapshots::hostile(ids);
    PreviewAppStore preview =
        PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids, allGoodAppStatus(), services);
    // A copy taken before the import, to prove that a file under review changes nothing yet.
    const Configuration before = preview.store->configuration.value();
    // Success here means that the file was read and is waiting, not that it was installed.
    ASSERT_TRUE(preview.store->configurationFiles().importConfiguration(
        std::filesystem::path(ConfigImportSnapshots::importedPath)));
    const std::optional<PendingConfigurationImport>& pending =
        preview.store->configurationFiles().pendingImport.value();
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->fileName, "do-Marta.json");
    EXPECT_EQ(preview.store->configuration.value(), before);

    std::vector<std::string> places;
    for (const ConfigurationReviewLine& line : pending->review.lines) {
        places.push_back(ImportReviewText::placeLabel(line.place));
    }
    // The name comes from the pending configuration itself, so the labels expected below follow
    // the sample.
    const std::string everyApp = pending->configuration.profiles.front().displayName();
    // Looks for the places anywhere in the list, so their order is left open.
    EXPECT_NE(std::ranges::find(places, everyApp + " · F5"), places.end());
    EXPECT_NE(std::ranges::find(places, everyApp + " · Knob"), places.end());
    EXPECT_NE(std::ranges::find(places, "Rotina “Backup do dia” · passo 2"), places.end());
    EXPECT_TRUE(pending->review.hasNameMismatch());
    // The target is optional, so its presence is tested before it is asked whether it is verified.
    const auto notInstalled =
        std::ranges::find_if(pending->review.lines, [](const ConfigurationReviewLine& line) {
            return line.reviewed.target && !line.reviewed.target->isVerified();
        });
    EXPECT_NE(notInstalled, pending->review.lines.end());

    // Built again: fresh identifiers.
    EXPECT_NE(ConfigImportSnapshots::hostile(ids).profiles.front().id,
              services->importResult->profiles.front().id);
}

} // namespace
} // namespace kestrune
