/*
 * Checks the panel where a user paints keys and keeps the result as a style: selecting, painting,
 * saving, importing, sharing, deleting and scheduling. Tests on plain values come first, covering
 * file names, the selection line and suggested names. The fixture then puts a MyStylePanel over
 * its own store, and a test acts on the widgets and compares the store's configuration with what
 * the panel shows. File dialogs wait until the test answers them, and many panel updates appear
 * only after settle has run the pending work.
 */
#include "Platform/Json/JsonReader.hpp"
#include "ScriptedFilePanels.hpp"
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "Support/VeskUIModels/HeldKeyColorWrites.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskRules/KeyLights/KeyLightScheme.hpp"
#include "VeskRules/KeyLights/LightStyleEditing.hpp"
#include "VeskRules/KeyLights/LightTheme.hpp"
#include "VeskRules/KeyLights/LightThemeDocument.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Design/KeyboardLayout.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/SuggestedFileName.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/KeySchemes/Views/MyStylePanel.hpp"
#include "VeskUI/Lights/MyStyleModel.hpp"
#include "VeskUI/Lights/Views/LightSchemesSheet.hpp"
#include "VeskUI/Lights/Views/LightStyleImportSheet.hpp"
#include "VeskUI/Lights/Views/LightThemesGrid.hpp"
#include "VeskUI/Lights/Views/LightsFollowStatusLine.hpp"
#include "VeskUI/Lights/Views/LightsWearToggle.hpp"
#include "VeskUI/Lights/Views/MyStylesRow.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <fstream>

namespace kestrune {
namespace {

// Has to equal the second swatch of the colour bar, because tests click swatches()[1] and then
// expect this colour.
const KeyColor myStyleRed{0xE5, 0x39, 0x35};

// Slashes and control characters become dashes, leading dots and spaces are dropped, and a name
// with nothing left gives the fallback. "../../.bashrc" turns into "..-..-.bashrc" and, without
// its leading dots, "-..-.bashrc". Dots and spaces at the end stay, as in "x. ".
TEST(SuggestedFileNameTests, AForeignNameBecomesTheNameOfOneFileInTheChosenFolder) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        std::string_view file;
    };
    // The s suffix keeps what follows the embedded zero byte; a plain literal would end at "a".
    // The bytes C2 85 are one control character in UTF-8, so they give one dash, not two.
    const Case cases[] = {
        {"Noite", "Noite"},
        {"a/b", "a-b"},
        {"../../.bashrc", "-..-.bashrc"},
        {"..x", "x"},
        {" . .x. ", "x. "},
        {"a\0b"s, "a-b"},
        {"tab\there\nnow\x7f", "tab-here-now-"},
        {"\xc2\x85next", "-next"},
        {"...", "fallback"},
        {"", "fallback"},
        {"Pôr do sol", "Pôr do sol"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since the comparison alone would not say which input
        // it came from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(suggestedFileName(c.name, "fallback"), c.file);
    }
}

// Zero keys give a hint in place of a count, 1 takes the singular and 5 the plural. The line turns
// primary as soon as one key counts.
TEST(MyStyleModelTests, TheSelectionLineCountsLitKeysInTwoSteps) {
    UIStrings::bootstrap();
    struct Case {
        std::size_t keys;
        std::string portuguese, english, symbol;
        bool isPrimary;
    };
    const Case cases[] = {
        {0, "Clique nas teclas e escolha uma cor", "Click keys, then pick a colour", "hand.point.up.left",
         false},
        {1, "1 tecla selecionada", "1 key selected", "checkmark.circle", true},
        {5, "5 teclas selecionadas", "5 keys selected", "checkmark.circle", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.keys);
        EXPECT_EQ(MyStyleSelectionLine::of(each.keys),
                  (MyStyleSelectionLine{each.portuguese, each.symbol, each.isPrimary}));
        // Opened after the Portuguese check and closed at the end of each pass, so the next row
        // starts in Portuguese.
        const L10n::LanguageScope english{AppLanguage::english, {}};
        EXPECT_EQ(MyStyleSelectionLine::of(each.keys).text, each.english);
    }
}

TEST(MyStyleModelTests, NamesForANewStyleAndForItsFile) {
    UIStrings::bootstrap();
    // The argument is the number of styles there already, so 2 proposes number 3.
    EXPECT_EQ(MyStyleModel::suggestedStyleName(2), "Meu estilo 3");
    EXPECT_EQ(MyStyleModel::initialBrush(), KeyColor::spotifyGreen);
    EXPECT_EQ(MyStyleModel::shareFileName(LightStyle(Uuid(), "Noite")), "Noite.vesktheme");
    // "../a/b" becomes "..-a-b" and then loses its leading dots. The name "..." in the next check
    // has nothing left, so the default style name takes its place.
    EXPECT_EQ(MyStyleModel::shareFileName(LightStyle(Uuid(), "../a/b")), "-a-b.vesktheme");
    EXPECT_EQ(MyStyleModel::shareFileName(LightStyle(Uuid(), "...")), "Meu estilo.vesktheme");
    {
        const L10n::LanguageScope english{AppLanguage::english, {}};
        EXPECT_EQ(MyStyleModel::suggestedStyleName(2), "My style 3");
    }
    // The identity is the document's name followed by its keys. Space is listed first here, yet
    // esc comes first in the result, so the order of writing does not matter.
    const LightThemeDocument document("Noite", std::nullopt,
                                      {{LightKey::space, myStyleRed}, {LightKey::esc, myStyleRed}});
    EXPECT_EQ(MyStyleModel::importIdentity(document), "Noiteescspace");
}

// The custom tab over a connected keyboard whose key-colour writes wait for the test, with file
// panels that the test answers.
class MyStyleTest : public AppStoreTest {
protected:
    HeldKeyColorWrites<ScriptedAppServices> held{mainLoop};
    testing::ScriptedFilePanels panels;
    testing::TemporaryFolder folder{"kestrune-my-style"};
    // The store these tests use, in place of the base fixture's store. Members are destroyed in
    // reverse order, so its place matters: the window goes first with the panels it owns, then
    // this store, then the services it was built on.
    std::unique_ptr<AppStore> lit;
    QWidget window;
    // Not owned here: the label belongs to the parent it was given. Stays null until a schemes
    // card is asked for.
    QWidget* schemesCardMade = nullptr;

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
        // Set before the runtime is built on these services, so support for lights holds from the
        // start.
        held.lightsSupported = true;
        const AppStatus connected{PermissionStatus::granted, PermissionStatus::granted, true, false};
        lit = std::make_unique<AppStore>(newRuntime(initial, held, connected), held, ids,
                                         InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
        lit->lightsSection.set(LightsSection::custom);
        window.resize(1000, 420);
    }
    void TearDown() override { Animations::setInstant(false); }

    // The file panels stay owned by the fixture and are passed by address. The schemes card is a
    // bare label whose pointer is kept, so a test can tell that the sheet holds the very widget
    // made here.
    MyStyleHosts hosts() {
        return {.filePanels = &panels, .schemesCard = [this](KeyLightsStore&, QWidget* parent) {
                    schemesCardMade = new QLabel(QStringLiteral("schemes"), parent);
                    return schemesCardMade;
                }};
    }

    // The window owns the panel, so tests must not delete it. It is settled before it is returned,
    // and the first checks read a finished state.
    MyStylePanel* shownPanel() {
        auto* panel = new MyStylePanel(lit->keyLights(), hosts(), &window);
        panel->resize(window.size());
        window.show();
        settle();
        return panel;
    }

    // The order matters: work in the main loop may post Qt events, and handling those may in turn
    // release widgets. Deferred deletes are asked for by type, because outside a running event
    // loop the general pass leaves them queued.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Finds a placement's id by the legend printed on the key, for keys whose id the tests do not
    // spell out. An unknown legend gives an empty string.
    static std::string placementShowing(std::string_view legend) {
        const auto& keys = KeyboardLayout::r38().passiveKeys();
        const auto key = std::ranges::find_if(
            keys, [legend](const KeyPlacement& placement) { return placement.spec.legend == legend; });
        return key == keys.end() ? std::string() : key->id;
    }

    // Replaces the whole selection instead of adding to it. It takes placement ids, so parts
    // without a light, such as the knob, can be selected too.
    void select(std::initializer_list<std::string> placements) {
        lit->lightSelection.set(LightKeySelection{{placements.begin(), placements.end()}});
    }

    Profile global() const { return lit->configuration.value().globalProfile(); }

    // Gives the index of the first checked swatch. When none is checked the result equals the
    // number of swatches, which the colour well test uses to show that no ready colour is ringed.
    std::size_t ringedSwatch(const MyStylePanel& panel) const {
        const auto& swatches = panel.colorBar()->swatches();
        return static_cast<std::size_t>(
            std::ranges::find_if(swatches, [](const ColorSwatch* swatch) { return swatch->isChecked(); }) -
            swatches.begin());
    }

    std::filesystem::path write(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary, closed at the end of this statement, so the contents are on
        // disk before the path is handed out. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    // Adds styles that share one name and one set of colours and differ in their ids. They are
    // gathered in a copy and set once, so the store sees a single change.
    void saveStyles(int count, const BoardColorMap& colors = {{LightKey::esc, myStyleRed}}) {
        Configuration styled = lit->configuration.value();
        for (int index = 0; index < count; ++index) {
            styled = addingLightStyle(styled, LightStyle(ids.next(), "Estilo", colors));
        }
        lit->configuration.set(styled);
    }
};

TEST_F(MyStyleTest, SwatchesPaintThePickedLitKeysAndOnlyMoveTheBrushWithoutThem) {
    MyStylePanel* panel = shownPanel();
    EXPECT_EQ(panel->selectionText()->text(), "Clique nas teclas e escolha uma cor");
    EXPECT_FALSE(panel->noColorButton()->isEnabled());
    EXPECT_EQ(ringedSwatch(*panel), 0u) << "the brush starts green";

    // A copy to compare with, to prove that the clicks below leave the configuration alone.
    const Configuration before = lit->configuration.value();
    panel->colorBar()->swatches()[1]->click();
    EXPECT_EQ(lit->configuration.value(), before);
    EXPECT_EQ(panel->brush(), myStyleRed);
    EXPECT_EQ(ringedSwatch(*panel), 1u);
    // Moving the brush paints nothing, so no write to the keyboard is waiting either.
    EXPECT_FALSE(lit->runtime().keyColorWrites().isScheduled().value());

    // The knob has no light: it counts for nothing, yet "Sem cor" takes it and does nothing.
    select({"knob"});
    EXPECT_EQ(panel->selectionText()->text(), "Clique nas teclas e escolha uma cor");
    EXPECT_TRUE(panel->noColorButton()->isEnabled());
    panel->noColorButton()->click();
    EXPECT_EQ(lit->configuration.value(), before);

    const std::vector<LightKey> keys = {LightKey::f1, LightKey::f2, LightKey::q};
    // Four placements are selected, but the knob has no light, so the line counts three.
    select({"f1", "f2", "knob", placementShowing("Q")});
    EXPECT_EQ(panel->selectionText()->text(), "3 teclas selecionadas");
    EXPECT_EQ(panel->selectionSymbol()->symbolName(), "checkmark.circle");
    panel->colorBar()->swatches()[4]->click();
    for (const LightKey key : keys) {
        EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID).at(key),
                  (KeyColor{0x2F, 0x80, 0xFF}));
    }
    EXPECT_EQ(ringedSwatch(*panel), 4u);
    // The main loop has not run since the paint, so the write is still waiting.
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());

    // Painting kept the selection, so this clears the same three keys and no colour is left.
    panel->noColorButton()->click();
    EXPECT_TRUE(shownLightColors(lit->configuration.value(), globalID).empty());
}

TEST_F(MyStyleTest, TheSelectionLineSaysWhatTheFollowerDoesWithThePaintedColours) {
    MyStylePanel* panel = shownPanel();
    EXPECT_TRUE(panel->followLine()->isHidden()) << "the follower starts off";

    // Puts the follower straight into a state, without having to play through the app changes that
    // would lead there.
    lit->runtime().keyFollower().seed(KeyColorFollowState::applied(std::string("Figma")));
    settle();
    // Checked before the label is read on the lines below.
    ASSERT_NE(panel->followLine()->label(), nullptr);
    EXPECT_FALSE(panel->followLine()->isHidden());
    EXPECT_EQ(panel->followLine()->label()->text(), "Aplicado: Figma");

    // With time bands on the same follower speaks of them.
    lit->runtime().keyFollower().seed(KeyColorFollowState::following(std::string("Figma")));
    // The follower's state still carries the app's name, but once scheduling is on the line speaks
    // of schedules instead.
    Configuration banded = lit->configuration.value();
    banded.keyLightSchedulingEnabled = true;
    lit->configuration.set(banded);
    settle();
    EXPECT_EQ(panel->followLine()->label()->text(), "Seguindo horários");

    lit->runtime().keyFollower().seed(KeyColorFollowState::off());
    settle();
    EXPECT_TRUE(panel->followLine()->isHidden());
}

TEST_F(MyStyleTest, ClearingNeedsAColourOtherThanTheKnobPresssAndPaintAllUsesTheBrush) {
    // The one colour set belongs to the knob press, which has no light of its own, so there is
    // nothing on the board to clear.
    lit->configuration.set(settingKeyColor(initial, myStyleRed, KeyControl::knobPress, globalID));
    MyStylePanel* panel = shownPanel();
    EXPECT_FALSE(panel->clearButton()->isEnabled());

    // No swatch was picked, so the brush still has its first colour, green. Comparing the size
    // with the number of LightKey cases shows that no key was left out.
    panel->paintAllButton()->click();
    EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID).size(), allCases<LightKey>().size());
    EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID).at(LightKey::m), KeyColor::spotifyGreen);
    EXPECT_TRUE(panel->clearButton()->isEnabled());
    panel->clearButton()->click();
    EXPECT_TRUE(shownLightColors(lit->configuration.value(), globalID).empty());
    // The button follows the colours shown: once the board is empty it goes off again.
    EXPECT_FALSE(panel->clearButton()->isEnabled());
}

TEST_F(MyStyleTest, TheColourWellPaintsLiveOncePerTurnWithTheLastColour) {
    MyStylePanel* panel = shownPanel();
    select({"f1"});
    EXPECT_EQ(panel->colorBar()->well()->accessibleName(), "Mais cores");
    QTest::mouseClick(panel->colorBar()->well(), Qt::LeftButton);
    // The click returns while the dialog is open, so the test can go on and change the colour
    // itself.
    auto* dialog = window.findChild<QColorDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->testOption(QColorDialog::NoButtons));
    EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));

    // Must be a reference, since the counter goes on rising after this line and a copy would stay
    // at zero.
    int& changes = count(lit->configuration);
    // Two changes arrive before the main loop runs. They end in one configuration change that
    // carries the last colour, so dragging through colours does not store each step.
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->setCurrentColor(QColor(40, 50, 60));
    EXPECT_EQ(changes, 0) << "painted on the next turn";
    settle();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID).at(LightKey::f1),
              (KeyColor{40, 50, 60}));
    EXPECT_EQ(panel->brush(), (KeyColor{40, 50, 60}));
    EXPECT_EQ(ringedSwatch(*panel), panel->colorBar()->swatches().size()) << "no ready colour";
    dialog->close();
}

TEST_F(MyStyleTest, SavingProposesTheNextNameAndTheStoreCleansWhatIsTyped) {
    // Saving needs something painted; on an empty board the save button is disabled.
    lit->keyLights().paintAllLightKeys(myStyleRed);
    // With two styles there already, the first proposal is number 3.
    saveStyles(2);
    MyStylePanel* panel = shownPanel();
    struct Case {
        QString typed;
        std::string stored;
    };
    const Case cases[] = {
        {QString(), "Meu estilo"},
        {QString(60, QChar('a')), std::string(40, 'a')},
        {QStringLiteral("  Noite  "), "Noite"},
    };
    for (const Case& each : cases) {
        panel->stylesRow()->saveButton()->click();
        LightStyleNamePrompt* prompt = panel->namePrompt();
        ASSERT_NE(prompt, nullptr);
        // The number is worked out afresh each time from the styles now stored, so the three rows
        // propose 3, 4 and 5.
        EXPECT_EQ(prompt->field()->text(),
                  QString::fromStdString("Meu estilo " +
                                         std::to_string(lit->configuration.value().lightStyles.size() + 1)));
        prompt->field()->setText(each.typed);
        prompt->saveButton()->click();
        // The prompt goes away through a deferred delete, so the null check below holds only after
        // this.
        settle();
        EXPECT_EQ(lit->configuration.value().lightStyles.back().name, each.stored);
        EXPECT_EQ(panel->namePrompt(), nullptr);
    }
    // Five styles by now: the two made above and one from each row. Cancelling must keep it at
    // five.
    const std::size_t saved = lit->configuration.value().lightStyles.size();
    panel->stylesRow()->saveButton()->click();
    panel->namePrompt()->cancelButton()->click();
    settle();
    EXPECT_EQ(lit->configuration.value().lightStyles.size(), saved);

    // Stays alive to the end of the test, so the prompt opened next is built in English and
    // proposes "My style 6".
    const L10n::LanguageScope english{AppLanguage::english, {}};
    panel->stylesRow()->saveButton()->click();
    EXPECT_EQ(panel->namePrompt()->field()->text(), QStringLiteral("My style %1").arg(saved + 1));
    panel->namePrompt()->reject();
}

// What is typed past a name's limit is refused where it is typed, with a word; no name, no save.
TEST_F(MyStyleTest, TheNameFieldTakesFortyCharactersSayingSoAndSavesOnlyANamedStyle) {
    lit->keyLights().paintAllLightKeys(myStyleRed);
    MyStylePanel* panel = shownPanel();
    panel->stylesRow()->saveButton()->click();
    LightStyleNamePrompt* prompt = panel->namePrompt();
    ASSERT_NE(prompt, nullptr);
    // Asks whether the note would show along with the prompt, which does not depend on the prompt
    // being on screen.
    EXPECT_FALSE(prompt->limitNote()->isVisibleTo(prompt));
    EXPECT_TRUE(prompt->saveButton()->isEnabled());
    // Works with key presses instead of setText, to go the way a user's typing goes.
    QTest::keyClick(prompt->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(prompt->field(), Qt::Key_Backspace);
    EXPECT_FALSE(prompt->saveButton()->isEnabled()) << "an empty name";
    QTest::keyClicks(prompt->field(), QStringLiteral("   "));
    EXPECT_FALSE(prompt->saveButton()->isEnabled()) << "spaces only";
    QTest::keyClicks(prompt->field(), QString(45, QChar('b')));
    // The three spaces typed before count towards the limit, so 37 of the 45 letters fit and the
    // rest are refused.
    EXPECT_EQ(prompt->field()->text(), QStringLiteral("   ") + QString(37, QChar('b')));
    EXPECT_TRUE(prompt->limitNote()->isVisibleTo(prompt));
    EXPECT_EQ(prompt->limitNote()->text(), "O nome vai até 40 caracteres.");
    // Reaching the limit does not block saving; it just shows the note.
    EXPECT_TRUE(prompt->saveButton()->isEnabled());
    prompt->reject();
}

TEST_F(MyStyleTest, AnImportedFileIsShownBeforeItIsAddedAndABadOneOnlySaysWhy) {
    MyStylePanel* panel = shownPanel();
    const LightThemeDocument document("Pôr do sol da Zoé", "Zoé", LightTheme::catalog()[1].colors());
    // Plays one import from click to answer and checks the dialog's filter and title each time. A
    // failed ASSERT inside leaves the lambda, not the test.
    const auto importFile = [&](const std::filesystem::path& file) {
        panel->stylesRow()->importButton()->click();
        ASSERT_FALSE(panels.opened.empty());
        EXPECT_EQ(panels.opened.back().request.fileFilter, QStringLiteral("*.vesktheme"));
        EXPECT_EQ(panels.opened.back().request.title, QStringLiteral("Importar estilo"));
        panels.opened.back().answer(file);
        settle();
    };

    // Readable JSON, but no style: no sheet opens and the message gives the reason.
    importFile(write("bad.vesktheme", "{}"));
    EXPECT_EQ(panel->importSheet(), nullptr);
    EXPECT_EQ(lit->runtime().failureMessage(), "Este arquivo não é um estilo de luzes do Kestrune.");

    panel->stylesRow()->importButton()->click();
    // An answer without a path means the user cancelled the dialog.
    panels.opened.back().answer(std::nullopt);
    EXPECT_EQ(panel->importSheet(), nullptr) << "cancelled";

    const std::filesystem::path good = write("good.vesktheme", *document.encoded());
    importFile(good);
    LightStyleImportSheet* sheet = panel->importSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->nameLabel()->text(), QStringLiteral("Pôr do sol da Zoé"));
    ASSERT_NE(sheet->authorLabel(), nullptr);
    EXPECT_EQ(sheet->authorLabel()->text(), QStringLiteral("de Zoé"));
    EXPECT_EQ(sheet->board()->accessibleName(), QStringLiteral("Pôr do sol da Zoé"));
    // Escape closes the sheet and adds nothing, as the empty list below shows.
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
    EXPECT_EQ(panel->importSheet(), nullptr);
    EXPECT_TRUE(lit->configuration.value().lightStyles.empty());

    importFile(good);
    // Return accepts the sheet. The new style is not just stored but put on the keys at once, so
    // it is the active one and a write is waiting.
    QTest::keyClick(panel->importSheet(), Qt::Key_Return);
    settle();
    EXPECT_EQ(panel->importSheet(), nullptr);
    ASSERT_EQ(lit->configuration.value().lightStyles.size(), 1u);
    EXPECT_EQ(lit->keyLights().activeLightStyleID(), lit->configuration.value().lightStyles.front().id);
    EXPECT_TRUE(lit->runtime().keyColorWrites().isScheduled().value());

    // One imported style and these 23 make 24, which fills the list. The next import still opens
    // its sheet, but adding closes it with a message and leaves 24.
    saveStyles(23);
    importFile(good);
    panel->importSheet()->addButton()->click();
    settle();
    EXPECT_EQ(panel->importSheet(), nullptr);
    EXPECT_EQ(lit->configuration.value().lightStyles.size(), 24u);
    EXPECT_EQ(lit->runtime().failureMessage(),
              "A lista de estilos está cheia. Apague um para adicionar outro.");
}

TEST_F(MyStyleTest, AFileWithoutAnAuthorShowsNoAuthorLine) {
    const LightThemeDocument document("Noite", std::nullopt, {{LightKey::esc, myStyleRed}});
    LightStyleImportSheet sheet(document, {}, {});
    // Without an author the label is not created at all, so callers must check for null before
    // they read it.
    EXPECT_EQ(sheet.authorLabel(), nullptr);
    // Opened before the second sheet is built, so that its author line is made in English.
    const L10n::LanguageScope english{AppLanguage::english, {}};
    LightStyleImportSheet authored(LightThemeDocument("Noite", "Ana", {}), {}, {});
    EXPECT_EQ(authored.authorLabel()->text(), QStringLiteral("by Ana"));
}

TEST_F(MyStyleTest, ChipsApplyShareAndDeleteTheirStyles) {
    // Both styles get these same colours, so the colours alone cannot tell which of the two is in
    // use.
    const BoardColorMap sunset = LightTheme::catalog()[1].colors();
    lit->configuration.set(addingLightStyle(addingLightStyle(initial, LightStyle(ids.next(), "Um", sunset)),
                                            LightStyle(ids.next(), "Dois", sunset)));
    MyStylePanel* panel = shownPanel();
    MyStylesRow* row = panel->stylesRow();
    ASSERT_EQ(row->chips().size(), 2u);
    EXPECT_EQ(row->emptyHint(), nullptr);
    // No style matches the board yet, so there is nothing for the header to share.
    EXPECT_FALSE(row->shareButton()->isEnabled());

    // Applies the second style, although the checks below find the first one marked.
    row->chips()[1]->click();
    settle();
    EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID), sunset);
    // Equal colours: the first in the list is the one in use, and the one the header shares.
    ASSERT_EQ(row->chips().size(), 2u);
    EXPECT_TRUE(row->chips()[0]->isChecked());
    EXPECT_FALSE(row->chips()[1]->isChecked());
    // Belongs to this chip and is used again for sharing below, so that has to happen before the
    // chip is deleted.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row->chips()[0]);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Um"));
    EXPECT_TRUE(spoken->state().checked);
    EXPECT_TRUE(spoken->actionInterface()->actionNames().contains(QStringLiteral("Compartilhar")));
    EXPECT_TRUE(spoken->actionInterface()->actionNames().contains(QStringLiteral("Apagar estilo")));

    row->shareButton()->click();
    ASSERT_EQ(panels.saved.size(), 1u);
    EXPECT_EQ(panels.saved.back().request.proposedName, QStringLiteral("Um.vesktheme"));
    EXPECT_EQ(panels.saved.back().request.suffix, QStringLiteral("vesktheme"));
    // The file is written while the answer is being given, so it can be read on the next line
    // without settling.
    panels.saved.back().answer(folder / "um.vesktheme");
    const std::string written = testing::contentOf(folder / "um.vesktheme");
    EXPECT_EQ(LightThemeDocument::decode(written), LightThemeDocument("Um", std::nullopt, sunset));

    // Emptied so that the size check after the next share counts that request alone.
    panels.saved.clear();
    spoken->actionInterface()->doAction(QStringLiteral("Compartilhar"));
    ASSERT_EQ(panels.saved.size(), 1u);
    // The folder does not exist, so saving fails. The user gets a message, and the folder must not
    // be created on the way.
    panels.saved.back().answer(folder / "missing" / "um.vesktheme");
    EXPECT_EQ(lit->runtime().failureMessage(), "Não consegui salvar o arquivo. Tente outra pasta.");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

    // Deleting the style in use keeps the board and writes nothing.
    lit->runtime().cancelKeyColorWrite();
    // Collects the menu's texts in order. The separator has no text, which accounts for the empty
    // entry before the delete command.
    const QStringList menu = [&] {
        QStringList texts;
        for (const QAction* action : row->chips()[0]->menu()->actions()) {
            texts.push_back(action->text());
        }
        return texts;
    }();
    EXPECT_EQ(menu, (QStringList{"Aplicar", "Compartilhar", "", "Apagar estilo"}));
    // Delete is the last entry of the menu.
    row->chips()[0]->menu()->actions().back()->trigger();
    settle();
    ASSERT_EQ(row->chips().size(), 1u);
    EXPECT_EQ(row->chips()[0]->lightStyle().name, "Dois");
    // The remaining style has the same colours as the deleted one, so it becomes the one in use
    // and the board does not change.
    EXPECT_TRUE(row->chips()[0]->isChecked());
    EXPECT_EQ(shownLightColors(lit->configuration.value(), globalID), sunset);
    EXPECT_FALSE(lit->runtime().keyColorWrites().isScheduled().value());

    const L10n::LanguageScope english{AppLanguage::english, {}};
    EXPECT_EQ(qTranslated("Apagar estilo"), QStringLiteral("Delete style"));
}

TEST_F(MyStyleTest, TheMoreMenuHighlightsKeysWithAFunctionAndOpensTheSchedules) {
    MyStylePanel* panel = shownPanel();
    MyStylesRow* row = panel->stylesRow();
    ASSERT_NE(row->emptyHint(), nullptr);
    EXPECT_FALSE(row->saveButton()->isEnabled()) << "nothing painted";
    const QList<QAction*> actions = row->moreMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    // The menu is never opened here, so the signal is sent by hand to refresh which entries are
    // enabled. It is sent again after each change for the same reason.
    emit row->moreMenu()->aboutToShow();
    EXPECT_FALSE(actions[0]->isEnabled()) << "every key does what the keyboard does";

    // A disabled key counts as one with a function of its own, since it no longer does what the
    // keyboard does.
    lit->profiles().setAction(Action::disabled(), KeyControl::f2);
    emit row->moreMenu()->aboutToShow();
    ASSERT_TRUE(actions[0]->isEnabled());
    // No key is selected, so this click just makes the brush red. The menu entry then paints f2
    // with it.
    panel->colorBar()->swatches()[1]->click();
    actions[0]->trigger();
    EXPECT_EQ(global().keyColors.at(KeyControl::f2), myStyleRed);

    Configuration schemes = lit->configuration.value();
    // Fills the list up to its limit, however many schemes it starts with.
    while (schemes.keyLightSchemes.size() < Configuration::maxKeyLightSchemes) {
        schemes.keyLightSchemes.push_back(KeyLightScheme(ids.next(), "Esquema"));
    }
    lit->configuration.set(schemes);
    emit row->moreMenu()->aboutToShow();
    // With the list full the third entry is off, while the second still opens the sheet.
    EXPECT_FALSE(actions[2]->isEnabled());

    actions[1]->trigger();
    LightSchemesSheet* sheet = row->schemesSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), LightSchemesSheet::sheetSize);
    EXPECT_NE(schemesCardMade, nullptr);
    // Shows that the sheet uses the card made by the hosts and no other.
    EXPECT_EQ(sheet->card(), schemesCardMade);
    EXPECT_EQ(sheet->closeButton()->accessibleName(), QStringLiteral("Fechar"));
    sheet->closeButton()->click();
    settle();
    EXPECT_EQ(row->schemesSheet(), nullptr);
}

TEST_F(MyStyleTest, TheSchedulesSheetSwitchesTheTimeBands) {
    // Built without a card maker, so the sheet has no card, and the switch must work without one.
    LightSchemesSheet sheet(lit->keyLights(), {}, {});
    EXPECT_EQ(sheet.card(), nullptr);
    // Both directions are checked: a change in the store moves the switch, and a click on the
    // switch changes the configuration.
    lit->keyLights().setKeyLightScheduling(true);
    EXPECT_TRUE(sheet.schedulingToggle()->toggle()->isChecked());
    sheet.schedulingToggle()->toggle()->click();
    EXPECT_FALSE(lit->configuration.value().keyLightSchedulingEnabled);
}

} // namespace
} // namespace kestrune
