/*
 * Checks the ready-made screens used for routine snapshots: their names, sizes and order, the
 * state each one is built in, and that they render to images. The fixture builds a screen by name,
 * then reads its widget or the store behind it, so most tests compare live state and not pixels.
 * Only the last test goes through the whole render, writing the files to a temporary folder and
 * comparing a single screen with a golden image.
 */
#include "GoldenImages.hpp"
#include "Platform/Text/Text.hpp"
#include "SnapshotTestContext.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Routines/RoutineText.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Routines/Views/RoutineActionEditor.hpp"
#include "VeskUI/Routines/Views/RoutineEditorSheet.hpp"
#include "VeskUI/Routines/Views/RoutineReportView.hpp"
#include "VeskUI/Routines/Views/RoutineStepCard.hpp"
#include "VeskUI/Routines/Views/RoutineStepEditors.hpp"
#include "VeskUI/Settings/Views/ImportReviewSheet.hpp"
#include "VeskUI/Snapshots/MainSnapshots.hpp"
#include "VeskUI/Snapshots/RoutineSnapshots.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotRequest.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <tuple>

namespace kestrune {
namespace {

using testing::matchesGolden;
using testing::TemporaryFolder;

// Narrows the base fixture to the routine screens, so tests need only a name. Screens from another
// list, such as the main window's, have to go through the base fixture's own helpers.
class RoutineSnapshotsTest : public testing::SnapshotScreensTest {
protected:
    SnapshotView& built(std::string_view name) {
        return SnapshotScreensTest::built(RoutineSnapshots::screens(), name);
    }
    RoutineEditorSheet& sheet(std::string_view name) {
        // The cast is to a reference, so a screen whose widget is not the sheet itself throws
        // std::bad_cast and fails the test at once, with no null to check for.
        return dynamic_cast<RoutineEditorSheet&>(*built(name).widget);
    }
    AppStore& storeOf(std::string_view name) { return builtStore(RoutineSnapshots::screens(), name); }

    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(RoutineSnapshotsTest, TenScreensInTheirOrderAllDrawnAsTheKeyWindow) {
    const QSize editor(580, 660), window(1120, 860), menu(320, 560);
    const std::vector<std::pair<std::string, QSize>> expected{
        {"routine-editor", editor},        {"routine-editor-commands", editor},
        {"routine-editor-new", editor},    {"routine-editor-report", editor},
        {"main-key-routine", window},      {"main-key-routine-empty", window},
        {"menubar-routines", menu},        {"menubar-routines-running", menu},
        {"menubar-routines-failed", menu}, {"import-review-routines", QSize(620, 620)},
    };
    std::vector<std::pair<std::string, QSize>> shown;
    for (const SnapshotScreen& screen : RoutineSnapshots::screens()) {
        shown.emplace_back(screen.name, screen.size);
        EXPECT_TRUE(screen.inKeyWindow) << screen.name;
    }
    // Compared as a whole list, so the order counts as well as the names and sizes. A screen
    // added, renamed or moved has to be changed here too.
    EXPECT_EQ(shown, expected);

    std::vector<std::string> names;
    for (const Routine& routine : RoutineSnapshots::routineConfiguration(building.ids).routines) {
        names.push_back(routine.displayName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Modo trabalho", "Início do dia", "Fim do dia",
                                               "Pausa para o café"}));
}

TEST_F(RoutineSnapshotsTest, TheEditorScreensShowTheirDraftsAndTheFailedRun) {
    const RoutineEditorSheet& work = sheet("routine-editor");
    EXPECT_FALSE(work.draft().isNew());
    EXPECT_EQ(work.draft().name, "Modo trabalho");
    EXPECT_TRUE(work.commandWarning()->isHidden());
    EXPECT_FALSE(sheet("routine-editor-commands").commandWarning()->isHidden());

    const RoutineEditorSheet& fresh = sheet("routine-editor-new");
    EXPECT_TRUE(fresh.draft().isNew());
    EXPECT_EQ(fresh.draft().name, "Nova rotina");
    ASSERT_EQ(fresh.cards().size(), 2u);
    for (const RoutineStepCard* card : fresh.cards()) {
        // Both steps of the new draft are incomplete and say so on their cards, and that is enough
        // to keep Save disabled although the name is filled in.
        EXPECT_FALSE(card->problemLine()->isHidden());
    }
    EXPECT_FALSE(fresh.saveButton()->isEnabled());

    const RoutineEditorSheet& failed = sheet("routine-editor-report");
    ASSERT_NE(failed.report(), nullptr);
    const std::vector<RoutineReportView::Row>& rows = failed.report()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].status->accessibleName(), "Concluído");
    EXPECT_EQ(rows[1].status->accessibleName(), "Falhou");
    // 127 is the exit status a shell gives when it cannot find the command, so the detail and the
    // output line below it tell the same story.
    EXPECT_EQ(rows[1].detail->text().toStdString(), RoutineText::commandExit(127));
    EXPECT_EQ(rows[1].output->toPlainText(), "zsh:1: command not found: claude");
}

TEST_F(RoutineSnapshotsTest, TheKeyScreensDifferOnlyInTheirConfiguration) {
    const AppStore& routine = storeOf("main-key-routine");
    const AppStore& empty = storeOf("main-key-routine-empty");
    for (const AppStore* store : {&routine, &empty}) {
        EXPECT_EQ(store->selectedControl.value(), ControlID::key(KeyControl::f10));
        EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
    }
    const Configuration& withRoutines = routine.configuration.value();
    ASSERT_EQ(withRoutines.routines.size(), 4u);
    // The key runs the first of the four routines. In the other screen the same key has no entry
    // at all, which is checked with contains because at() would throw for it.
    EXPECT_EQ(withRoutines.globalProfile().keys.at(KeyControl::f10),
              Action::runRoutine(withRoutines.routines.front().id));
    EXPECT_TRUE(empty.configuration.value().routines.empty());
    EXPECT_FALSE(empty.configuration.value().globalProfile().keys.contains(KeyControl::f10));
}

TEST_F(RoutineSnapshotsTest, TheKeyPanelsCardShowsABarWhileItsEditorGoesOnBelowIt) {
    // Four routines and the plus menu are taller than the card; an app's row is not.
    for (const auto& [screens, name, goesOn] :
         {std::tuple{RoutineSnapshots::screens(), "main-key-routine", true},
          std::tuple{MainSnapshots::screens(), "main-key-app", false}}) {
        const ActionPicker& picker = shown<ActionPicker>(screens, name);
        ASSERT_NE(picker.editorCard(), nullptr) << name;
        auto* card = picker.editorCard()->findChild<QScrollArea*>();
        ASSERT_NE(card, nullptr) << name;
        QScrollBar* bar = card->verticalScrollBar();
        EXPECT_EQ(bar->isVisible(), goesOn) << name;
        // Scrolled to the end first, because the button's position is then mapped into the
        // viewport. Before the scroll it would lie below the visible part. The app screen has no
        // chooser, so the check is skipped there.
        bar->setValue(bar->maximum());
        const auto* chooser = card->findChild<RoutineActionEditor*>();
        if (chooser != nullptr) {
            // At the end of the scroll the plus menu lies inside the card.
            const QWidget* plus = chooser->newRoutineButton();
            EXPECT_TRUE(card->viewport()->rect().contains(
                QRect(plus->mapTo(card->viewport(), QPoint()), plus->size())));
        }
    }
}

TEST_F(RoutineSnapshotsTest, TheTrayScreensSetTheRunOnTheRunStore) {
    const RoutineRunStore& idle = storeOf("menubar-routines").routines().runs();
    EXPECT_FALSE(idle.isRunning());
    EXPECT_EQ(idle.lastReport.value(), std::nullopt);

    AppStore& running = storeOf("menubar-routines-running");
    // Index 1 is "Início do dia" in the shared configuration. The failed screen uses the same
    // routine, but there the run is over and its report is what remains.
    EXPECT_EQ(running.routines().runs().runningRoutineID.value(),
              running.configuration.value().routines.at(1).id);
    EXPECT_EQ(running.routines().runs().lastReport.value(), std::nullopt);

    AppStore& failed = storeOf("menubar-routines-failed");
    const std::optional<RoutineReport>& report = failed.routines().runs().lastReport.value();
    EXPECT_FALSE(failed.routines().runs().isRunning());
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->routineID, failed.configuration.value().routines.at(1).id);
    EXPECT_EQ(report->failureCount(), 1u);
}

TEST_F(RoutineSnapshotsTest, TheImportedFileIsReviewedAsIfNoneOfItsAppsWereInstalled) {
    SnapshotView& view = built("import-review-routines");
    const auto* review = view.widget->findChild<ImportReviewSheet*>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->fileName()->text(), "rotinas-do-fulano.json");
    const Configuration& imported = testing::storeOf(view).configuration.value();
    ASSERT_EQ(imported.routines.size(), 2u);
    EXPECT_EQ(imported.routines[1].name, "Abrir tudo");
    ASSERT_EQ(imported.profiles.size(), 1u);
    // The typed download, both routines' steps: none of their apps counts as installed.
    EXPECT_EQ(review->countLine()->text(), "4 itens abrem, digitam ou executam algo");

    // At the screen's size the list gives up height: both buttons lie inside the screen.
    view.widget->resize(620, 620);
    view.widget->show();
    // Showing and resizing only queue part of the layout work. The buttons' positions are mapped
    // after it is done, or they could still be those of the earlier size.
    QCoreApplication::processEvents();
    for (const QWidget* button : {static_cast<const QWidget*>(review->cancelButton()),
                                  static_cast<const QWidget*>(review->confirmButton())}) {
        EXPECT_TRUE(
            view.widget->rect().contains(QRect(button->mapTo(view.widget.get(), QPoint()), button->size())));
    }
}

TEST_F(RoutineSnapshotsTest, EveryScreenRendersAndTheReportMatchesItsGoldenRender) {
    TemporaryFolder output{"kestrune-routine-snapshots"};
    // The request is parsed from the arguments the tool takes: a folder and one look. Each image
    // is therefore expected under "dark" in that folder, named after its screen.
    const auto request =
        SnapshotRequest::parse(std::vector<std::string>{output.path().string(), "--look=dark"});
    ASSERT_TRUE(request);
    const std::vector<SnapshotScreen> screens = RoutineSnapshots::screens();
    ASSERT_EQ(renderSnapshots(*request, screens, stdout, stderr), 0);
    for (const SnapshotScreen& screen : screens) {
        const QImage image(QString::fromStdString((output / "dark" / (screen.name + ".png")).string()));
        // Screen sizes are in logical pixels and the files in device pixels, so the expected size
        // is multiplied by the renderer's scale.
        EXPECT_EQ(image.size(), screen.size * SnapshotRenderer::scale) << screen.name;
    }
    SnapshotRenderer renderer;
    const auto report = std::ranges::find(screens, "routine-editor-report", &SnapshotScreen::name);
    // Rendered again in memory, in another look than the files above, so this comparison does not
    // depend on what was written to the folder.
    EXPECT_TRUE(
        matchesGolden(renderer.render(*report, SnapshotLook::all()[1]), "light-routine-editor-report"));
}

} // namespace
} // namespace kestrune
