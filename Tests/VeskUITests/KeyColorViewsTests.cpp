/*
 * Drives the key colour editor, first on its own with callbacks that record what it reports, then
 * inside the popover of a key panel laid over a real store. A choice travels from the hex field, a
 * swatch, a slider or the app colour button to the owner, which stores it and hands the editor new
 * inputs; the tests check both ends of that path. What the user is editing is a draft, kept apart
 * from the colour in force. Expected texts are Portuguese, so the language scope in each fixture
 * has to be alive while widgets are built and read.
 */
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/KeyColors/Views/KeyColorDot.hpp"
#include "VeskUI/KeyColors/Views/KeyColorEditorView.hpp"
#include "VeskUI/KeyColors/Views/KeyColorPicker.hpp"
#include "VeskUI/Keyboard/Views/KeyColorButton.hpp"
#include "VeskUI/Keyboard/Views/KeyPanel.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using enum KeyControl;

// Both codes have to be ones fromHex takes, since the result is dereferenced at once. They also
// have to equal the presets named Laranja and Vermelho, because tests look for a checked swatch by
// one and for a chosen colour by the other.
const KeyColor keyColorViewOrange = *KeyColor::fromHex("#FF8A1F");
const KeyColor keyColorViewRed = *KeyColor::fromHex("#E53935");

// Asks the accessible interface, as a screen reader would, and not the widget's own property, so a
// text that is set but not exposed is noticed.
QString keyColorSpoken(QWidget* widget, QAccessible::Text kind) {
    return QAccessible::queryAccessibleInterface(widget)->text(kind);
}

// Looks a swatch up by its accessible name, which is in the language in force. A miss records a
// failure with the name and gives null, so look up names that the palette shows in Portuguese.
ColorSwatch* swatchNamed(const KeyColorEditorView& view, const QString& name) {
    for (ColorSwatch* swatch : view.swatches()) {
        if (swatch->accessibleName() == name) {
            return swatch;
        }
    }
    ADD_FAILURE() << "no swatch " << name.toStdString();
    return nullptr;
}

class KeyColorEditorTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture of the suite exists, and so before the language scope
    // held as a member is made.
    static void SetUpTestSuite() { UIStrings::bootstrap(); }

    // Builds a shown editor whose callbacks write into this fixture. They capture `this`, so the
    // view must not outlive the test; as a local of the test body it goes first.
    std::unique_ptr<KeyColorEditorView> editor(KeyColorEditorInputs inputs) {
        auto view = std::make_unique<KeyColorEditorView>(
            std::move(inputs),
            KeyColorEditorView::Actions{.onChoose = [this](KeyColor color) { chosen.push_back(color); },
                                        .onRemove =
                                            [this] {
                                                ++removals;
                                                return afterRemoval;
                                            }},
            true);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // Colours passed to onChoose, in order. Its size matters as much as its content: an edit that
    // should not apply has to leave it as it was.
    std::vector<KeyColor> chosen;
    int removals = 0;
    // What the owner answers to a removal. It stays empty in these tests, so the editor falls back
    // to its default colour after one.
    std::optional<KeyColor> afterRemoval;
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

// Types codes key by key, because a code is judged at each keystroke and not when the field is
// left.
TEST_F(KeyColorEditorTest, TypingAppliesEachValidCodeAndMarksAnInvalidOneWithoutRewritingIt) {
    auto view = editor({"Cor de F5", keyColorViewOrange, true, std::nullopt, {}});
    QLineEdit* field = view->hexField();
    EXPECT_EQ(field->text(), "#FF8A1F");
    EXPECT_EQ(field->accessibleName(), "Código hex");
    // A screen reader reads and edits it as the text field it is.
    ASSERT_NE(QAccessible::queryAccessibleInterface(field)->textInterface(), nullptr);
    EXPECT_EQ(keyColorSpoken(field, QAccessible::Value), "#FF8A1F");
    EXPECT_FALSE(view->hexNote()->isVisibleTo(view.get()));

    field->clear();
    // Neither the leading space nor the missing # spoils the code. Five digits are not yet a
    // colour, so of the seven keystrokes just the last one chooses.
    QTest::keyClicks(field, " 12ab34");
    EXPECT_EQ(chosen, std::vector{*KeyColor::fromHex("#12AB34")}) << "applied at the sixth digit";
    // Leaves five digits. The text keeps its space and its lower case, so an unfinished code is
    // not tidied under the user's hands.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), " 12ab3");
    // What the field takes shows under it, and is read with it.
    const QString note = "Cor inválida: digite # e seis dígitos de 0 a 9 e A a F, como #FF8A1F.";
    EXPECT_TRUE(view->hexNote()->isVisibleTo(view.get()));
    EXPECT_EQ(view->hexNote()->text(), note);
    EXPECT_EQ(keyColorSpoken(field, QAccessible::Description), note);
    // Return is pressed as well, since submitting must not hide the note either. The second text
    // has the right length but ends in g, which is no hex digit.
    for (const char* text : {"zz#12", "#12345g"}) {
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(view->hexNote()->isVisibleTo(view.get())) << text;
    }
    field->clear();
    QTest::keyClicks(field, "#12ab34");
    EXPECT_FALSE(view->hexNote()->isVisibleTo(view.get()));
    EXPECT_NE(keyColorSpoken(field, QAccessible::Description), note);
    field->clear();
    // Unfinished again, so the draft holds #12AB34: the dot keeps it and the green slider stays on
    // the middle pair, 0xAB.
    QTest::keyClicks(field, " 12ab3");
    EXPECT_EQ(view->dot()->color(), *KeyColor::fromHex("#12AB34")) << "the last valid colour stays";
    EXPECT_EQ(view->slider(KeyColorChannel::green)->value(), 0xAB);
    // One entry for the first valid code and one for #12ab34 typed later: a repeated colour is
    // reported again, and the invalid texts between add nothing.
    EXPECT_EQ(chosen.size(), 2u) << "the same colour typed again";
}

// Starts with nothing to remove, no app colour and no notes, so that each of these can be seen to
// appear when new inputs come.
TEST_F(KeyColorEditorTest, SwatchesChooseAndFollowTheColourInForceWhileTheDraftStays) {
    auto view = editor({"Cor de F5", keyColorViewOrange, false, std::nullopt, {}});
    EXPECT_EQ(view->swatchPalette()->accessibleName(), "Cores prontas");
    const std::vector<ColorSwatch*> swatches = view->swatches();
    ASSERT_EQ(swatches.size(), keyColorPresets().size());
    EXPECT_EQ(swatches[0]->accessibleName(), "Verde");
    EXPECT_TRUE(swatchNamed(*view, "Laranja")->isChecked()) << "orange is in force";
    EXPECT_FALSE(view->removeButton()->isEnabled());
    EXPECT_EQ(view->appColorButton(), nullptr);
    EXPECT_TRUE(view->noteLabels().empty());

    QTest::mouseClick(swatchNamed(*view, "Vermelho"), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector{keyColorViewRed});
    EXPECT_EQ(view->hexField()->text(), "#E53935");

    // The owner renders it again: the selection, the remove button, the app row and the notes follow;
    // what the user is editing does not.
    QTest::mouseClick(view->slider(KeyColorChannel::blue), Qt::LeftButton); // a page step, applied
    // A copy taken after the slider step, when the draft differs from the swatch clicked before.
    // The inputs below show white, so an equal draft afterwards proves that the edit was not
    // overwritten.
    const KeyColorDraft draft = view->draft();
    EXPECT_EQ(chosen.back(), draft.color);
    view->setInputs({.title = "Cor de F5",
                     .shownColor = KeyColor::white,
                     .canRemove = true,
                     .appColor = keyColorViewOrange,
                     .notes = {{"globe", "Cor herdada de Todos os apps"}}});
    QApplication::processEvents();
    EXPECT_EQ(view->draft(), draft);
    EXPECT_TRUE(view->removeButton()->isEnabled());
    // The checked swatch follows the shown colour of the inputs, white, and not the draft, which
    // still holds the stepped colour.
    EXPECT_TRUE(swatchNamed(*view, "Branco")->isChecked());
    ASSERT_NE(view->appColorButton(), nullptr);
    EXPECT_EQ(view->appColorButton()->accessibleName(), "Usar a cor do app");
    ASSERT_EQ(view->noteLabels().size(), 1u);
    EXPECT_EQ(view->noteLabels()[0]->text(), "Cor herdada de Todos os apps");
    // The button reports the app colour from the latest inputs through the same onChoose as a
    // swatch.
    QTest::mouseClick(view->appColorButton(), Qt::LeftButton);
    EXPECT_EQ(chosen.back(), keyColorViewOrange);
}

TEST_F(KeyColorEditorTest, SlidersApplyWhenLetGoOrSteppedAndRemovingShowsTheDefaultWithoutChoosingIt) {
    auto view = editor({"Cor de F5", std::nullopt, true, std::nullopt, {}});
    EXPECT_EQ(view->hexField()->text(), "#1DB954") << "no colour shows the default";
    QSlider* red = view->slider(KeyColorChannel::red);
    EXPECT_EQ(red->accessibleName(), "Vermelho");
    EXPECT_EQ(view->slider(KeyColorChannel::green)->accessibleName(), "Verde");
    EXPECT_EQ(keyColorSpoken(view->slider(KeyColorChannel::blue), QAccessible::Name), "Azul");

    // A drag moves the draft and applies once, on release.
    red->setSliderDown(true);
    // Two moves with the slider held down: 201 is 0xC9, so the field reads #C9B954 while nothing
    // has been chosen yet.
    red->setValue(200);
    red->setValue(201);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(view->hexField()->text(), "#C9B954");
    // Letting go reports the last value alone; the 200 passed on the way is never chosen.
    red->setSliderDown(false);
    EXPECT_EQ(chosen, (std::vector{KeyColor{201, 0xB9, 0x54}}));

    // A key step has no release: it applies at once.
    red->setFocus();
    QTest::keyClick(red, Qt::Key_Right);
    EXPECT_EQ(chosen.back(), (KeyColor{202, 0xB9, 0x54}));

    // Emptied so that the last check can show that removing reports no colour, though the field
    // and the dot change to the default.
    chosen.clear();
    QTest::mouseClick(view->removeButton(), Qt::LeftButton);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(view->hexField()->text(), "#1DB954");
    EXPECT_EQ(view->dot()->color(), KeyColor::spotifyGreen);
    EXPECT_TRUE(chosen.empty());
}

// The key panel with the shipped key colour button, over all apps and the editor's profile.
class KeyColorButtonTest : public AppStoreTest {
protected:
    // The instant switch is static and outlives the fixture, so TearDown has to set it back for
    // the tests that follow.
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Opens a panel with its deferred work already done. A test that has to look before that work
    // runs builds its panel by hand.
    std::unique_ptr<KeyPanel> open(KeyControl key) {
        auto panel =
            std::make_unique<KeyPanel>(store->profiles(), store->routines(), model, key, shippedHosts());
        panel->resize(1000, 360);
        panel->show();
        settle();
        return panel;
    }
    KeyboardHosts shippedHosts() {
        return KeyboardHosts::shipped(store->profiles(), store->keyLights(), model, mainLoop,
                                      store->navigation());
    }
    // Gives null when the panel's button is of another type or there is none, which is why the
    // tests assert on it before using it.
    static KeyColorButton* colorButton(const KeyPanel& panel) {
        return dynamic_cast<KeyColorButton*>(panel.keyColorButton());
    }
    // The main loop goes first: what its queued work changes in the widgets can then be handled by
    // Qt in the same call.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::processEvents();
    }
    // An icon file of one colour.
    std::filesystem::path icon(const char* name, QColor colour) {
        // With one colour all over, it does not matter which pixels are sampled. Qt picks the
        // format from the file's suffix, and PNG keeps the colour exact.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colour);
        const std::filesystem::path file = icons / name;
        image.save(QString::fromStdString(file.string()));
        return file;
    }

    // The callback answers yes at once, so no test waits for a reply.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    testing::TemporaryFolder icons{"kestrune-key-colour-icons"};
};

TEST_F(KeyColorButtonTest, InAnAppProfileThePickerEditsTheProfilesOwnColourAndSaysWhatIsInherited) {
    // Set before the editor's profile is selected, so the colour lands in the profile for all apps
    // and the editor's profile inherits it.
    store->keyLights().setKeyColor(keyColorViewOrange, f5);
    store->selectedProfileID.set(editorID);
    auto panel = open(f5);
    KeyColorButton* button = colorButton(*panel);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->button()->accessibleName(), "Escolher a cor da tecla");
    EXPECT_TRUE(button->dot()->isVisible());
    EXPECT_EQ(button->dot()->color(), keyColorViewOrange) << "inherited from all apps";

    QTest::mouseClick(button->button(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(button->isPicking());
    KeyColorEditorView* editor = button->picker()->editor();
    EXPECT_EQ(editor->hexField()->text(), "#FF8A1F");
    EXPECT_TRUE(swatchNamed(*editor, "Laranja")->isChecked());
    EXPECT_FALSE(editor->removeButton()->isEnabled()) << "an inherited colour is not the profile's to remove";
    ASSERT_EQ(editor->noteLabels().size(), 2u);
    EXPECT_EQ(editor->noteLabels()[0]->text(), "Cor herdada de Todos os apps");

    QTest::mouseClick(swatchNamed(*editor, "Vermelho"), Qt::LeftButton);
    settle();
    EXPECT_EQ(configuration().profile(editorID)->keyColors.at(f5), keyColorViewRed);
    EXPECT_EQ(configuration().globalProfile().keyColors.at(f5), keyColorViewOrange) << "all apps untouched";
    // The panel rebuilt its heading around the same button, and the popover stayed open on it.
    ASSERT_EQ(colorButton(*panel), button);
    ASSERT_TRUE(button->isPicking());
    // The same object is meant, not an equal one: `editor` and `button` were taken before the
    // choice and are used until the end of the test.
    ASSERT_EQ(button->picker()->editor(), editor);
    EXPECT_EQ(button->dot()->color(), keyColorViewRed);
    EXPECT_TRUE(editor->removeButton()->isEnabled());
    EXPECT_EQ(editor->noteLabels().size(), 1u) << "only the keyboard's note";

    // Removing erases the profile's own entry and stores no replacement, so the orange of all apps
    // shows through again, with its note.
    QTest::mouseClick(editor->removeButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(configuration().profile(editorID)->keyColors.contains(f5));
    EXPECT_EQ(editor->hexField()->text(), "#FF8A1F") << "the inherited colour shows again";
    EXPECT_EQ(editor->noteLabels().size(), 2u);
}

TEST_F(KeyColorButtonTest, AKeyWithoutAColourOpensOnTheDefaultAndTheKnobPressIsTitledByItsName) {
    auto panel = open(f6);
    KeyColorButton* button = colorButton(*panel);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->dot()->isVisible());
    QTest::mouseClick(button->button(), Qt::LeftButton);
    settle();
    KeyColorEditorView* editor = button->picker()->editor();
    EXPECT_EQ(editor->hexField()->text(), "#1DB954");
    // The default fills the field, yet no swatch is checked, since no colour is in force.
    EXPECT_TRUE(std::ranges::none_of(editor->swatches(), &ColorSwatch::isChecked));
    EXPECT_FALSE(editor->removeButton()->isEnabled());
    EXPECT_TRUE(editor->noteLabels().empty());
    // The title is taken to be the first label found among the children, so a label placed ahead
    // of it would break this check.
    EXPECT_EQ(editor->findChildren<QLabel*>().front()->text(), "Cor de F6");

    // The editor's draft lasts one opening: the next one starts from the colour in force.
    editor->hexField()->clear();
    // The full code is applied at its last digit, then Backspace leaves #FF8A1 as an unfinished
    // draft. Reopening must show the applied #FF8A1F and not that remainder.
    QTest::keyClicks(editor->hexField(), "#FF8A1F");
    QTest::keyClick(editor->hexField(), Qt::Key_Backspace);
    QTest::keyClick(button->picker()->window(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(button->isPicking());
    // Closing drops the picker, so the earlier `editor` pointer is not used past this point; the
    // next opening is reached through the button again.
    EXPECT_EQ(button->picker(), nullptr);
    QTest::mouseClick(button->button(), Qt::LeftButton);
    settle();
    EXPECT_EQ(button->picker()->editor()->hexField()->text(), "#FF8A1F");
}

TEST_F(KeyColorButtonTest, TheAppsIconGivesItsColourAfterThePanelDrawsAndEachNewAppSamplesAgain) {
    services.appIcons[editorApp.bundleID] = icon("editor.png", QColor(255, 0, 0));
    services.appIcons[browserApp.bundleID] = icon("browser.png", QColor(0x1D, 0xB9, 0x54));
    store->profiles().setAction(Action::openApp(editorApp), f7);
    // Built without open(), which settles at once: the check that no colour is there yet needs the
    // moment before the queued sampling runs.
    auto panel = std::make_unique<KeyPanel>(store->profiles(), store->routines(), model, f7, shippedHosts());
    panel->show();
    KeyColorButton* button = colorButton(*panel);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->appColor(), std::nullopt) << "not before the panel has drawn";
    settle();
    EXPECT_EQ(button->appColor(), (KeyColor{255, 0, 0}));

    QTest::mouseClick(button->button(), Qt::LeftButton);
    settle();
    KeyColorEditorView* editor = button->picker()->editor();
    ASSERT_NE(editor->appColorButton(), nullptr);

    store->profiles().setAction(Action::openApp(browserApp), f7);
    settle();
    // The icon's colour comes out brighter, each channel times 230/185: 29 becomes 36, 185 becomes
    // 230 and 84 becomes 104. The pure red before, already at 255, came through unchanged.
    EXPECT_EQ(button->appColor(), *KeyColor::fromHex("#24E668"));
    QTest::mouseClick(editor->appColorButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(configuration().globalProfile().keyColors.at(f7), *KeyColor::fromHex("#24E668"));

    // A key turned off opens no app, so the colour goes, and with it the button in the editor that
    // is still open.
    store->profiles().setAction(Action::disabled(), f7);
    settle();
    EXPECT_EQ(button->appColor(), std::nullopt);
    EXPECT_EQ(editor->appColorButton(), nullptr);
}

} // namespace
} // namespace kestrune
