/*
 * Checks that the panel for one key follows the store: which function the key has, where it comes
 * from, whether it can be reset and which warnings apply. A test puts an action or a front app
 * into the store, opens a KeyPanel on a key, and lets pending work run before it reads the
 * widgets. The fixture shares the store, the model and the Portuguese language scope, so a change
 * made after the panel opens must reach it without reopening. The last test leaves the store aside
 * and paints key badges into images.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Actions/MainModel.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/PanelPieces.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Keyboard/Views/ActionPicker.hpp"
#include "VeskUI/Keyboard/Views/FunctionOriginButtons.hpp"
#include "VeskUI/Keyboard/Views/KeyPanel.hpp"
#include "VeskUI/Keyboard/Views/KeyPanelPieces.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

class KeyPanelTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // With animations instant, a widget is in its end state by the time settle() returns.
        // TearDown() switches this off again, as the setting is not tied to the fixture object.
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    std::unique_ptr<KeyPanel> open(KeyControl key) {
        auto panel =
            std::make_unique<KeyPanel>(store->profiles(), store->routines(), model, key, KeyboardHosts{});
        panel->resize(1000, 360);
        panel->show();
        settle();
        return panel;
    }
    // Runs the queued main-loop work first and Qt's events second, so widget updates caused by
    // that work are handled in the same call.
    void settle() {
        mainLoop.runUntilIdle();
        QApplication::processEvents();
    }

    // The callback answers true at once, so nothing in a test waits for a reply.
    MainModel model{services, [](std::string, std::function<void(bool)> answer) { answer(true); }};
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
};

TEST_F(KeyPanelTest, ResetGivesTheKeyItsOwnFunctionBackAndIsDisabledWhileItHasIt) {
    auto panel = open(KeyControl::f6);
    EXPECT_FALSE(panel->resetButton()->isEnabled());
    EXPECT_EQ(panel->resetButton()->accessibleName(), "Voltar à tecla original");
    EXPECT_EQ(panel->identity()->originPill(), nullptr) << "the keyboard's own function has no origin";

    store->profiles().setAction(Action::builtin(BuiltinAction::mute), KeyControl::f6);
    settle();
    ASSERT_TRUE(panel->resetButton()->isEnabled());
    ASSERT_NE(panel->identity()->originPill(), nullptr);
    EXPECT_EQ(panel->identity()->originPill()->badge().text, "Todos");
    QTest::mouseClick(panel->resetButton(), Qt::LeftButton);
    settle();
    // Reset removes the key's entry from the profile rather than storing the original function as
    // an action, which is why the button goes off again.
    EXPECT_FALSE(configuration().globalProfile().keys.contains(KeyControl::f6));
    EXPECT_FALSE(panel->resetButton()->isEnabled());

    // The knob has its own wording. The temporary panel lives until the end of this statement,
    // long enough for its button to be read.
    EXPECT_EQ(open(KeyControl::knobPress)->resetButton()->accessibleName(), "Voltar à função original");
}

TEST_F(KeyPanelTest, TheAppInFrontAddsTheCustomiseMoveAndTheNoteWhenItsProfileDoesSomethingElse) {
    store->profiles().setAction(Action::builtin(BuiltinAction::mute), KeyControl::f1);
    auto panel = open(KeyControl::f1);
    EXPECT_EQ(panel->identity()->note(), nullptr) << "no app is known in front";
    EXPECT_EQ(panel->originButtons()->customizeButton(), nullptr);

    // An app without a profile of its own can take the function over.
    store->frontmostApp.set(browserApp);
    settle();
    EXPECT_NE(panel->originButtons()->customizeButton(), nullptr);
    EXPECT_EQ(panel->identity()->note(), nullptr) << "in front, the browser runs all apps' F1";

    // The editor's profile gives F1 its own action, so all apps' F1 is not what runs there.
    store->frontmostApp.set(editorApp);
    settle();
    ASSERT_NE(panel->identity()->note(), nullptr);
    EXPECT_EQ(panel->identity()->note()->accessibleName(), "No Editor esta tecla faz outra coisa");

    store->selectedProfileID.set(editorID);
    settle();
    EXPECT_EQ(panel->identity()->note(), nullptr) << "the profile in front is the one being edited";
}

TEST_F(KeyPanelTest, AnActionThatCannotRunShowsItsWarningAboveThePickerUntilItIsFixed) {
    store->profiles().setAction(Action::openApp({"org.example.Gone", "Antigo"}), KeyControl::f2);
    // The list holds only the editor, so the app that F2 opens is not found. It has to be set
    // before the model loads the installed apps below.
    services.apps = {editorApp};
    auto panel = open(KeyControl::f2);
    EXPECT_EQ(panel->problemNotice(), nullptr) << "apps are checked once loaded";
    model.loadInstalledAppsIfNeeded();
    settle();
    ASSERT_NE(panel->problemNotice(), nullptr);
    EXPECT_FALSE(panel->problemNotice()->text().isEmpty());

    store->profiles().setAction(Action::builtin(BuiltinAction::mute), KeyControl::f2);
    settle();
    EXPECT_EQ(panel->problemNotice(), nullptr);
    EXPECT_NE(panel->picker(), nullptr);
}

TEST_F(KeyPanelTest, TheBadgeDrawsShortNamesLargerAndTakesTheKeysColour) {
    const std::vector<std::pair<QString, double>> sizes = {{"F1", 16},  {"F12", 16},  {"Del", 16},
                                                           {"End", 16}, {"PgUp", 13}, {"PgDn", 13}};
    for (const auto& [name, size] : sizes) {
        EXPECT_EQ(KeycapBadge::labelSize(name), size) << name.toStdString();
    }

    // A colour of its own tints the glow under the cap.
    KeycapBadge plain(QStringLiteral("F1"), std::nullopt);
    KeycapBadge coloured(QStringLiteral("F1"), KeyColor{0xFF, 0x00, 0x00});
    const auto render = [](QWidget& badge) {
        QImage image(badge.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without this fill the two images could differ by
        // chance.
        image.fill(Qt::transparent);
        badge.render(&image);
        return image;
    };
    const QImage plainImage = render(plain), colouredImage = render(coloured);
    EXPECT_NE(plainImage, colouredImage);
    // The tint is pure red, so red must exceed blue at this point low on the badge.
    const QColor glow = colouredImage.pixelColor(30, 57);
    EXPECT_GT(glow.red(), glow.blue());
}

} // namespace
} // namespace kestrune
