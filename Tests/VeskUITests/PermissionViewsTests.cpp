/*
 * Checks how the state of a permission becomes words, tints and buttons, and what those buttons
 * ask of the services. An AppStatus goes into a presentation, which settles the title and whether
 * a press is allowed; the widgets show the same result and pass presses on to the preview
 * services. Those services record requests and quits, so the tests read a list and a counter
 * afterwards. The last test drives the quit shortcut through the same services, in an active
 * window with a text field that could take the key instead.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Settings/PermissionPresentation.hpp"
#include "VeskUI/Settings/Views/PermissionViews.hpp"
#include "VeskUI/Settings/Views/QuitShortcut.hpp"
#include "VeskUI/Snapshots/PreviewAppStore.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace kestrune {
namespace {

class PermissionViewsTest : public ::testing::Test {
protected:
    // The order of these members matters: preview is made from mainLoop and ids, and the two
    // references point into what preview holds, so each must come after what it uses. The test
    // framework builds a new fixture for each test, so the recorded requests and the quit count do
    // not carry over.
    ManualExecutor mainLoop;
    SequenceUuidGenerator ids;
    PreviewAppStore preview = PreviewAppStore::make(sampleConfiguration(ids), mainLoop, ids);
    AppStore& store = *preview.store;
    PreviewServices& services = *preview.services;

    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    void TearDown() override { Animations::setInstant(false); }

    // Input monitoring is held at denied, so the accessibility status is the one thing that
    // differs between the cases.
    static AppStatus withAccessibility(PermissionStatus accessibility) {
        AppStatus status;
        status.accessibility = accessibility;
        status.inputMonitoring = PermissionStatus::denied;
        return status;
    }
};

struct GrantCase {
    AppPermission permission;
    PermissionStatus accessibility;
    AppLanguage language;
    std::string title;
    bool isEnabled;
};

TEST_F(PermissionViewsTest, TheGrantButtonNamesAPermissionThatMustComeFirstAndWaitsForIt) {
    using enum PermissionStatus;
    // Input monitoring waits for accessibility, and unknown blocks it just as denied does: the
    // title then names the other permission and the button is off. Once accessibility is granted,
    // the title names input monitoring itself. Accessibility waits for nothing, so its rows are
    // enabled whether it is denied, unknown or granted.
    const GrantCase cases[] = {
        {AppPermission::inputMonitoring, denied, AppLanguage::portuguese,
         "Conceda primeiro a Permissão para digitar", false},
        {AppPermission::inputMonitoring, denied, AppLanguage::english, "Grant Typing permission first",
         false},
        {AppPermission::inputMonitoring, unknown, AppLanguage::spanish,
         "Concede primero Permiso para escribir", false},
        {AppPermission::inputMonitoring, granted, AppLanguage::portuguese, "Permitir: Permissão do receptor",
         true},
        {AppPermission::inputMonitoring, granted, AppLanguage::english, "Allow: Receiver permission", true},
        {AppPermission::inputMonitoring, granted, AppLanguage::spanish, "Permitir: Permiso del receptor",
         true},
        {AppPermission::accessibility, denied, AppLanguage::portuguese, "Permitir: Permissão para digitar",
         true},
        {AppPermission::accessibility, unknown, AppLanguage::english, "Allow: Typing permission", true},
        {AppPermission::accessibility, granted, AppLanguage::spanish, "Permitir: Permiso para escribir",
         true},
    };
    for (const GrantCase& test : cases) {
        // Opened inside the loop, so that one row's language ends before the next begins. The
        // presentation has to be built while it is open, since the title is worded in the current
        // language.
        const L10n::LanguageScope language(test.language, {});
        const PermissionGrantPresentation shown(test.permission, withAccessibility(test.accessibility));
        EXPECT_EQ(shown.title, test.title);
        // The title is printed on failure to show which row went wrong.
        EXPECT_EQ(shown.isEnabled, test.isEnabled) << test.title;
    }
}

TEST_F(PermissionViewsTest, TheBadgeWordsDrawsAndTintsEachState) {
    // One row for each status: its English word, its symbol and its tint. Denied and unknown share
    // the warning tint, so the word and the symbol are what tell them apart.
    struct BadgeCase {
        PermissionStatus status;
        std::string english;
        std::string_view symbol;
        Tone tint;
    };
    const L10n::LanguageScope english(AppLanguage::english, {});
    const BadgeCase cases[] = {
        {PermissionStatus::granted, "Granted", "checkmark.circle.fill", Palette::positive()},
        {PermissionStatus::denied, "Not granted", "exclamationmark.circle.fill", Palette::warning()},
        {PermissionStatus::unknown, "Pending", "circle.dashed", Palette::warning()},
    };
    for (const BadgeCase& test : cases) {
        const PermissionBadgePresentation badge(test.status);
        EXPECT_EQ(badge.text, test.english);
        EXPECT_EQ(badge.symbolName, test.symbol) << test.english;
        EXPECT_EQ(tint(test.status), test.tint) << test.english;
    }
    // The table would still pass if both tones were the same, so their difference is checked on
    // its own.
    EXPECT_NE(Palette::positive(), Palette::warning());

    // The view is read out as its text and grows with it rather than cutting it.
    PermissionStateBadge view(PermissionStatus::granted);
    EXPECT_EQ(view.accessibleName(), "Granted");
    // Kept before the status changes, because the same view is measured again with the longer "Not
    // granted" and has to ask for more room.
    const int grantedWidth = view.sizeHint().width();
    view.setStatus(PermissionStatus::denied);
    EXPECT_EQ(view.accessibleName(), "Not granted");
    EXPECT_GT(view.sizeHint().width(), grantedWidth);
    // With the minimum equal to the preferred size, a layout has no leave to squeeze the text.
    EXPECT_EQ(view.minimumSizeHint(), view.sizeHint());
}

TEST_F(PermissionViewsTest, PressingTheGrantButtonAsksOnceAndADisabledOneAsksNothing) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    // Both buttons start from the same status, with accessibility denied: this one has to wait,
    // while the other can be pressed at once. The window owns them as their parent.
    auto* monitoring = new PermissionGrantButton(
        AppPermission::inputMonitoring, withAccessibility(PermissionStatus::denied), services, 28, &window);
    auto* accessibility = new PermissionGrantButton(
        AppPermission::accessibility, withAccessibility(PermissionStatus::denied), services, 28, &window);
    row->addWidget(monitoring);
    row->addWidget(accessibility);
    window.show();
    // Later steps send clicks and keys to the buttons, so the test stops here if the window never
    // gets onto the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(monitoring->accessibleName(), "Conceda primeiro a Permissão para digitar");
    EXPECT_EQ(monitoring->toolTip(), monitoring->accessibleName());
    EXPECT_FALSE(monitoring->isEnabled());
    // A click in the middle of the disabled button must leave the list of requests empty.
    QTest::mouseClick(monitoring, Qt::LeftButton, {}, monitoring->rect().center());
    EXPECT_TRUE(services.requestedPermissions.empty());

    QTest::mouseClick(accessibility, Qt::LeftButton, {}, accessibility->rect().center());
    // Comparing the whole list proves that one press made exactly one request, and that the
    // earlier click on the disabled button added nothing late.
    EXPECT_EQ(services.requestedPermissions, std::vector{AppPermission::accessibility});

    // Once the host hands over the status with Accessibility granted, it can be pressed.
    monitoring->setStatus(withAccessibility(PermissionStatus::granted));
    EXPECT_TRUE(monitoring->isEnabled());
    EXPECT_EQ(monitoring->accessibleName(), "Permitir: Permissão do receptor");
    // The second press goes by keyboard: Space presses a button that has the focus, so this covers
    // a way in other than the mouse.
    monitoring->setFocus();
    QTest::keyClick(monitoring, Qt::Key_Space);
    // The list holds the whole history in order: the mouse click first, then the Space press.
    EXPECT_EQ(services.requestedPermissions,
              (std::vector{AppPermission::accessibility, AppPermission::inputMonitoring}));
}

TEST_F(PermissionViewsTest, CtrlQQuitsOnceFromAnywhereInTheWindowAndQAloneDoesNot) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    row->addWidget(field);
    // Measured before the shortcut exists, to show that adding it takes no room in the layout.
    const QSize without = window.sizeHint();
    auto* shortcut = new QuitShortcut(services, &window);
    EXPECT_EQ(window.sizeHint(), without);
    // The line edit is still the only widget inside the window, so the shortcut adds none that
    // could be seen or focused.
    EXPECT_TRUE(window.findChildren<QWidget*>().size() == 1);
    EXPECT_EQ(shortcut->key(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    window.show();
    window.activateWindow();
    // Qt matches a window's shortcuts only while that window is active, so being merely shown
    // would not be enough for the key below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    // Without Ctrl the key is ordinary typing: the field takes the "q" and nothing quits.
    QTest::keyClick(field, Qt::Key_Q);
    EXPECT_EQ(services.quitCount, 0);
    EXPECT_EQ(field->text(), "q");
    // The key is sent to the focused field, not to the window, yet the shortcut takes it: the
    // count goes from 0 to 1 and the text stays at the one "q" typed before.
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(services.quitCount, 1);
    EXPECT_EQ(field->text(), "q");
}

} // namespace
} // namespace kestrune
