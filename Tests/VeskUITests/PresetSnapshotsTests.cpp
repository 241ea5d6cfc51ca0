/*
 * Checks the preset gallery's snapshot screens: their list and order, the state their stores hold,
 * what the pages and sheets show, and that they render. A test asks the fixture for a screen by
 * name; the fixture looks it up in one shared list, builds it, and hands back its view or its
 * store. Widgets are then found as children of the built view. Several tests go on to read
 * `views.back()` and take it for the screen just built, so asking for another screen in between
 * would change what they check.
 */
#include "GoldenImages.hpp"
#include "SnapshotTestContext.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskUI/Presets/Views/PresetDetailView.hpp"
#include "VeskUI/Presets/Views/PresetReviewSheet.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Snapshots/HostileFixtures.hpp"
#include "VeskUI/Snapshots/PresetSnapshots.hpp"
#include "VeskUI/Snapshots/PreviewServices.hpp"
#include "VeskUI/Snapshots/SnapshotCatalog.hpp"
#include "VeskUI/Snapshots/SnapshotLook.hpp"
#include "VeskUI/Snapshots/SnapshotTool.hpp"

#include <QLabel>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using testing::matchesGolden;

class PresetSnapshotsTest : public testing::SnapshotScreensTest {
protected:
    // Made on the first call and then shared by the tests of the process, so a lookup by name does
    // not describe the screens anew. The order test asks `PresetSnapshots::screens()` for a fresh
    // list instead.
    static const std::vector<SnapshotScreen>& presetScreens() {
        static const std::vector<SnapshotScreen> screens = PresetSnapshots::screens();
        return screens;
    }
    // The qualified call is needed: this one-argument overload hides the base's `built`, so an
    // unqualified call with two arguments would not compile.
    SnapshotView& built(std::string_view name) { return SnapshotScreensTest::built(presetScreens(), name); }
    AppStore& storeOf(std::string_view name) { return builtStore(presetScreens(), name); }
    // Searches the built widget's children at any depth and gives null when there is no such view,
    // so callers assert on the pointer before they use it. The view belongs to the built screen
    // and must not be deleted.
    template <typename View> View* shown(std::string_view name) {
        return built(name).widget->findChild<View*>();
    }

    // A member, so that the language is in place before a test body builds its first screen and
    // lasts until the fixture ends. Expected texts such as "Não instalado" depend on it.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// Walks the whole library rather than the filtered gallery, so the store's query has no effect on
// the result. The library's order is kept, which makes a comparison with a list check the order
// too.
std::vector<std::string> ownEntryIDs(AppStore& store) {
    std::vector<std::string> ids;
    for (const PresetEntry& entry : store.presets().library().entries()) {
        if (entry.origin == PresetOrigin::mine) {
            ids.push_back(entry.id());
        }
    }
    return ids;
}

TEST_F(PresetSnapshotsTest, NineteenScreensInTheirOrderAfterTheKnobPickerAndBeforeTheImportReview) {
    const QSize window(1120, 860), smallest(1040, 700), sheet(640, 700);
    const std::vector<std::pair<std::string, QSize>> expected{
        {"presets-grid", window},
        {"presets-grid-category", window},
        {"presets-grid-chips-combined", window},
        {"presets-grid-search", window},
        {"presets-grid-notice", window},
        {"presets-grid-minimum-size", smallest},
        {"presets-empty-mine", window},
        {"presets-empty-search", window},
        {"presets-detail-figma", window},
        {"presets-detail-calculator", window},
        {"presets-detail-style-only", window},
        {"presets-detail-mine-risky", window},
        {"presets-detail-existing-profile", window},
        {"presets-detail-minimum-size", smallest},
        {"presets-review-import", sheet},
        {"presets-review-hostile", sheet},
        {"presets-detail-hostile", window},
        {"presets-export-list", sheet},
        {"presets-save-profile", sheet},
    };
    // Pairs of name and size let one comparison cover the names, the sizes, their order and their
    // number. A new screen needs its row at the right place above.
    std::vector<std::pair<std::string, QSize>> screens;
    for (const SnapshotScreen& screen : PresetSnapshots::screens()) {
        screens.emplace_back(screen.name, screen.size);
    }
    EXPECT_EQ(screens, expected);

    const std::vector<SnapshotScreen> all = SnapshotCatalog::screens();
    // Gives the index in the whole catalogue. A missing name gives the catalogue's size, which
    // fails the checks below instead of passing by chance: a missing "knob-picker-all" could not
    // be less than any index.
    const auto at = [&all](std::string_view name) {
        return std::ranges::find(all, name, &SnapshotScreen::name) - all.begin();
    };
    // Nineteen screens fill the indices n to n + 18, so the import review of the configuration has
    // to follow at n + 19.
    EXPECT_EQ(at("presets-save-profile"), at("presets-grid") + 18);
    EXPECT_EQ(at("presets-config-import-review"), at("presets-save-profile") + 1);
    EXPECT_LT(at("knob-picker-all"), at("presets-grid"));
}

TEST_F(PresetSnapshotsTest, TheStoresHoldTheOwnPresetsAndTheQueryOfTheirScreen) {
    AppStore& grid = storeOf("presets-grid");
    EXPECT_EQ(ownEntryIDs(grid),
              (std::vector<std::string>{"mine.do-marta", "mine.reuniao-de-vendas", "mine.reunioes"}));
    EXPECT_EQ(grid.presets().query(), PresetQuery{.origin = PresetOrigin::factory});
    EXPECT_EQ(grid.mainArea.value(), MainArea::presets);
    EXPECT_EQ(grid.keyboardView.value(), KeyboardView::functions);

    // The parentheses around the query are needed: a macro splits its arguments at commas, and
    // braces alone do not protect the comma between two designated fields.
    EXPECT_EQ(storeOf("presets-grid-category").presets().query(),
              (PresetQuery{.origin = PresetOrigin::factory, .context = PresetContext::design}));
    const PresetQuery combined = storeOf("presets-grid-chips-combined").presets().query();
    EXPECT_EQ(combined, (PresetQuery{.origin = PresetOrigin::factory,
                                     .contentKind = PresetContentKind::shortcuts,
                                     .context = PresetContext::work}));
    EXPECT_EQ(storeOf("presets-grid-search").presets().query().text, "reuniao");

    // Without own presets the own side's first state; a search that matches nothing its own state.
    AppStore& empty = storeOf("presets-empty-mine");
    EXPECT_TRUE(ownEntryIDs(empty).empty());
    EXPECT_EQ(empty.presets().query().origin, PresetOrigin::mine);
    // The gallery without own presets was built by the call above and is the last of `views`.
    // Asking for the other empty screen before this line would put that one here.
    const PresetsArea* emptyMine = views.back().widget->findChild<PresetsArea*>();
    ASSERT_NE(emptyMine, nullptr);
    ASSERT_NE(emptyMine->emptyState(), nullptr);
    // The clear button tells the two empty states apart: there is none where no own preset exists,
    // and one where a search hides what is there.
    EXPECT_EQ(emptyMine->emptyState()->clearButton(), nullptr);
    const auto* nothingFound = shown<PresetsArea>("presets-empty-search");
    ASSERT_NE(nothingFound, nullptr);
    ASSERT_NE(nothingFound->emptyState(), nullptr);
    EXPECT_NE(nothingFound->emptyState()->clearButton(), nullptr);
}

TEST_F(PresetSnapshotsTest, TheAddedPresetLeavesItsNoticeAndAnExistingProfileTheChoice) {
    AppStore& added = storeOf("presets-grid-notice");
    ASSERT_TRUE(added.presets().notice().has_value());
    // Checked apart from the notice, because the store keeps the notice and the undo point
    // separately: dismissing the one leaves the other.
    EXPECT_TRUE(added.presets().canUndoPresetAddition());

    AppStore& conflict = storeOf("presets-detail-existing-profile");
    ASSERT_TRUE(conflict.presets().choice().has_value());
    EXPECT_EQ(conflict.presets().choice()->entryID, "factory.figma");
    // The choice appears as a bar on the page of its own preset, so the open page and the choice
    // have to name the same entry.
    EXPECT_EQ(conflict.presets().selectedEntryID(), "factory.figma");
    const auto* page = views.back().widget->findChild<PresetDetailView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownBar(), PresetDetailBar::Shown::choice);

    // An own preset's page opens while the gallery's switch stays on the built-in presets.
    AppStore& own = storeOf("presets-detail-mine-risky");
    EXPECT_EQ(own.presets().selectedEntryID(), "mine.do-marta");
    EXPECT_EQ(own.presets().query().origin, PresetOrigin::factory);
    const auto* ownPage = views.back().widget->findChild<PresetDetailView*>();
    ASSERT_NE(ownPage, nullptr);
    EXPECT_FALSE(ownPage->riskLines().empty());
}

TEST_F(PresetSnapshotsTest, TheHostileReviewShowsWhatEachHarmlessLabelHides) {
    const auto* sheet = shown<PresetReviewSheet>("presets-review-hostile");
    ASSERT_NE(sheet, nullptr);
    // Reads the store of the screen that `shown` has just built, so the sheet and the review
    // belong together. The namespace is spelled out because the fixture's own `storeOf`, which
    // takes a name, hides this one.
    AppStore& store = testing::storeOf(views.back());
    ASSERT_TRUE(store.presets().review().has_value());
    const PendingPresetReview& review = *store.presets().review();
    EXPECT_EQ(review.fileName(), "reunioes.veskpreset");

    // Both apps under the names they were declared with, shown by what they are here.
    ASSERT_EQ(review.content.targets.size(), 2U);
    EXPECT_EQ(review.content.targets[0].declaredName, "Calculadora");
    EXPECT_EQ(review.content.targets[0].bundleID, SampleApps::inkscape().bundleID);
    // The first target calls itself a calculator but carries the identifier of the Inkscape
    // sample, hence the differing name. The second is checked for the other outcome, an app that
    // is not verified.
    EXPECT_TRUE(review.content.targets[0].nameDiffers());
    EXPECT_EQ(review.content.targets[1].declaredName, "Zoom");
    EXPECT_FALSE(review.content.targets[1].isVerified());
    EXPECT_EQ(sheet->chips().size(), 2U);

    // F2 to F5, each beside its author's label; the undo on F1 is no finding.
    std::vector<std::optional<std::string>> labels;
    for (const PresetReviewLine& line : review.content.lines) {
        labels.push_back(line.authorLabel);
    }
    EXPECT_EQ(labels,
              (std::vector<std::optional<std::string>>{"Assinatura", "Copiar", "Buscar", "Calculadora"}));
    // The undo on F1 gets no line, so index i stands for the key F(i + 2): 0 is F2, 1 is F3 and 2
    // is F4.
    const ReviewedRisk typed = review.content.lines[0].reviewed();
    ASSERT_TRUE(typed.detail.has_value());
    // Both counts follow the text typed in the fixture; whoever edits that text has to change them
    // here.
    EXPECT_EQ(typed.detail->characterCount, 95U);
    EXPECT_EQ(typed.detail->lineBreakCount, 2U);
    // The combination that logs out at once, whatever the label says.
    EXPECT_EQ(review.content.lines[1].item.place, PresetRiskItem::Place(KeyControl::f3));
    EXPECT_EQ(review.content.lines[1].item.action, Action::shortcut(HostileFixtures::logOut()));
    // The address that carries the selection, named in the real action.
    EXPECT_NE(review.content.lines[2].realAction.find("sample.invalid"), std::string::npos);
    EXPECT_EQ(review.content.lines[2].item.control(), KeyControl::f4);
    EXPECT_EQ(sheet->lines().size(), 4U);
}

TEST_F(PresetSnapshotsTest, AFileTheDecoderRefusesLeavesTheFriendsPresetToReview) {
    AppStore& store = storeOf("presets-grid");
    const PendingPresetReview refused =
        PresetSnapshots::receivedFileReview(store, "not a preset", "reunioes.veskpreset");
    // The pointers tell which way the review came about: `entry()` is set when it shows a preset
    // of the library, `preview()` when it shows a decoded file. Bytes that do not decode lead to
    // the first, with the store's "mine.do-marta".
    ASSERT_NE(refused.purpose.entry(), nullptr);
    EXPECT_EQ(refused.purpose.entry()->id(), "mine.do-marta");
    EXPECT_FALSE(refused.content.lines.empty());

    // The friend's own file is reviewed as itself: its typed text restarts the computer.
    const PresetDocument friendly = refused.document();
    // Encoding the document of the fallback gives a file that does decode, so the same function
    // now takes the other way and keeps the file name passed to it.
    const PendingPresetReview received = PresetSnapshots::receivedFileReview(
        store, PresetCodec::encode(friendly).value(), "do-marta.veskpreset");
    ASSERT_NE(received.purpose.preview(), nullptr);
    EXPECT_EQ(received.fileName(), "do-marta.veskpreset");
    EXPECT_EQ(received.document().keys.at(KeyControl::f2), Action::typeText("sudo reboot\n"));
}

void renderPresetScreensIn(std::string_view looks) {
    std::vector<SnapshotScreen> screens = PresetSnapshots::screens();
    // The nineteen names listed above start with "presets-", so the filter keeps them all; it
    // would leave out a screen added under another prefix. It works on a copy, not on the
    // fixture's shared list.
    std::erase_if(screens, [](const SnapshotScreen& screen) { return !screen.name.starts_with("presets-"); });
    testing::expectEveryScreenRenders(screens, looks);
}

// The calculator's page: its macOS app has a counterpart here that is not installed, and its second
// app exists only on macOS. Neither chip, label nor tool tip of a preset page shows an identifier.
TEST_F(PresetSnapshotsTest, APresetPageNamesItsAppsAndSaysWhichOfThemLinuxLacks) {
    for (const std::string_view name : {"presets-detail-calculator", "presets-detail-figma"}) {
        QWidget& page = *built(name).widget;
        std::vector<std::string> spoken;
        // The chips are compared in the order `findChildren` returns them, and the accessible name
        // joins the app's name and its state with a comma.
        for (const PresetTargetChip* chip : page.findChildren<PresetTargetChip*>()) {
            spoken.push_back(chip->accessibleName().toStdString());
            EXPECT_FALSE(chip->toolTip().contains(QStringLiteral("com."))) << name;
        }
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("com.")))
                << name << ": " << label->text().toStdString();
        }
        // The calculator page covers both states: "Não instalado" for an app with a counterpart on
        // Linux, "Não existe no Linux" for one without. The other page has a single app of the
        // second kind.
        if (name == "presets-detail-calculator") {
            EXPECT_EQ(spoken,
                      (std::vector<std::string>{"Calculadora, Não instalado", "Numi, Não existe no Linux"}));
        } else {
            EXPECT_EQ(spoken, std::vector<std::string>{"Figma, Não existe no Linux"});
        }
    }
}

TEST_F(PresetSnapshotsTest, EveryScreenRendersInOneLook) {
    renderPresetScreensIn("dark");
}

// The long run: --gtest_also_run_disabled_tests.
TEST_F(PresetSnapshotsTest, DISABLED_EveryScreenRendersInEveryLook) {
    // Four looks for nineteen screens make 76 renders against the 19 of the test above, which is
    // why an ordinary run leaves this one out.
    renderPresetScreensIn("system-light,light,dark,neon");
}

TEST_F(PresetSnapshotsTest, TheHostileReviewMatchesItsGoldenRender) {
    SnapshotRenderer renderer;
    // The look is picked by its position, and the golden image's name says that it has to be the
    // light one. Reordering `SnapshotLook::all()` would compare another look with this image.
    EXPECT_TRUE(
        matchesGolden(renderer.render(testing::screenCalled(presetScreens(), "presets-review-hostile"),
                                      SnapshotLook::all()[1]),
                      "light-presets-review-hostile"));
}

} // namespace
} // namespace kestrune
