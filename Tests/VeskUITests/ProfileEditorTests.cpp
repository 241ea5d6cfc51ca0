/*
 * Checks profile editing from the text rules up to the open editor window. The first tests call
 * the pure rules with plain values: emoji filtering, the heading, one-line cutting and the look's
 * style arithmetic. The ProfileEditorTest cases then open a ProfileEditor on a store holding an
 * app profile and a group, drive its widgets as a user would, and read the result back from the
 * store's configuration. Work that the editor leaves for a later turn becomes visible after
 * settle(), so tests call it before looking at the emoji grid or the app picker.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Actions/Views/AppPickerView.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/ColorSwatch.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NeonSwitch.hpp"
#include "VeskUI/Design/Views/PickerPopoverContent.hpp"
#include "VeskUI/Design/Views/SwatchRow.hpp"
#include "VeskUI/Profiles/ProfileEditing.hpp"
#include "VeskUI/Profiles/ProfileIdentity.hpp"
#include "VeskUI/Profiles/Views/EmojiPalette.hpp"
#include "VeskUI/Profiles/Views/ProfileAppsEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileLookEditor.hpp"
#include "VeskUI/Profiles/Views/ProfileMarkView.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(ProfileIdentityTests, TheLastEmojiOfATextIsKeptAlone) {
    struct Case {
        // Printed when a case fails, because the two strings can be empty or differ by an
        // invisible variation selector.
        const char* what;
        std::string text;
        std::string kept;
    };
    // An emoji has to present itself as one: U+263A alone is text and is dropped, while the same
    // character followed by U+FE0F is kept. Digits, # and * can start a keycap but do not count
    // alone. A joined sequence stays whole, so the family comes back as three people and not as
    // the last one.
    const Case cases[] = {
        {"empty", "", ""},
        {"letters", "Trabalho", ""},
        {"a digit", "7", ""},
        {"the number sign", "#", ""},
        {"the asterisk", "*", ""},
        {"a text-style smiling face alone", "\u263A", ""},
        {"the smiling face as an emoji", "\u263A\uFE0F", "\u263A\uFE0F"},
        {"a keycap", "1\uFE0F\u20E3", "1\uFE0F\u20E3"},
        {"a flag", "🇧🇷", "🇧🇷"},
        {"a skin tone", "👍🏽", "👍🏽"},
        {"a family joined by zero-width joiners", "👨‍👩‍👧", "👨‍👩‍👧"},
        {"the last of several wins, letters around dropped", "a😀b🎉c", "🎉"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ProfileIdentity::emoji(test.text), test.kept) << test.what;
    }
}

// The title decides first: without one there is no heading, whatever the emoji. The global profile
// ignores its emoji, and an empty emoji adds no leading space. An empty title still counts as a
// title, so "" with a house gives the house and a trailing space.
TEST(ProfileIdentityTests, TheHeadingLeadsTheTitleWithTheEmojiOfAnAppOrGroupProfile) {
    const auto profile = [](ProfileKind kind, std::optional<std::string> title,
                            std::optional<std::string> emoji) {
        Profile made;
        made.kind = std::move(kind);
        made.title = std::move(title);
        made.emoji = std::move(emoji);
        return made;
    };
    const ProfileKind group = ProfileKind::custom({});
    EXPECT_EQ(ProfileIdentity::heading(profile(group, std::nullopt, "🏠")), std::nullopt);
    EXPECT_EQ(ProfileIdentity::heading(profile(ProfileKind::global(), "Casa", "🏠")), "Casa");
    EXPECT_EQ(ProfileIdentity::heading(profile(group, "Casa", "🏠")), "🏠 Casa");
    EXPECT_EQ(ProfileIdentity::heading(profile(ProfileKind::app(editorApp), "Casa", "🏠")), "🏠 Casa");
    EXPECT_EQ(ProfileIdentity::heading(profile(group, "Casa", "")), "Casa");
    EXPECT_EQ(ProfileIdentity::heading(profile(group, "Casa", std::nullopt)), "Casa");
    EXPECT_EQ(ProfileIdentity::heading(profile(group, "", "🏠")), "🏠 ");
}

// A line break of either style turns into one space, and CR LF counts as a single break:
// "a\r\nb\rc" becomes "a b c" and not "a  b c".
TEST(ProfileFieldRulesTests, PastedLinesBecomeOneLineCutInCharacters) {
    EXPECT_EQ(ProfileFieldRules::oneLine("Foto\ne vídeo", 24), "Foto e vídeo");
    EXPECT_EQ(ProfileFieldRules::oneLine("a\r\nb\rc", 24), "a b c");
    // Characters, not bytes: a family emoji is one of the 24.
    const std::string long_ = "👨‍👩‍👧" + std::string(30, 'x');
    // The input has 31 characters, the family and 30 x. The family takes one of the 24 places and
    // 23 x fill the rest; a cut by bytes could split the family in the middle.
    EXPECT_EQ(ProfileFieldRules::oneLine(long_, ProfileFieldRules::nameLength),
              "👨‍👩‍👧" + std::string(23, 'x'));
    EXPECT_EQ(ProfileFieldRules::oneLine(std::string(41, 'y'), ProfileFieldRules::titleLength),
              std::string(40, 'y'));
}

// Each rule takes the current optional style and returns the new one, changing one part and
// carrying the other over. The starting style has both an accent and a design that is not the
// standard one, so losing either would show.
TEST(ProfileLookRulesTests, SwatchesWellAndDesignsKeepWhatTheyDoNotChoose) {
    const RGBColor first = ProfileLookRules::accentSwatches.front();
    const RGBColor other(0x123456);
    const ProfileStyle roundedFirst{first, ProfileTypeDesign::rounded};
    // Tapping the selected swatch clears the accent and keeps the design; another one sets it.
    EXPECT_EQ(ProfileLookRules::tapping(first, roundedFirst),
              (ProfileStyle{std::nullopt, ProfileTypeDesign::rounded}));
    // With no style yet, the design falls back to standard, so a first tap yields a complete
    // style.
    EXPECT_EQ(ProfileLookRules::tapping(first, std::nullopt),
              (ProfileStyle{first, ProfileTypeDesign::standard}));
    // A colour of the well selects no swatch; the well shows the accent, else the desktop's.
    const ProfileStyle picked = ProfileLookRules::picking(other, roundedFirst);
    EXPECT_EQ(picked, (ProfileStyle{other, ProfileTypeDesign::rounded}));
    for (const RGBColor swatch : ProfileLookRules::accentSwatches) {
        EXPECT_FALSE(ProfileLookRules::isSelected(swatch, picked));
    }
    // The second argument stands in for the desktop's colour and is used when the style has no
    // accent, as the next check shows.
    EXPECT_EQ(ProfileLookRules::wellColour(picked, RGBColor(0x00FF00)), other);
    EXPECT_EQ(ProfileLookRules::wellColour(std::nullopt, RGBColor(0x00FF00)), RGBColor(0x00FF00));
    EXPECT_EQ(ProfileLookRules::choosing(ProfileTypeDesign::serif, roundedFirst),
              (ProfileStyle{first, ProfileTypeDesign::serif}));
    // The reset judges the field, not the stored title.
    EXPECT_TRUE(ProfileLookRules::canReset("  ", std::nullopt));
    // Either a non-empty field or a stored style is enough to allow the reset. Spaces count as
    // text here, even though they may be worth nothing as a title.
    EXPECT_TRUE(ProfileLookRules::canReset("", roundedFirst));
    EXPECT_FALSE(ProfileLookRules::canReset("", std::nullopt));
}

TEST(EmojiPaletteTests, OffersEmojiThatShowAsEmojiAloneWithoutTonesOrFlagHalves) {
    const std::vector<std::string>& characters = EmojiPalette::characters();
    // A lower bound keeps the loop below from passing on an empty or nearly empty palette.
    EXPECT_GT(characters.size(), 1000u);
    for (const std::string& character : characters) {
        // Every entry must come through the field's own filter unchanged; otherwise picking it in
        // the grid would store something else or nothing. The assertion stops at the first failure
        // instead of reporting a thousand.
        ASSERT_EQ(ProfileIdentity::emoji(character), character);
    }
    EXPECT_NE(std::ranges::find(characters, "😀"), characters.end());
    EXPECT_EQ(std::ranges::find(characters, "🏽"), characters.end());
    EXPECT_EQ(std::ranges::find(characters, "🇧"), characters.end());
}

// Fixture with a group profile "Fotos" that holds one app, the browser. Tests use it as the group
// case and editorID as the app case.
class ProfileEditorTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // The switch is static and outlives the test, so TearDown turns it off again for the tests
        // that follow in the same process.
        Animations::setInstant(true);
        groupID = store->profiles().addNamedProfile("Fotos");
        store->profiles().addApp(browserApp, groupID);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Opens the editor on a profile that must exist, since the looked-up pointer is dereferenced
    // unchecked. The close callback just counts, so the editor stays alive after it asks to close
    // and can still be examined. The callback captures the fixture, which must outlive the editor.
    std::unique_ptr<ProfileEditor> open(const Uuid& profileID) {
        auto editor = std::make_unique<ProfileEditor>(
            store->profiles(), store->mainLoop(), model, [this] { ++closes; },
            *configuration().profile(profileID));
        editor->show();
        return editor;
    }
    // Runs the queued work first, then destroys the widgets handed to deleteLater. Deferred
    // deletes need the explicit call because no Qt event loop runs in the test to process them.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Looks the profile up again at each call, so it reflects the latest edit. It dereferences the
    // result, so a test that removes a profile asks configuration() directly.
    const Profile& stored(const Uuid& profileID) const { return *configuration().profile(profileID); }

    // Whatever the model asks is answered with true at once, so no test waits for a reply.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    Uuid groupID;
    int closes = 0;
};

TEST_F(ProfileEditorTest, TheNameAndEmojiFieldsStoreWhatTheyKeepAndReturnCloses) {
    auto editor = open(editorID);
    EXPECT_EQ(editor->nameField()->accessibleName(), "Nome do perfil");
    EXPECT_EQ(editor->emojiField()->accessibleName(), "Emoji do perfil");
    EXPECT_EQ(editor->nameField()->placeholderText(), "Editor");
    // A pasted line feed becomes a space, and only the first 24 characters stay.
    editor->nameField()->setText("Meu\neditor de textos preferido");
    // "Meu editor de textos " takes 21 characters, which leaves three for "pre". The field itself
    // shows the cut text, so it and the store agree.
    EXPECT_EQ(editor->nameField()->text(), "Meu editor de textos pre");
    EXPECT_EQ(stored(editorID).customName, "Meu editor de textos pre");
    // Taken before the letters are typed: "ab" is filtered out and must cost no save, and the two
    // emoji inserted together must cost one.
    const std::size_t saves = services.saved.size();
    QTest::keyClicks(editor->emojiField(), "ab");
    EXPECT_EQ(editor->emojiField()->text(), "");
    editor->emojiField()->insert("😀🎉");
    EXPECT_EQ(editor->emojiField()->text(), "🎉");
    EXPECT_EQ(stored(editorID).emoji, "🎉");
    EXPECT_EQ(services.saved.size(), saves + 1) << "one save per kept change";
    // The mark behind the field shows only while it is empty.
    EXPECT_FALSE(editor->emojiWell()->badge()->isVisible());
    // A name of spaces stays in the field while the profile keeps no name.
    editor->nameField()->setText("   ");
    EXPECT_EQ(stored(editorID).customName, std::nullopt);
    EXPECT_EQ(editor->nameField()->text(), "   ");
    QTest::keyClick(editor->nameField(), Qt::Key_Return);
    EXPECT_EQ(closes, 1);
}

// Parts of the editor depend on the kind of profile: an app profile has the restore button and no
// apps editor, a group the reverse. The accessors return null for the missing part, so callers
// have to check.
TEST_F(ProfileEditorTest, BackToTheAppsNameAndIconOnlyForAnAppProfile) {
    auto appEditor = open(editorID);
    ASSERT_NE(appEditor->restoreButton(), nullptr);
    // Nothing to restore yet, as this profile starts with neither a name nor an emoji of its own.
    EXPECT_FALSE(appEditor->restoreButton()->isEnabled());
    appEditor->nameField()->setText("Escrita");
    appEditor->emojiField()->setText("✍️");
    ASSERT_TRUE(appEditor->restoreButton()->isEnabled());
    QTest::mouseClick(appEditor->restoreButton(), Qt::LeftButton);
    EXPECT_EQ(stored(editorID).customName, std::nullopt);
    EXPECT_EQ(stored(editorID).emoji, std::nullopt);
    EXPECT_TRUE(appEditor->emojiWell()->badge()->isVisible());
    EXPECT_EQ(appEditor->appsEditor(), nullptr);

    auto groupEditor = open(groupID);
    EXPECT_EQ(groupEditor->restoreButton(), nullptr);
    EXPECT_EQ(groupEditor->nameField()->placeholderText(), "Novo perfil");
    ASSERT_NE(groupEditor->appsEditor(), nullptr);
}

TEST_F(ProfileEditorTest, TheEmojiButtonFocusesTheFieldAndTheGridTypesIntoIt) {
    auto editor = open(editorID);
    editor->activateWindow();
    // A widget reports focus only while its window is active, so hasFocus() below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::mouseClick(editor->emojiButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->emojiField()->hasFocus());
    EXPECT_TRUE(editor->emojiWell()->isLit());
    EXPECT_EQ(editor->emojiPalette(), nullptr) << "the grid opens on the next turn";
    settle();
    ASSERT_NE(editor->emojiPalette(), nullptr);
    auto* grid = editor->emojiPalette()->findChild<QListView*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->accessibleName(), "Escolher emoji");
    const QModelIndex second = grid->model()->index(1, 0);
    // Emitting the signal stands for a click on the cell and needs no laid-out or scrolled grid.
    // The pick goes through the field, so it replaces the text and is stored like typed input.
    emit grid->clicked(second);
    EXPECT_EQ(editor->emojiField()->text(), grid->model()->data(second).toString());
    EXPECT_EQ(stored(editorID).emoji, editor->emojiField()->text().toStdString());
}

TEST_F(ProfileEditorTest, TheLookStoresTitleAccentAndDesignAndResetsThem) {
    auto editor = open(groupID);
    ProfileLookEditor& look = *editor->lookEditor();
    EXPECT_FALSE(look.resetButton()->isEnabled());
    // Five characters over the limit, so the stored title ends at 40.
    look.titleField()->setText(QString(45, 'T'));
    EXPECT_EQ(stored(groupID).title, std::string(40, 'T'));
    // The standard design without an accent stores no style.
    QTest::mouseClick(look.designTiles().at(2), Qt::LeftButton);
    EXPECT_EQ(stored(groupID).style, (ProfileStyle{std::nullopt, ProfileTypeDesign::serif}));
    EXPECT_TRUE(look.designTiles().at(2)->isChecked());
    EXPECT_EQ(look.designTiles().at(2)->accessibleName(), "Serifada");
    // Tile 0 is the standard design. With no accent either, the style would say nothing, so it is
    // stored as absent and not as a style of defaults.
    QTest::mouseClick(look.designTiles().at(0), Qt::LeftButton);
    EXPECT_EQ(stored(groupID).style, std::nullopt);
    // A well colour selects no swatch.
    look.swatches()->pickCustom(RGBColor(0x123456));
    EXPECT_EQ(stored(groupID).style, (ProfileStyle{RGBColor(0x123456), ProfileTypeDesign::standard}));
    // Reset clears the title and the style.
    ASSERT_TRUE(look.resetButton()->isEnabled());
    QTest::mouseClick(look.resetButton(), Qt::LeftButton);
    EXPECT_EQ(stored(groupID).title, std::nullopt);
    EXPECT_EQ(stored(groupID).style, std::nullopt);
    EXPECT_EQ(look.titleField()->text(), "");
    EXPECT_FALSE(look.resetButton()->isEnabled());
}

TEST_F(ProfileEditorTest, TappingTheSelectedSwatchClearsTheAccent) {
    // Set before the editor opens, so the checked swatch below proves that the editor reads the
    // stored style when it is built.
    store->profiles().setProfileStyle(
        ProfileStyle{ProfileLookRules::accentSwatches[1], ProfileTypeDesign::standard}, groupID);
    auto editor = open(groupID);
    const auto swatches = editor->lookEditor()->swatches()->findChildren<ColorSwatch*>();
    // Guards the indexing below. Index 1 has to be the same colour as accentSwatches[1], so the
    // children are expected in palette order.
    ASSERT_EQ(swatches.size(), 6);
    EXPECT_TRUE(swatches[1]->isChecked());
    EXPECT_EQ(swatches[1]->accessibleName(), "#3F8CFF");
    QTest::mouseClick(swatches[1], Qt::LeftButton);
    settle();
    // Clearing the accent leaves the standard design alone, which collapses to no style; with no
    // title either, the reset has nothing left to do.
    EXPECT_EQ(stored(groupID).style, std::nullopt);
    EXPECT_FALSE(editor->lookEditor()->resetButton()->isEnabled());
}

TEST_F(ProfileEditorTest, AppsAreRemovedAtOnceAndAnAppWithAProfileChangesNothing) {
    // The apps must be in place before the picker asks for them.
    services.apps = {editorApp, browserApp, {"org.example.Mail", "Mail"}};
    auto editor = open(groupID);
    ProfileAppsEditor& apps = *editor->appsEditor();
    ASSERT_EQ(apps.removeButtons().size(), 1u);
    EXPECT_EQ(apps.removeButtons()[0]->accessibleName(), "Tirar Browser do perfil");
    QTest::mouseClick(apps.removeButtons()[0], Qt::LeftButton);
    settle();
    EXPECT_TRUE(stored(groupID).apps().empty());
    // isHidden() reads the widget's own flag, while isVisible() would also depend on its parents
    // being shown.
    EXPECT_FALSE(apps.emptyNote()->isHidden());
    EXPECT_TRUE(apps.list()->isHidden());

    QTest::mouseClick(apps.addButton(), Qt::LeftButton);
    // The editor switches to picking at once, but the picker is looked at only after the queued
    // work has run.
    ASSERT_TRUE(editor->isPickingApp());
    settle();
    ASSERT_NE(editor->appPicker(), nullptr);
    EXPECT_EQ(editor->appPicker()->list()->shown().size(), 3u) << "the list fills in as the apps arrive";
    // The editor's app already has its profile: picking it changes nothing and brings the form back.
    const Configuration before = configuration();
    QTest::keyClicks(editor->appPicker()->list()->search()->editor(), "Editor");
    QTest::keyClick(editor->appPicker()->list()->search()->editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(configuration(), before);
    EXPECT_FALSE(editor->isPickingApp());

    QTest::mouseClick(apps.addButton(), Qt::LeftButton);
    settle();
    QTest::keyClicks(editor->appPicker()->list()->search()->editor(), "Mail");
    QTest::keyClick(editor->appPicker()->list()->search()->editor(), Qt::Key_Return);
    settle();
    ASSERT_EQ(stored(groupID).apps().size(), 1u);
    // Mail belongs to no profile, so the same steps that changed nothing for Editor add it here.
    EXPECT_EQ(stored(groupID).apps()[0].bundleID, "org.example.Mail");
    EXPECT_EQ(apps.removeButtons().size(), 1u);
    EXPECT_EQ(services.appLoads, 1) << "the installed apps load once";
}

TEST_F(ProfileEditorTest, TheListGrowsWithItsRowsUpToItsLimit) {
    auto editor = open(groupID);
    // Height with the browser as the single row, measured before the list grows.
    const int oneRow = editor->appsEditor()->list()->height();
    for (int index = 0; index < 8; ++index) {
        // The open editor follows the store without settle(). Distinct identifiers make eight new
        // rows, nine with the browser, and the list stops at its height limit while all nine keep
        // their remove buttons.
        store->profiles().addApp({"org.example.App" + std::to_string(index), "App " + std::to_string(index)},
                                 groupID);
    }
    EXPECT_GT(oneRow, 0);
    EXPECT_EQ(editor->appsEditor()->list()->height(), ProfileAppsEditor::listHeightLimit);
    EXPECT_EQ(editor->appsEditor()->removeButtons().size(), 9u);
}

TEST_F(ProfileEditorTest, ThePinMovesFromAnotherProfileAndFollowsTheConfiguration) {
    store->profiles().setPinnedProfile(editorID);
    auto editor = open(groupID);
    EXPECT_FALSE(editor->pinSwitch()->isChecked());
    EXPECT_EQ(editor->pinSwitch()->accessibleName(), "Usar sempre este perfil");
    QTest::mouseClick(editor->pinSwitch(), Qt::LeftButton);
    // The configuration holds one pinned identifier, so pinning the group replaces the other
    // profile. Switching it off leaves no pin and does not bring the earlier one back.
    EXPECT_EQ(configuration().pinnedProfileID, groupID);
    QTest::mouseClick(editor->pinSwitch(), Qt::LeftButton);
    EXPECT_EQ(configuration().pinnedProfileID, std::nullopt);
    // A pin set elsewhere shows at once.
    store->profiles().setPinnedProfile(groupID);
    EXPECT_TRUE(editor->pinSwitch()->isChecked());
}

TEST_F(ProfileEditorTest, RemovalAsksInPlaceThenClosesAndRemovesThePinnedSelectedProfile) {
    store->profiles().setPinnedProfile(groupID);
    // The group has to be selected beforehand, or the fall back to the global profile checked at
    // the end would prove nothing.
    ASSERT_EQ(store->selectedProfileID.value(), groupID);
    auto editor = open(groupID);
    QTest::mouseClick(editor->removeButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->isConfirmingRemoval());
    QTest::mouseClick(editor->cancelRemovalButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->isConfirmingRemoval());
    EXPECT_NE(configuration().profile(groupID), nullptr);

    QTest::mouseClick(editor->removeButton(), Qt::LeftButton);
    EXPECT_EQ(editor->confirmRemovalButton()->accessibleName(), "Remover perfil");
    QTest::mouseClick(editor->confirmRemovalButton(), Qt::LeftButton);
    // One close in total: cancelling the first request must not have closed the editor.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(configuration().profile(groupID), nullptr);
    EXPECT_EQ(configuration().pinnedProfileID, std::nullopt);
    EXPECT_EQ(store->selectedProfileID.value(), globalID);
    // The editor goes on showing the profile as opened; its edits change nothing.
    const Configuration after = configuration();
    editor->nameField()->setText("Outro");
    EXPECT_EQ(configuration(), after);
}

} // namespace
} // namespace kestrune
