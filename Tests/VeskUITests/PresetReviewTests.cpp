/*
 * Checks the path a preset takes from draft or file to review and into the store, at three levels:
 * plain values such as drafts and presentations, single widgets such as chips and risk lines, and
 * whole sheets clicked through. Documents from reviewPreset are wrapped by the fixture as pending
 * reviews; a presentation turns those into texts and buttons, and a sheet into widgets. The sheets
 * act on the fixture's store, so their effects are read back from its pending review, library or
 * configuration. Expected texts are Portuguese and depend on the language scope the fixture holds.
 */
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetLibraryError.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/MenuPicker.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Presets/PresetDraft.hpp"
#include "VeskUI/Presets/PresetReviewPresentation.hpp"
#include "VeskUI/Presets/Views/PresetIdentityFields.hpp"
#include "VeskUI/Presets/Views/PresetReviewSheet.hpp"
#include "VeskUI/Presets/Views/PresetRiskViews.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Presets/Views/SavePresetSheet.hpp"
#include "VeskUI/Snapshots/PresetSnapshots.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Appends whole pieces, so a character of several bytes is never split: 280 times "é" is 280
// characters but at least 560 bytes in UTF-8. Zero times gives an empty string.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t index = 0; index < times; ++index) {
        text += piece;
    }
    return text;
}

// The harmless baseline: its one key, F1, undoes, which yields neither a risk count nor a risk
// line. Tests that need a risk add F2 to the result, and the name is a parameter so that markup
// can be put into it.
PresetDocument reviewPreset(std::string name = "Painel") {
    PresetDocument document = PresetSnapshots::document("painel", std::move(name), PresetCategory::work, {});
    document.keys[KeyControl::f1] = Action::builtin(BuiltinAction::undo);
    return document;
}

// Plays the part of a file that has been read. The risk summary is computed here from the document
// as it stands, so keys must be set before the call; later changes to the caller's document do not
// reach the preview.
PresetImportPreview reviewPreview(PresetDocument document, std::vector<std::string> ignored = {}) {
    // Copied rather than moved, because the next initializer still reads the document.
    return {.document = document,
            .risk = PresetRiskSummary::of(document),
            .ignoredItems = std::move(ignored),
            .fileName = "amigo.veskpreset"};
}

class PresetReviewTest : public AppStoreTest {
protected:
    // Members are initialised before this body runs, so the Portuguese scope already exists when
    // the strings are bootstrapped.
    PresetReviewTest() { UIStrings::bootstrap(); }

    // A review of a file, the only purpose here that carries ignored items and a file name. The
    // content is asked of the store at the time of the call, so a test prepares its services
    // first.
    PendingPresetReview keeping(PresetDocument document, std::vector<std::string> ignored = {}) {
        return {PendingPresetReview::Purpose::keeping(reviewPreview(document, std::move(ignored))),
                store->presets().reviewContent(document)};
    }
    // A review of the user's own preset. It has no file behind it, so its intro names the preset
    // instead, and its presentation has no ignored items.
    PendingPresetReview adding(PresetDocument document) {
        return {PendingPresetReview::Purpose::adding({document, PresetOrigin::mine}),
                store->presets().reviewContent(document)};
    }

    PresetsStore& presets() { return store->presets(); }

    // A member rather than a local, so that it lasts from before the constructor body until the
    // fixture is destroyed and covers the whole of each test.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// Readiness and marking measure different texts: readiness takes the trimmed name, marking the
// name as typed. Sixty letters and three spaces trim to 60 and are ready, but count 63 as typed
// and are marked.
TEST_F(PresetReviewTest, ADraftIsReadyByItsTrimmedNameAndTheLimitsOfEveryText) {
    struct Case {
        const char* what;
        PresetDraft draft;
        bool isReady;
        // Expected apart from isReady because the two can differ either way: a blank name is
        // neither ready nor marked, and 60 letters with trailing spaces are both ready and marked.
        bool nameMarked;
    };
    const std::string sixty = repeated("a", 60);
    // The cases sit right on and one past the limits of 60 and 280. The emoji is three code points
    // joined into one visible character, so 60 of them are 180 code points and 660 bytes; the
    // draft passes only if visible characters are counted.
    const Case cases[] = {
        {"a name", {.name = "Meu"}, true, false},
        {"a blank name is not marked", {.name = " \n\t "}, false, false},
        {"60 characters and spaces: ready, yet marked", {.name = sixty + "   "}, true, true},
        {"61 characters", {.name = sixty + "a"}, false, true},
        {"60 emoji count one each", {.name = repeated("👩‍💻", 60)}, true, false},
        {"280 characters of description", {.name = "x", .description = repeated("é", 280)}, true, false},
        {"281 characters of description", {.name = "x", .description = repeated("é", 281)}, false, false},
        {"an author of 60", {.name = "x", .author = sixty}, true, false},
        {"an author of 61, even where no field shows it", {.name = "x", .author = sixty + "b"}, false, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.draft.isReady(), test.isReady) << test.what;
        EXPECT_EQ(test.draft.isNameTooLong(), test.nameMarked) << test.what;
    }
    // In the table an overlong description or author shows only as a draft that is not ready;
    // these two flags tell which text is to blame.
    EXPECT_TRUE((PresetDraft{.name = "x", .description = repeated("é", 281)}).isDescriptionTooLong());
    EXPECT_TRUE((PresetDraft{.name = "x", .author = sixty + "b"}).isAuthorTooLong());
}

TEST_F(PresetReviewTest, AnEditedOwnPresetKeepsItsEmojiAndADraftStartsFromThePresetsTexts) {
    PresetDocument document = reviewPreset("Meu painel");
    document.emoji = "🎛️";
    document.description = "Curto";
    // savingMine hands back a new library next to the entry. The store knows the preset only after
    // setLibrary has put that library in place, which has to come before updatePreset is called
    // with the entry's id.
    const auto kept = presets().library().savingMine(document);
    ASSERT_TRUE(kept.has_value());
    presets().setLibrary(kept->library);

    PresetDraft draft = PresetDraft::of(kept->entry.document);
    // Comparing whole drafts also proves that the field not listed here, the author, keeps its
    // default.
    EXPECT_EQ(
        draft,
        (PresetDraft{
            .name = "Meu painel", .emoji = "🎛️", .category = PresetCategory::work, .description = "Curto"}));
    draft.name = "Painel novo";
    // The emoji is passed back from the draft unchanged. That is how it survives an edit of the
    // name.
    store->presets().updatePreset(kept->entry.id(), draft.name, draft.emoji, draft.category,
                                  draft.description);
    // Read from the store again, since kept still holds the entry as it was before the update.
    const std::optional<PresetEntry> edited = presets().library().entry(kept->entry.id());
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(edited->document.name, "Painel novo");
    EXPECT_EQ(edited->document.emoji, "🎛️");

    Profile profile = configuration().globalProfile();
    // A draft for a profile takes over the display name and leaves all else at its default.
    EXPECT_EQ(PresetDraft::forProfile(profile), PresetDraft{.name = profile.displayName()});
}

TEST_F(PresetReviewTest, TheButtonsFollowThePurposeAndWhetherAnythingIsRisky) {
    using Role = PresetReviewButton::Role;
    PresetDocument risky = reviewPreset();
    // F1 stays harmless and F2 types text, so exactly one key is risky; that is the 1 in the risk
    // count checked below.
    risky.keys[KeyControl::f2] = Action::typeText("rm -rf ~");
    struct Case {
        const char* what;
        PendingPresetReview review;
        // Compared as a vector, so the order of the buttons counts as well as their roles and
        // labels.
        std::vector<std::pair<Role, std::string>> buttons;
    };
    // The first case carries an ignored item on purpose: ignored items alone do not bring up the
    // third button, only risky actions do.
    const Case cases[] = {
        {"a safe file",
         keeping(reviewPreset(), {"x"}),
         {{Role::cancel, "Cancelar"}, {Role::confirmEverything, "Guardar tudo"}}},
        {"a risky file",
         keeping(risky),
         {{Role::cancel, "Cancelar"},
          {Role::confirmEverything, "Guardar tudo"},
          {Role::confirmWithoutRiskyActions, "Guardar sem as ações de risco"}}},
        {"a safe own preset",
         adding(reviewPreset()),
         {{Role::cancel, "Cancelar"}, {Role::confirmEverything, "Adicionar tudo"}}},
        {"a risky own preset",
         adding(risky),
         {{Role::cancel, "Cancelar"},
          {Role::confirmEverything, "Adicionar tudo"},
          {Role::confirmWithoutRiskyActions, "Adicionar sem as ações de risco"}}},
    };
    for (const Case& test : cases) {
        const PresetReviewPresentation shown = PresetReviewPresentation::of(test.review);
        std::vector<std::pair<Role, std::string>> buttons;
        for (const PresetReviewButton& button : shown.buttons) {
            buttons.emplace_back(button.role, button.label);
        }
        EXPECT_EQ(buttons, test.buttons) << test.what;
        // Only the last one is prominent; with risky actions, everything is the warning one.
        EXPECT_TRUE(shown.buttons.back().isProminent) << test.what;
        // Index 1 is confirmEverything in all four cases. Three buttons stand for a risky preset,
        // because the choice without risky actions appears only then.
        EXPECT_EQ(shown.buttons.at(1).isWarning, shown.buttons.size() == 3) << test.what;
    }
    const PresetReviewPresentation addingRisky = PresetReviewPresentation::of(adding(risky));
    EXPECT_EQ(addingRisky.intro, "O preset “Painel” faz isto quando você aperta as teclas:");
    EXPECT_EQ(addingRisky.riskCount, "1 teclas abrem, digitam ou executam algo");
    EXPECT_EQ(addingRisky.ignored, std::nullopt);
    EXPECT_EQ(PresetReviewPresentation::of(keeping(risky)).intro,
              "O arquivo “amigo.veskpreset” faz isto quando você aperta as teclas:");
}

// The list stops at ten. With eleven items the heading still counts all 11, the first ten are
// listed, and the rest is 11 - 10 = 1, shown as "+ 1 itens".
TEST_F(PresetReviewTest, TenIgnoredItemsAreListedAndMoreAreCounted) {
    std::vector<std::string> ten;
    for (int index = 1; index <= 10; ++index) {
        ten.push_back("item " + std::to_string(index));
    }
    std::vector<std::string> eleven = ten;
    eleven.push_back("item 11");

    const PresetReviewPresentation allListed = PresetReviewPresentation::of(keeping(reviewPreset(), ten));
    ASSERT_TRUE(allListed.ignored.has_value());
    EXPECT_EQ(allListed.ignored->listed, ten);
    EXPECT_EQ(allListed.ignored->more, std::nullopt);
    // Only ignored items: the details hold no count of keys.
    EXPECT_EQ(allListed.riskCount, std::nullopt);
    // The ignored list is enough for details to exist, even with no risky key to count.
    EXPECT_TRUE(allListed.hasDetails());

    const PresetReviewPresentation oneMore = PresetReviewPresentation::of(keeping(reviewPreset(), eleven));
    EXPECT_EQ(oneMore.ignored->heading, "11 itens do arquivo não foram entendidos e serão ignorados.");
    EXPECT_EQ(oneMore.ignored->listed, ten);
    EXPECT_EQ(oneMore.ignored->more, "+ 1 itens");
}

TEST_F(PresetReviewTest, RiskKindsHaveTheirSymbolColourAndName) {
    struct Case {
        ActionRisk risk;
        std::string_view symbol;
        // Names the palette entry rather than a colour value, so the check does not depend on any
        // particular shade.
        ToneSource tint;
        std::string name;
    };
    // safe and opensExternal share one look. Of the others, blocked alone is drawn in the tertiary
    // text tone instead of the warning one.
    const Case cases[] = {
        {ActionRisk::safe, "arrow.up.forward.app", &Palette::accent, "Abre algo"},
        {ActionRisk::opensExternal, "arrow.up.forward.app", &Palette::accent, "Abre algo"},
        {ActionRisk::typesText, "keyboard", &Palette::warning, "Digita texto"},
        {ActionRisk::sendsSelection, "paperplane", &Palette::warning, "Envia o texto selecionado"},
        {ActionRisk::system, "gearshape", &Palette::warning, "Muda o computador"},
        {ActionRisk::runsCode, "terminal", &Palette::warning, "Executa algo"},
        {ActionRisk::blocked, "nosign", &Palette::textTertiary, "Recusado"},
    };
    for (const Case& test : cases) {
        const PresetRiskLook& look = PresetRiskLook::of(test.risk);
        EXPECT_EQ(look.symbolName, test.symbol) << rawValue(test.risk);
        EXPECT_EQ(look.tint, test.tint) << rawValue(test.risk);
        EXPECT_EQ(look.spokenKind(), test.name) << rawValue(test.risk);
    }
}

TEST_F(PresetReviewTest, AChipShowsTheAppAsInstalledAndWarnsOnlyOfAnInstalledAppsOtherName) {
    // Declared before the chips and therefore destroyed after them, so the icon file exists for as
    // long as a chip might read it.
    testing::TemporaryFolder folder{"kestrune-chip"};
    const std::filesystem::path iconFile = folder.path() / "icon.png";
    QImage red(18, 18, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(iconFile.string())));

    // The three values are the identifier, the name the file gives, and the name of the installed
    // app, or nullopt if it is not installed. "editor" against "Editor Pro" still counts as
    // agreeing, while "<b>Banco</b>" against "Editor" brings the warning.
    const PresetTargetApp agreeing{"org.example.Editor", "editor", "Editor Pro"};
    const PresetTargetApp differing{"org.example.Editor", "<b>Banco</b>", "Editor"};
    const PresetTargetApp missing{"org.example.Gone", "Outro nome", std::nullopt};
    EXPECT_EQ(PresetTargetText::spoken(agreeing), "Editor Pro");
    EXPECT_EQ(PresetTargetText::spoken(differing), "Editor, O arquivo diz “<b>Banco</b>”");
    EXPECT_EQ(PresetTargetText::spoken(missing), "org.example.Gone, Não instalado");
    // A macOS app is named as its maker names it, never by its identifier, not even in the tool tip.
    const PresetTargetApp counterpartMissing{"com.apple.calculator", "Calc", std::nullopt};
    // Both macOS apps are missing, but for different reasons: the calculator is reported as not
    // installed, under its Portuguese name rather than the file's "Calc", and the calendar as not
    // existing on Linux.
    const PresetTargetApp macOSOnly{"com.apple.iCal", "Calendário", std::nullopt};
    EXPECT_EQ(PresetTargetText::spoken(counterpartMissing), "Calculadora, Não instalado");
    EXPECT_EQ(PresetTargetText::spoken(macOSOnly), "Calendário, Não existe no Linux");
    EXPECT_EQ(PresetTargetChip(macOSOnly, std::nullopt).toolTip(), QString());

    // The chips are never shown or laid out, so each is given its preferred size before it is
    // grabbed; otherwise the sampled point would not match the real layout.
    const auto render = [](QWidget& widget) {
        widget.resize(widget.sizeHint());
        return widget.grab().toImage();
    };
    PresetTargetChip withIcon(agreeing, IconImage{iconFile});
    EXPECT_EQ(withIcon.accessibleName(), "Editor Pro");
    EXPECT_EQ(withIcon.toolTip(), plainToolTip("org.example.Editor"));
    const QImage drawn = render(withIcon);
    // A grabbed image is measured in device pixels. At a ratio of 2, the logical x of 19 is pixel
    // 38, while drawn.height() is in device pixels already and is halved without scaling.
    const int scale = static_cast<int>(drawn.devicePixelRatio());
    EXPECT_EQ(drawn.pixelColor(19 * scale, drawn.height() / 2), QColor(Qt::red)) << "the icon is drawn";

    PresetTargetChip placeholder(agreeing, std::nullopt);
    // The same app and the same point without an icon: this shows that the red above came from the
    // file and not from the chip itself.
    EXPECT_NE(render(placeholder).pixelColor(19 * scale, drawn.height() / 2), QColor(Qt::red));
    // A warning line makes the chip taller; an app that is not here never warns, whatever the file says.
    PresetTargetChip warned(differing, std::nullopt);
    PresetTargetChip notHere(missing, std::nullopt);
    EXPECT_GT(warned.sizeHint().height(), placeholder.sizeHint().height());
    EXPECT_EQ(notHere.sizeHint().height(), placeholder.sizeHint().height());
}

TEST_F(PresetReviewTest, ARiskLineShowsTheRealActionTheAuthorsLabelAndTheFullText) {
    const PresetTargetApp differing{"org.example.Editor", "Banco", "Editor"};
    // The detail mixes "\n" and "\r\n". The pair counts as one break, so three lines give the 2
    // announced below.
    const ReviewedRisk typed{.risk = ActionRisk::typesText,
                             .realAction = "Digita “linha…”",
                             .detail = PresetRiskDetail::of("linha um\nlinha dois\r\n<i>três</i>"),
                             .target = std::nullopt,
                             .authorLabel = "<b>Senha</b>"};
    RiskLineView line("F2", typed);
    EXPECT_EQ(line.kindSymbol()->accessibleName(), "Digita texto");
    EXPECT_EQ(line.realAction()->text(), "Digita “linha…”");
    ASSERT_NE(line.authorLabel(), nullptr);
    EXPECT_EQ(line.authorLabel()->text(), "“<b>Senha</b>”");
    // A QLabel left to detect its format could render the author's markup; plain text shows the
    // tags as characters.
    EXPECT_EQ(line.authorLabel()->textFormat(), Qt::PlainText);
    // This line has no target app, so there is no declared name to warn about.
    EXPECT_EQ(line.declaredNameWarning(), nullptr);
    ASSERT_NE(line.detail(), nullptr);
    EXPECT_EQ(line.detail()->text()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(line.detail()->text()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    ASSERT_NE(line.detail()->lineBreaks(), nullptr);
    EXPECT_EQ(line.detail()->lineBreaks()->accessibleName(), "2 quebras de linha");

    // The opposite of the first line: a target whose declared name differs, no label from the
    // author, and a detail without a break.
    const ReviewedRisk opening{.risk = ActionRisk::opensExternal,
                               .realAction = differing.openSentence(),
                               .detail = PresetRiskDetail::of("sem quebra"),
                               .target = differing,
                               .authorLabel = std::nullopt};
    RiskLineView opens("F3", opening);
    ASSERT_NE(opens.declaredNameWarning(), nullptr);
    EXPECT_EQ(opens.declaredNameWarning()->accessibleName(), "O arquivo diz “Banco”");
    EXPECT_EQ(opens.authorLabel(), nullptr);
    // One line and no break: only the count of characters.
    EXPECT_EQ(opens.detail()->lineBreaks(), nullptr);
}

TEST_F(PresetReviewTest, TheSheetShowsAStrangersFileLiterallyAndItsButtonsConfirmOrCancel) {
    // Set before the review is built, because the first chip has to show the installed name
    // "Notas" beside the name the file claims.
    services.apps = {{"org.example.Notes", "Notas"}};
    PresetDocument hostile = reviewPreset("<b>Oi</b><img src=x>");
    hostile.apps = {{"org.example.Notes", "<a href='x'>Banco</a>"}, {"com.apple.Terminal", "Terminal"}};
    hostile.keys[KeyControl::f2] = Action::typeText("<script>alert(1)</script>");
    hostile.keyLabels[KeyControl::f2] = "<u>Rótulo</u>";
    // Kept in a variable because cancelling clears the store's review and the same one is put back
    // further down.
    PendingPresetReview review = adding(hostile);
    presets().setReview(review);

    PresetReviewSheet sheet(store->presets(), review);
    EXPECT_EQ(sheet.intro()->text(),
              "O preset “<b>Oi</b><img src=x>” faz isto quando você aperta as teclas:");
    EXPECT_EQ(sheet.intro()->textFormat(), Qt::PlainText);
    ASSERT_EQ(sheet.chips().size(), 2U);
    EXPECT_EQ(sheet.chips()[0]->accessibleName(), "Notas, O arquivo diz “<a href='x'>Banco</a>”");
    ASSERT_NE(sheet.terminalWarning(), nullptr);
    // Only F2 gets a line; the undo on F1 is no risk.
    ASSERT_EQ(sheet.lines().size(), 1U);
    EXPECT_EQ(sheet.lines()[0]->authorLabel()->text(), "“<u>Rótulo</u>”");
    EXPECT_EQ(sheet.lines()[0]->detail()->text()->text(), "<script>alert(1)</script>");
    // Goes through all labels in the sheet, including those no accessor exposes, so a new label
    // that is not set to plain text fails here.
    for (const QLabel* label : sheet.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    ASSERT_EQ(sheet.buttons().size(), 3U);
    EXPECT_EQ(sheet.buttons()[2]->accessibleName(), "Adicionar sem as ações de risco");

    // Cancelling drops the pending review and leaves the configuration equal to the one the test
    // started with.
    sheet.buttons()[0]->click();
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(configuration(), initial);

    // Confirming without the risky actions adds what is left.
    presets().setReview(review);
    sheet.buttons()[2]->click();
    EXPECT_EQ(presets().review(), std::nullopt);
    // Asserted before back() is read: the preset arrives as one more profile at the end of the
    // list, and only its F2 is checked to be gone.
    ASSERT_EQ(configuration().profiles.size(), initial.profiles.size() + 1);
    EXPECT_FALSE(configuration().profiles.back().keys.contains(KeyControl::f2));
}

// The preset targets no apps and has no risky key, so chips, terminal warning and risk count are
// absent, and the details exist for the ignored list alone.
TEST_F(PresetReviewTest, AFileWithOnlyIgnoredItemsShowsTheirListWithoutACountOfKeys) {
    const PendingPresetReview review = keeping(reviewPreset(), {"<b>um</b>", "dois"});
    PresetReviewSheet sheet(store->presets(), review);
    EXPECT_TRUE(sheet.chips().empty());
    EXPECT_EQ(sheet.terminalWarning(), nullptr);
    ASSERT_NE(sheet.details(), nullptr);
    EXPECT_EQ(sheet.riskCount(), nullptr);
    ASSERT_EQ(sheet.ignoredLines().size(), 2U);
    EXPECT_EQ(sheet.ignoredLines()[0]->text(), "<b>um</b>");
    ASSERT_EQ(sheet.buttons().size(), 2U);
    EXPECT_EQ(sheet.buttons()[1]->accessibleName(), "Guardar tudo");
}

TEST_F(PresetReviewTest, EscapeCancelsTheSheetAndReturnConfirmsNothing) {
    PresetDocument risky = reviewPreset();
    risky.keys[KeyControl::f2] = Action::typeText("olá");
    // The preset has to be in the store's library first, because addPreset below is given only its
    // id.
    const auto kept = presets().library().savingMine(risky);
    ASSERT_TRUE(kept.has_value());
    presets().setLibrary(kept->library);
    PresetsArea area(presets(), [] {}, PresetsAreaHosts::shipped());
    area.resize(1000, 760);
    area.show();
    // This adds nothing yet: it leaves a review pending, and the area answers with its sheet.
    store->presets().addPreset(kept->entry.id());
    ASSERT_NE(area.reviewSheet(), nullptr);
    // The key events go to the sheet's own window, so the test waits until that is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.reviewSheet()));

    QTest::keyClick(area.reviewSheet(), Qt::Key_Return);
    // Return leaves the review pending and the configuration untouched, so the risky preset cannot
    // be confirmed by that key.
    EXPECT_TRUE(presets().review().has_value());
    EXPECT_EQ(configuration(), initial);
    QTest::keyClick(area.reviewSheet(), Qt::Key_Escape);
    EXPECT_EQ(presets().review(), std::nullopt);
    EXPECT_EQ(configuration(), initial);
}

TEST_F(PresetReviewTest, TheIdentityFieldsMarkTooLongTextsWithoutCuttingThem) {
    std::vector<PresetDraft> edits;
    // Passing false leaves out the author field. The callback records each reported draft in
    // edits, which is declared first so that it outlives the fields.
    PresetIdentityFields fields(PresetDraft{.name = "Meu"}, false,
                                [&](const PresetDraft& draft) { edits.push_back(draft); });
    EXPECT_EQ(fields.authorField(), nullptr);
    EXPECT_EQ(fields.categoryPicker()->accessibleName(), "Categoria");
    EXPECT_EQ(fields.categoryPicker()->menu()->actions().size(), 13);
    const QString longName = QString::fromStdString(repeated("n", 61));
    fields.nameField()->setText(longName);
    // setText would cut the text if the field had a maximum length, so equality proves that all 61
    // characters are kept and only marked.
    EXPECT_EQ(fields.nameField()->text(), longName);
    EXPECT_TRUE(fields.nameSurface()->isInvalid());
    EXPECT_FALSE(fields.descriptionSurface()->isInvalid());
    ASSERT_FALSE(edits.empty());
    // A name that is too long is still reported to the callback, and it is the draft itself that
    // says it is not ready.
    EXPECT_FALSE(edits.back().isReady());
    fields.categoryPicker()->menu()->actions().at(2)->trigger();
    EXPECT_EQ(edits.back().category, PresetCategory::development);
    fields.nameField()->setText("  ");
    // Blank clears the mark although such a draft is not ready either, the same split as in the
    // draft's own test.
    EXPECT_FALSE(fields.nameSurface()->isInvalid());
}

TEST_F(PresetReviewTest, TheSaveSheetStartsAgainForAnotherProfileAndStaysOpenWhenSavingFails) {
    // Selected before the sheet is built, because the sheet takes its starting profile from the
    // selection.
    store->selectedProfileID.set(editorID);
    int closed = 0;
    SavePresetSheet sheet(presets(), [&] { ++closed; });
    EXPECT_EQ(sheet.profileID(), editorID);
    EXPECT_EQ(sheet.fields()->draft().name, configuration().profiles.at(1).displayName());
    EXPECT_NE(sheet.fields()->authorField(), nullptr);

    sheet.fields()->descriptionField()->setText("Escrito");
    sheet.fields()->authorField()->setText("Ana");
    ASSERT_EQ(sheet.profilePicker()->menu()->actions().size(), 2);
    // The global profile: everything typed for the editor goes.
    sheet.profilePicker()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(sheet.profileID(), globalID);
    // Equality with a fresh draft shows that the description typed before is gone, not just the
    // name replaced.
    EXPECT_EQ(sheet.fields()->draft(), PresetDraft::forProfile(configuration().globalProfile()));
    EXPECT_EQ(sheet.fields()->authorField()->text(), "");

    sheet.fields()->nameField()->setText("   ");
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    sheet.fields()->nameField()->setText("Geral");
    sheet.fields()->descriptionField()->setText("Para tudo");
    ASSERT_TRUE(sheet.saveButton()->isEnabled());

    // Writes keep failing until nullopt is set further down, so the same sheet can be tried once
    // in each state.
    services.ownPresets->failWrites(FileError{});
    sheet.saveButton()->click();
    // A failed save must not call the closing callback: the message goes to the runtime and the
    // typed draft stays, ready for a second try.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(store->runtime().failureMessage(), PresetLibraryError::writeFailed().userMessage());
    EXPECT_EQ(sheet.fields()->draft().description, "Para tudo");

    services.ownPresets->failWrites(std::nullopt);
    sheet.saveButton()->click();
    EXPECT_EQ(closed, 1);
    // Saving also selects the new entry, which is how the test finds it without knowing its id.
    const std::optional<PresetEntry> saved = presets().selectedEntry();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->document.name, "Geral");
    EXPECT_EQ(saved->document.description, "Para tudo");
    EXPECT_EQ(presets().notice(), PresetNotice::saved("Geral", 0));

    // The callback only counts, so the sheet is still alive after saving; cancelling calls the
    // same callback and makes the count 2.
    sheet.cancelButton()->click();
    EXPECT_EQ(closed, 2);
}

} // namespace
} // namespace kestrune
