/*
 * Drives the main window and its parts with Qt's own mouse, key, focus and drop events, then
 * checks what the widgets show and what the store and the scripted services were left with. The
 * parts are tested first, each in a small host; the later fixtures build on one another to make
 * the whole window, to feed it preset files and to change the language of the process. Whether
 * animations are instant is a switch shared by the whole process: the base fixture turns it on and
 * its teardown turns it off. Waits are used where the window system or a fade answers later, and
 * direct checks where the answer must be immediate.
 */
#include "Support/TemporaryFolder.hpp"
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskRules/Presets/PresetCodec.hpp"
#include "VeskRules/Presets/PresetFileError.hpp"
#include "VeskUI/Design/DesktopLook.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/ThemeCenter.hpp"
#include "VeskUI/Design/Views/FieldSurface.hpp"
#include "VeskUI/Design/Views/Hairline.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/MainIconButton.hpp"
#include "VeskUI/Design/Views/NoticeSurface.hpp"
#include "VeskUI/Design/Views/SearchField.hpp"
#include "VeskUI/Design/Views/SegmentedControl.hpp"
#include "VeskUI/Design/Views/SheetHeader.hpp"
#include "VeskUI/Design/Views/StatusLamp.hpp"
#include "VeskUI/Device/Views/BatteryBadge.hpp"
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"
#include "VeskUI/Device/Views/DeviceDetectionListener.hpp"
#include "VeskUI/Device/Views/DeviceNameField.hpp"
#include "VeskUI/Help/Views/HelpView.hpp"
#include "VeskUI/Presets/Views/PresetNoticeBar.hpp"
#include "VeskUI/Presets/Views/PresetsArea.hpp"
#include "VeskUI/Store/UIStrings.hpp"
#include "VeskUI/Window/MainFailureToast.hpp"
#include "VeskUI/Window/MainHeader.hpp"
#include "VeskUI/Window/MainWindowAreas.hpp"
#include "VeskUI/Window/MainWindowView.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace kestrune {
namespace {

using namespace std::chrono_literals;

// Holds a store with scripted services, from the base, and keeps animations instant, so that a
// test can read the final state straight after a click.
class MainWindowViewsTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        Animations::setInstant(true);
    }
    // Puts the shared switch back whichever way the test left it, since some tests below turn it
    // off and on themselves.
    void TearDown() override { Animations::setInstant(false); }

    // Shows the widget in an active window, so that focus moves as it would on a desktop.
    void showActive(QWidget& widget) {
        widget.show();
        widget.activateWindow();
        // A failure here ends only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    }

    // Leaves the editor open with the new text in it: how the editing ends, by Return, Escape or
    // Tab, is for the caller. The old text is selected first so that typing replaces it.
    void rename(DeviceNameField& field, const QString& typed) {
        QTest::mouseClick(field.nameButton(), Qt::LeftButton);
        ASSERT_TRUE(field.editor().isEditing());
        field.field()->selectAll();
        QTest::keyClicks(field.field(), typed);
    }
};

TEST_F(MainWindowViewsTest, TheNameFieldStoresOnReturnAndOnLeavingAndNotOnEscape) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new DeviceNameField(store->device(), DeviceNameEditor(), &window);
    // Gives Tab a widget to move the focus to, which is what confirms the last name below.
    auto* next = new QLineEdit(&window);
    column->addWidget(field);
    column->addWidget(next);
    showActive(window);
    // No nickname is stored yet, so the button carries the keyboard's default name.
    EXPECT_EQ(field->nameButton()->accessibleName(), "VESK R38");

    // Opening it on the default name and pressing Return stores nothing.
    QTest::mouseClick(field->nameButton(), Qt::LeftButton);
    EXPECT_EQ(field->field()->text(), "VESK R38");
    EXPECT_TRUE(field->field()->hasFocus());
    QTest::keyClick(field->field(), Qt::Key_Return);
    EXPECT_FALSE(field->editor().isEditing());
    EXPECT_TRUE(services.saved.empty());

    rename(*field, QStringLiteral("Mesa"));
    QTest::keyClick(field->field(), Qt::Key_Return);
    EXPECT_EQ(configuration().deviceNickname, "Mesa");
    EXPECT_EQ(field->nameButton()->accessibleName(), "Mesa");
    // The running count of saves is what tells storing from abandoning: it goes to 1 here, stays
    // at 1 after Escape and reaches 2 after Tab.
    EXPECT_EQ(services.saved.size(), 1u);

    // Escape abandons, although the field then loses the focus.
    rename(*field, QStringLiteral("Outro"));
    QTest::keyClick(field->field(), Qt::Key_Escape);
    EXPECT_FALSE(field->field()->isVisible());
    EXPECT_EQ(configuration().deviceNickname, "Mesa");
    EXPECT_EQ(services.saved.size(), 1u);

    // Tab moves the focus on, which confirms; longer input is cut at once.
    rename(*field, QString(40, QLatin1Char('x')));
    // Forty letters typed leave 32 in the field before anything is confirmed, so the person sees
    // what will be stored; the same 32 then reach the configuration.
    EXPECT_EQ(field->field()->text(), QString(32, QLatin1Char('x')));
    QTest::keyClick(field->field(), Qt::Key_Tab);
    EXPECT_EQ(configuration().deviceNickname, std::string(32, 'x'));
    EXPECT_EQ(services.saved.size(), 2u);
}

TEST_F(MainWindowViewsTest, ARebuiltHeaderDropsTheDraftUnconfirmed) {
    QWidget window;
    // An editor made with a draft starts out editing, so the field is visible without a click.
    // This is how a header made anew can go on with a name being typed.
    auto* field = new DeviceNameField(store->device(), DeviceNameEditor(std::string("Rascunho")), &window);
    showActive(window);
    EXPECT_TRUE(field->field()->isVisible());
    // Leaving the field confirms the name, and destroying it can take its focus as well. That path
    // must not store the draft.
    delete field;
    EXPECT_EQ(configuration().deviceNickname, std::nullopt);
    EXPECT_TRUE(services.saved.empty());
}

TEST_F(MainWindowViewsTest, TheStatusCardShowsTheBatteryAndPausesOnAClick) {
    store->status.set(AppStatus{PermissionStatus::granted, PermissionStatus::granted, true, false});
    HeaderStatusCard card(*store, DeviceNameEditor());
    card.show();
    // There is no badge until a reading arrives. The card makes it and takes it away with the
    // battery state, so it is asked for again after each change.
    EXPECT_EQ(card.batteryBadge(), nullptr);
    store->battery.set(KeyboardBatteryStatus::reading({15, false, mainLoop.clock().wallNow()}));
    ASSERT_NE(card.batteryBadge(), nullptr);
    // A charge of 15 is announced as low in words too, so the warning does not depend on the
    // badge's look.
    EXPECT_EQ(card.batteryBadge()->accessibleName(), "Bateria do teclado: 15%, fraca");
    // The badge lets clicks through to what lies under it.
    EXPECT_TRUE(card.batteryBadge()->testAttribute(Qt::WA_TransparentForMouseEvents));

    PauseSwitch* pause = card.pauseSwitch();
    EXPECT_EQ(pause->accessibleName(), "Pausar o Kestrune");
    EXPECT_EQ(pause->accessibleDescription(), "Ativo");
    // Measured before the click: the text changes from active to paused, and the switch must not
    // change its width with it.
    const int width = pause->sizeHint().width();
    QTest::mouseClick(pause, Qt::LeftButton);
    // The whole vector is compared, so one click has to give exactly one call, with true.
    EXPECT_EQ(services.pausedCalls, std::vector{true});
    EXPECT_EQ(pause->accessibleName(), "Retomar o Kestrune");
    EXPECT_EQ(pause->accessibleDescription(), "Pausado");
    EXPECT_EQ(pause->sizeHint().width(), width);
    store->battery.set(KeyboardBatteryStatus::noReading());
    EXPECT_EQ(card.batteryBadge(), nullptr);
}

TEST_F(MainWindowViewsTest, TheAreaButtonLeadsToTheSettingsAndBack) {
    // The lambda answers true at once, so nothing here waits for a person.
    MainModel model(services, [](std::string, std::function<void(bool)> answer) { answer(true); });
    MainHeader header(*store, model, DeviceNameEditor());
    header.show();
    // The button is named after the place it leads to, not the one being shown, so its name
    // changes with the area.
    EXPECT_EQ(header.areaButton()->accessibleName(), "Ajustes");
    QTest::mouseClick(header.areaButton(), Qt::LeftButton);
    EXPECT_EQ(store->mainArea.value(), MainArea::settings);
    EXPECT_EQ(header.areaButton()->accessibleName(), "Voltar ao teclado");
    QTest::mouseClick(header.areaButton(), Qt::LeftButton);
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
}

TEST_F(MainWindowViewsTest, TheToastShowsTheNoticeUntilItGoesOrIsDismissed) {
    QWidget host;
    host.resize(1120, 860);
    // The host is the toast's parent and deletes it, so the pointer needs no owner of its own.
    MainFailureToast* toast = new MainFailureToast(runtime(), mainLoop, &host);
    host.show();
    EXPECT_FALSE(toast->isVisible());
    store->runtime().setFailureMessage("Não consegui salvar a configuração.");
    EXPECT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->message()->text(), "Não consegui salvar a configuração.");
    EXPECT_TRUE(toast->message()->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    // The placement includes the room the shadow needs around the card. Taking those margins off
    // leaves the card itself, to which the width and the bottom margin apply.
    const QRect card = toast->placement(host.size()).marginsRemoved(NoticeSurface::shadowRoom);
    EXPECT_EQ(card.width(), MainFailureToast::maximumWidth);
    // QRect's bottom is the last row inside, one less than the edge, hence the + 1: in a host 860
    // high the card ends at 860 less the margin.
    EXPECT_EQ(card.bottom() + 1, 860 - MainFailureToast::bottomMargin);

    // A message of two lines in place of one of one: the card grows and shows it whole.
    const int oneLine = card.height();
    store->runtime().setFailureMessage(
        "Não consegui ler o arquivo de preset que você abriu, porque ele é maior do que "
        "o tamanho que um preset pode ter e foi deixado de lado sem mudar nada.");
    // The host is a bare widget, so the test gives the toast its place for the longer text itself
    // before measuring.
    toast->setGeometry(toast->placement(host.size()));
    // The shadow's room is taken off again, so that the height of one card is compared with that
    // of another.
    EXPECT_GT(toast->height() - NoticeSurface::shadowRoom.top() - NoticeSurface::shadowRoom.bottom(),
              oneLine);
    // heightForWidth is what the wrapped text needs at the label's present width; a label lower
    // than that would hide a line.
    EXPECT_GE(toast->message()->height(), toast->message()->heightForWidth(toast->message()->width()))
        << "the second line is cut";
    // The time is the test loop's own, so the eight seconds pass at once.
    mainLoop.advance(8s);
    EXPECT_FALSE(toast->isVisible());

    // A lasting failure has no such limit: it is still there after a minute and goes only when
    // dismissed.
    store->runtime().reportLastingFailure("Falha que fica");
    mainLoop.advance(1min);
    EXPECT_TRUE(toast->isVisible());
    QTest::mouseClick(toast->dismissButton(), Qt::LeftButton);
    // Dismissing has to clear the notice in the store, not merely hide the card.
    EXPECT_EQ(store->failureNotice.value(), std::nullopt);
    EXPECT_FALSE(toast->isVisible());
}

// Keeps each request to start or stop detection in order, so the last entry tells whether
// detection is on and an empty list that it was never touched.
class DetectionServices final : public ScriptedAppServices {
public:
    using ScriptedAppServices::ScriptedAppServices;
    void setDeviceDetectionActive(bool active) override { detectionCalls.push_back(active); }
    std::vector<bool> detectionCalls;
};

TEST_F(MainWindowViewsTest, DetectionFollowsTheStepTheWindowAndTheApplication) {
    // Declared before the store that is built on it, so that it is destroyed after it.
    DetectionServices detection{mainLoop};
    std::unique_ptr<AppStore> detecting =
        std::make_unique<AppStore>(newRuntime(initial, detection), detection, ids,
                                   InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    QWidget window;
    auto* step = new QWidget(&window);
    // Hidden explicitly, because a child is otherwise shown together with its window; the window
    // alone must not start detection.
    step->hide();
    auto* listener = new DeviceDetectionListener(step, detecting->device());
    showActive(window);
    EXPECT_TRUE(detection.detectionCalls.empty());

    step->show();
    // Waited for, since whether the window is active is settled by the window system.
    QTRY_VERIFY(listener->conditions().isDetectionWanted());
    EXPECT_EQ(detection.detectionCalls.back(), true);
    // Gives the listener a device to forget, without which the check after the pause would pass by
    // itself.
    detecting->device().noteActivity({0x3554, 0xFA09, "R38"});

    // The application going to the background ends it and forgets the device.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(detection.detectionCalls.back(), false);
    EXPECT_EQ(detecting->device().lastActiveDevice().value(), std::nullopt);
    // The signal is sent by hand, so the answer is immediate and needs no waiting, unlike the
    // minimising below.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(detection.detectionCalls.back(), true);

    // Noted again, because going to the background has just cleared it.
    detecting->device().noteActivity({0x3554, 0xFA09, "R38"});
    window.showMinimized();
    QTRY_COMPARE(detection.detectionCalls.back(), false);
    EXPECT_EQ(detecting->device().lastActiveDevice().value(), std::nullopt);
    window.showNormal();
    QTRY_COMPARE(detection.detectionCalls.back(), true);

    step->hide();
    EXPECT_EQ(detection.detectionCalls.back(), false);
    // A step that is shown inside a hidden window does not count: showing it again must leave
    // detection off.
    window.hide();
    step->show();
    EXPECT_EQ(detection.detectionCalls.back(), false);
}

// Devices made here differ only in the product and in being a keyboard, so two calls with the same
// product give the same identifier. The test of the twin receivers rests on that.
DeviceSummary listedDevice(std::int64_t product, bool isKeyboard = true) {
    return {0x3554, product, "Receptor", "Vesk", "USB", isKeyboard, false};
}

TEST_F(MainWindowViewsTest, TheChoiceListTicksMarksAndScrolls) {
    std::vector<DeviceSummary> chosen;
    DeviceChoiceList list([&](const DeviceSummary& device) { chosen.push_back(device); });
    list.resize(480, 300);
    list.show();
    EXPECT_TRUE(list.showsEmptyState());

    const std::vector devices{listedDevice(1), listedDevice(2, false), listedDevice(3)};
    // The second argument is the chosen device and the third the detected one; here both are the
    // first row, which carries both marks.
    list.setDevices(devices, devices[0].id(), devices[0].id());
    EXPECT_FALSE(list.scrolls());
    ASSERT_EQ(list.rows().size(), 3u);
    EXPECT_TRUE(list.rows()[0]->isSelected());
    EXPECT_TRUE(list.rows()[0]->isDetected());
    EXPECT_TRUE(list.rows()[0]->isChecked());
    EXPECT_FALSE(list.rows()[1]->isSelected());
    // Kept to see below that a new list reuses the row of a device that is still in it.
    DeviceChoiceRow* kept = list.rows()[2];
    // A device that is no keyboard can still be chosen. The click only reports it; the tick moves
    // when the list is given new identifiers, not before.
    QTest::mouseClick(list.rows()[1], Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector{devices[1]});
    EXPECT_FALSE(list.rows()[1]->isSelected());
    // Its checked state is the list's: a click the list has not answered yet leaves it unchecked,
    // and the choice chosen again by Space stays checked, as its tick does.
    EXPECT_FALSE(list.rows()[1]->isChecked());
    // An ordinary checkable button would turn off at the first press and on again at the second,
    // so the state is checked after each.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(list.rows()[0], Qt::Key_Space);
        EXPECT_TRUE(list.rows()[0]->isChecked()) << "press " << press;
    }

    // Two receivers of one model keep rows of their own; unknown identifiers mark nothing.
    std::vector more = devices;
    more.push_back(listedDevice(3));
    // "1:1" fits none of these devices, so an identifier was given but no row may be marked.
    list.setDevices(more, std::string("1:1"), std::nullopt);
    // Three rows fitted in the height of 300, and the fourth makes the list scroll.
    EXPECT_TRUE(list.scrolls());
    ASSERT_EQ(list.rows().size(), 4u);
    // The row that was there stays the same widget, and its twin, with an equal identifier, gets
    // another: matching by identifier alone would give both the same one.
    EXPECT_EQ(list.rows()[2], kept);
    EXPECT_NE(list.rows()[3], kept);
    for (DeviceChoiceRow* row : list.rows()) {
        EXPECT_FALSE(row->isSelected() || row->isDetected());
    }
}

TEST_F(MainWindowViewsTest, TheHintAsksNamesOrWarns) {
    // Takes ownership of the hint and deletes it on return; the text is copied out before that.
    const auto title = [](QWidget* hint) {
        std::unique_ptr<QWidget> owned(hint);
        return hint->findChild<QLabel*>()->text();
    };
    // The lack of permission comes before the name: one is given here, and the warning is shown
    // all the same.
    EXPECT_EQ(title(deviceDetectionHint(false, "R38")),
              "Sem a permissão do receptor não dá para detectar. Escolha na lista.");
    EXPECT_EQ(title(deviceDetectionHint(true, std::nullopt)), "Aperte uma tecla no R38");
    EXPECT_EQ(title(deviceDetectionHint(true, "R38")), "É este: R38");
}

TEST_F(MainWindowViewsTest, TheWavesPulseWhileTheHintShowsAndANewMarkComesInWithMotion) {
    // The waves pulse only where motion is allowed, so the fixture's instant setting is undone for
    // most of this test.
    Animations::setInstant(false);
    std::unique_ptr<QWidget> hint(deviceDetectionHint(true, std::nullopt));
    auto* waves = hint->findChild<DetectionWaves*>();
    ASSERT_NE(waves, nullptr);
    // Being made is not enough: the pulse begins when the hint is shown, so a hint nobody sees
    // runs no animation.
    EXPECT_FALSE(waves->isPulsing());
    hint->show();
    EXPECT_TRUE(waves->isPulsing());
    EXPECT_EQ(waves->litLayer(), 0);
    // Minimised, no one sees them; back, they start again from the dot.
    QTRY_VERIFY(waves->litLayer() == 1);
    hint->showMinimized();
    QTRY_VERIFY(!waves->isPulsing());
    hint->showNormal();
    QTRY_VERIFY(waves->isPulsing());
    // Starts over at layer 0 rather than going on from where the minimising caught it.
    EXPECT_EQ(waves->litLayer(), 0);
    hint->hide();
    EXPECT_FALSE(waves->isPulsing());
    // At rest there is no lit layer to name, which is an empty optional and not layer 0.
    EXPECT_EQ(waves->litLayer(), std::nullopt);

    // The badge and the tick grow in from nothing; a row made with its marks has them at once.
    DeviceChoiceRow row(listedDevice(1), false, false);
    // Marks that change on an existing row start below 1 and grow, so the two checks right after
    // this must come before any event is handled.
    row.setMarks(true, true);
    EXPECT_LT(row.detectedPresence(), 1);
    EXPECT_LT(row.selectedPresence(), 1);
    // Waits for 0.99 rather than for exactly 1, which leaves room for the end of the motion.
    QTRY_VERIFY(row.detectedPresence() >= 0.99 && row.selectedPresence() >= 0.99);
    EXPECT_EQ(DeviceChoiceRow(listedDevice(2), true, true).detectedPresence(), 1);

    // A name too long for the row beside the badge wraps, and the row grows to hold it.
    DeviceSummary longNamed = listedDevice(4);
    longNamed.name = "2.4G Wireless Receiver of the second desk";
    DeviceChoiceRow narrow(longNamed, true, true);
    narrow.show();
    // At 300 wide the long name does not fit beside the badge. The row has to raise its minimum
    // height above what a row with a short name asks for.
    narrow.resize(300, narrow.sizeHint().height());
    EXPECT_GT(narrow.minimumHeight(), DeviceChoiceRow(listedDevice(1), true, true).sizeHint().height());

    // In renders and tests the waves stand still, every layer lit.
    Animations::setInstant(true);
    hint->show();
    EXPECT_FALSE(waves->isPulsing());
}

// Adds what the whole window needs beyond the store: a fixed desktop look and a theme.
class MainWindowRootTest : public MainWindowViewsTest {
protected:
    // Lets a test change the theme's language without changing that of the process, which later
    // tests share.
    struct IgnoringLanguages final : LanguageApplying {
        void apply(AppLanguage) override {}
    };

    // Makes the window without showing it, so a test can set its size or the store first. Any
    // question the window asks is answered with true; with no areas given, each is left to the
    // window's default.
    std::unique_ptr<MainWindowView> makeRoot(MainWindowAreas areas = {}) {
        return std::make_unique<MainWindowView>(
            *store, theme, [](std::string, auto answer) { answer(true); }, std::move(areas));
    }

    FixedDesktopLook desktop;
    IgnoringLanguages languages;
    // Members are made in the order they are declared, so the theme has to stay below the two it
    // is built from.
    ThemeCenter theme{desktop, false, languages};
};

TEST_F(MainWindowRootTest, OnboardingFirstThenTheHeaderAndTheArea) {
    int banners = 0;
    MainWindowAreas areas;
    // Counts how often the banner is made, which shows that it is there from the onboarding on.
    areas.configurationBanner = [&](AppStore&, MainModel&) {
        ++banners;
        return new QLabel(QStringLiteral("banner"));
    };
    areas.settings = [](AppStore&, MainModel&) { return new QLabel(QStringLiteral("settings")); };
    std::unique_ptr<MainWindowView> root = makeRoot(areas);
    root->show();
    EXPECT_TRUE(root->showsOnboarding());
    // During the onboarding the header and the toast do not exist at all, so code that reaches for
    // them must expect null.
    EXPECT_EQ(root->header(), nullptr);
    EXPECT_EQ(root->toast(), nullptr);
    EXPECT_EQ(banners, 1);

    store->settings().completeOnboarding();
    EXPECT_FALSE(root->showsOnboarding());
    ASSERT_NE(root->header(), nullptr);
    ASSERT_NE(root->toast(), nullptr);
    const QWidget* banner = root->findChild<QLabel*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());

    store->mainArea.set(MainArea::settings);
    // The label's text tells which of the given areas the window is showing.
    EXPECT_EQ(qobject_cast<QLabel*>(root->area())->text(), "settings");
    // The banner is hidden in the settings, not deleted: the same pointer is visible again once
    // the keyboard is back.
    EXPECT_FALSE(banner->isVisible());
    store->mainArea.set(MainArea::keyboard);
    EXPECT_TRUE(banner->isVisible());
}

// In the window, as the person meets it: a message of more lines in place of one of one, arriving
// while the card fades in, shows every line once the window has laid itself out again, and after
// the fade.
TEST_F(MainWindowRootTest, TheToastShowsASecondLineThatReplacesOneLine) {
    store->settings().completeOnboarding();
    std::unique_ptr<MainWindowView> root = makeRoot();
    root->resize(MainWindowView::minimumSize);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    store->runtime().setFailureMessage("Não consegui salvar a configuração.");
    QApplication::processEvents();
    // The label stays the same through the notices that follow, so its heights can be compared.
    const QLabel* message = root->toast()->message();
    const int oneLine = message->height();
    // The next notices come and go with their fades, as in the application.
    Animations::setInstant(false);
    // Taking the first notice away makes the next one arrive with a fade; the long message then
    // replaces it before that fade is over.
    store->runtime().dismissFailure();
    store->runtime().setFailureMessage("Outra falha.");
    QApplication::processEvents();
    store->runtime().setFailureMessage(
        "Não consegui ler o arquivo de preset que você abriu, porque ele é maior do que "
        "o tamanho que um preset pode ter e foi deixado de lado sem mudar nada.");
    QApplication::processEvents();
    EXPECT_GT(message->height(), oneLine);
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the second line is cut";
    // A taller card must still fit in the window at its least size.
    EXPECT_TRUE(root->rect().contains(root->toast()->geometry()));
    // The fade works through a graphics effect, and its removal marks the end. The height is
    // checked again after it, since the picture seen during the fade and the settled card could
    // differ.
    QTRY_COMPARE(root->toast()->graphicsEffect(), nullptr);
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the second line is cut";
}

TEST_F(MainWindowRootTest, TheHeaderFadesTheSettingsInAndOutAndTheKeyboardComesAtOnce) {
    store->settings().completeOnboarding();
    MainWindowAreas areas;
    areas.keyboard = [](AppStore&, MainModel&) { return new QLabel(QStringLiteral("keyboard")); };
    areas.settings = [](AppStore&, MainModel&) { return new QLabel(QStringLiteral("settings")); };
    areas.presets = [](AppStore&, MainModel&) { return new QLabel(QStringLiteral("presets")); };
    std::unique_ptr<MainWindowView> root = makeRoot(areas);
    root->resize(MainWindowView::minimumSize);
    root->show();
    // Turned on only after the window is shown, so that the fades looked at below are those of the
    // clicks.
    Animations::setInstant(false);
    // Pictures of what went, fading over where it was.
    const auto fadingPictures = [&] {
        std::vector<QWidget*> found;
        for (QWidget* child : root->findChildren<QWidget*>()) {
            if (child->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                child->findChildren<QWidget*>().empty() && child->geometry() == root->area()->geometry() &&
                child != root->area()) {
                found.push_back(child);
            }
        }
        return found;
    };
    const auto headerButton = [&](const QString& name) {
        for (auto* button : root->header()->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == name || button->toolTip() == name) {
                return button;
            }
        }
        // The cast gives this return the same type as the one in the loop, which a lambda without
        // a declared return type requires.
        return static_cast<QAbstractButton*>(nullptr);
    };

    ASSERT_NE(headerButton("Ajustes"), nullptr);
    QTest::mouseClick(headerButton("Ajustes"), Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QLabel*>(root->area())->text(), "settings");
    // On the way in, the settings themselves fade, through the effect on the area, and no picture
    // of the keyboard is left behind.
    EXPECT_NE(root->area()->graphicsEffect(), nullptr);
    EXPECT_TRUE(fadingPictures().empty()) << "the keyboard left with a fade";

    QTRY_COMPARE(root->area()->graphicsEffect(), nullptr);
    ASSERT_NE(headerButton("Voltar ao teclado"), nullptr);
    QTest::mouseClick(headerButton("Voltar ao teclado"), Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QLabel*>(root->area())->text(), "keyboard");
    // On the way back it is the other way round: the keyboard stands at once, without an effect,
    // while one picture of the settings fades over it.
    EXPECT_EQ(root->area()->graphicsEffect(), nullptr);
    EXPECT_EQ(fadingPictures().size(), 1u);

    // A switch made with no motion, as a dropped preset file makes, shows the area at once.
    QTRY_VERIFY(fadingPictures().empty());
    // Set in the store and not by the header, so the change carries no motion although animations
    // are on.
    store->mainArea.set(MainArea::presets);
    EXPECT_EQ(root->area()->graphicsEffect(), nullptr);
}

TEST_F(MainWindowRootTest, ALanguageChangeRebuildsTheHeaderAndTheAccentFollowsTheKeyboardArea) {
    store->settings().completeOnboarding();
    ProfileStyle style;
    style.accent = RGBColor(0x1DB954);
    // The style is set before the window is made, so the accent has to be picked up from the start
    // and not only on a change.
    store->profiles().setProfileStyle(style, globalID);
    std::unique_ptr<MainWindowView> root = makeRoot();
    root->show();
    EXPECT_EQ(theme.profileAccent(), RGBColor(0x1DB954));
    store->mainArea.set(MainArea::presets);
    // The profile's colour applies to the keyboard area alone. Another area clears it, and coming
    // back sets it again without any change to the profile.
    EXPECT_EQ(theme.profileAccent(), std::nullopt);
    store->mainArea.set(MainArea::keyboard);
    EXPECT_EQ(theme.profileAccent(), RGBColor(0x1DB954));

    // Kept only to compare addresses; the header it points to may be gone after the change, so it
    // must not be read.
    const MainHeader* before = root->header();
    Configuration english = configuration();
    english.language = AppLanguage::english;
    theme.apply(english);
    // Applying the configuration changes the theme, and the announcement is what makes the window
    // rebuild. The test sends it by hand, where the language test further down has the notifier
    // follow its theme.
    ThemeNotifier::shared().announce();
    EXPECT_NE(root->header(), before);
}

TEST_F(MainWindowRootTest, CtrlQQuitsAtOnceDuringOnboardingAndAfterIt) {
    std::unique_ptr<MainWindowView> root = makeRoot();
    showActive(*root);
    // No header exists yet, so the key goes to the window itself.
    QTest::keyClick(root.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(services.quits, 1);
    store->settings().completeOnboarding();
    ASSERT_NE(root->header(), nullptr);
    root->header()->setFocus();
    // Sent to whatever holds the focus inside the header, to show that the shortcut is heard from
    // a child as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(services.quits, 2);
}

// Escape leaves the settings for the keyboard from wherever the focus is, the header's too; the
// keyboard's name field being edited takes it first, for itself.
TEST_F(MainWindowRootTest, EscapeLeavesTheSettingsUnlessAFieldCancelsFirst) {
    store->settings().completeOnboarding();
    // Set before the window is made, so it opens in the settings, with the header's name field in
    // reach.
    store->mainArea.set(MainArea::settings);
    std::unique_ptr<MainWindowView> root = makeRoot(MainWindowAreas::shipped());
    root->resize(MainWindowView::minimumSize);
    showActive(*root);
    auto* name = root->header()->findChild<DeviceNameField*>();
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name->nameButton(), Qt::LeftButton);
    ASSERT_TRUE(name->field()->hasFocus());
    QTest::keyClick(name->field(), Qt::Key_Escape);
    EXPECT_FALSE(name->editor().isEditing());
    EXPECT_EQ(store->mainArea.value(), MainArea::settings) << "the field's Escape left the settings";

    // Closing the field moves the focus; the pending events settle where it ends up before the
    // second Escape is sent.
    QCoreApplication::processEvents();

    // The focus may rest on nothing once the field is hidden, in which case the window gets the
    // key.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : root.get(),
                    Qt::Key_Escape);
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
}

TEST_F(MainWindowRootTest, AStoredLightsViewFallsBackWithoutLights) {
    store->settings().completeOnboarding();
    // Set before the window is made, as a stored choice would be. The window has to correct the
    // value in the store, not just draw another view.
    store->keyboardView.set(KeyboardView::lights);
    std::unique_ptr<MainWindowView> root = makeRoot();
    root->show();
    EXPECT_EQ(store->keyboardView.value(), KeyboardView::functions);
}

// The result is the smaller of the designed height and the free height less the title bar's room:
// 1080 free leaves the designed 720, while 736 free leaves 736 less that room.
TEST(MainWindowSheetTest, ASheetKeepsToTheHeightTheScreenLeavesTitleBarIncluded) {
    const int room = MainWindowView::sheetTitleBarRoom;
    // Designed, free height of the screen, height of the sheet's content.
    const std::vector<std::tuple<int, int, int>> cases{
        {720, 768 - 32, 736 - room}, // a laptop's screen less its panel
        {720, 720 + room, 720},      // exactly enough
        {720, 1080, 720},
    };
    for (const auto& [designed, available, expected] : cases) {
        EXPECT_EQ(MainWindowView::sheetHeightWithin(designed, available), expected) << available;
    }
}

TEST_F(MainWindowRootTest, CtrlQuestionMarkOpensTheHelpSheetAndClosingItClearsTheRequest) {
    store->settings().completeOnboarding();
    std::unique_ptr<MainWindowView> root = makeRoot(MainWindowAreas::shipped());
    showActive(*root);
    // "?" comes with Shift on most layouts, and without it where the layout has it unshifted.
    for (const Qt::KeyboardModifiers modifiers :
         std::array<Qt::KeyboardModifiers, 2>{Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier}) {
        // Runs once with Shift and once without. Each round opens and closes the sheet, so the
        // second also shows that it can be opened again.
        QTest::keyClick(root.get(), Qt::Key_Question, modifiers);
        EXPECT_TRUE(store->isHelpPresented.value());
        auto* help = root->findChild<HelpView*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->window()->isModal() || help->window()->windowModality() == Qt::WindowModal);
        // The sheet keeps to the height the screen's panels leave.
        EXPECT_EQ(help->height(),
                  MainWindowView::sheetHeightWithin(HelpView::fixedSize.height(),
                                                    help->screen()->availableGeometry().height()));
        EXPECT_EQ(help->width(), HelpView::fixedSize.width());
        // Asking again, from the tray or the about card, keeps the sheet and what it shows.
        help->search()->editor()->setText(QStringLiteral("knob"));
        // A second request while the sheet is open must not build another: the pointer and the
        // typed word would both be lost.
        store->presentHelp();
        EXPECT_EQ(root->findChild<HelpView*>(), help);
        EXPECT_EQ(help->search()->editor()->text(), "knob");

        // The window has to be active before Escape is sent to it, or the sheet might not take the
        // key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(help->window()));
        QTest::keyClick(help->window(), Qt::Key_Escape);
        EXPECT_FALSE(store->isHelpPresented.value());
        // The closed sheet is deleted later, by a posted event that processEvents would not
        // deliver here; without this line it would still be found as a child.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(root->findChild<HelpView*>(), nullptr);
    }
    // Each of the two rounds asks twice, by the keys and by presentHelp, and each request shows
    // the main window: 2 x 2 = 4.
    EXPECT_EQ(services.mainWindowShows, 4);
}

TEST_F(MainWindowRootTest, TheShippedWindowShowsThePresetsAreaAndItsOpenProfileLeadsToTheKeyboard) {
    store->settings().completeOnboarding();
    std::unique_ptr<MainWindowView> root = makeRoot(MainWindowAreas::shipped());
    root->show();
    store->mainArea.set(MainArea::presets);
    auto* presets = qobject_cast<PresetsArea*>(root->area());
    ASSERT_NE(presets, nullptr);
    ASSERT_NE(presets->gallery(), nullptr);

    // The button exists only because the notice says the preset has a profile; the click then goes
    // through the store to change the area.
    store->presets().setNotice(PresetNotice::added({.name = "Quadro", .hasProfile = true}));
    ASSERT_NE(presets->noticeBar()->openProfileButton(), nullptr);
    presets->noticeBar()->openProfileButton()->click();
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);
}

// The way back to the keyboard, by its button or by Escape, brings the focus back to the control
// the person left from: the keyboard's controls are made anew, and the focus went to the first of
// them, some twenty Tabs from where the person was.
TEST_F(MainWindowRootTest, BackToTheKeyboardReturnsTheFocusToTheControlLeftFrom) {
    store->settings().completeOnboarding();
    std::unique_ptr<MainWindowView> root = makeRoot(MainWindowAreas::shipped());
    root->resize(MainWindowView::minimumSize);
    showActive(*root);
    // Looks at visible buttons only, so a button that still exists but is no longer shown is not
    // taken for the one on screen.
    const auto named = [&root](const QString& name) -> QAbstractButton* {
        for (auto* button : root->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->accessibleName() == name) {
                return button;
            }
        }
        return nullptr;
    };
    // Compares names and not pointers, because the control that gets the focus back is a new one
    // with the old name.
    const auto focusedIsNamed = [](const QString& name) {
        const QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && focused->isVisible() && focused->accessibleName() == name;
    };
    struct Case {
        const char* what;
        QString leftFrom;
        MainArea area;
        // Done with the focus wherever the other area put it.
        std::function<void()> back;
    };
    const Case cases[] = {
        {"the presets, left by Escape", qTranslated("Presets"), MainArea::presets,
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the settings, left by the header's button", qTranslated("Ajustes"), MainArea::settings,
         [&] {
             QAbstractButton* back = nullptr;
             // The assignment inside the condition is meant: it waits until the button is there
             // and keeps it for the lines below.
             ASSERT_TRUE(QTest::qWaitFor([&] { return (back = named(qTranslated("Voltar ao teclado"))); }));
             back->setFocus(Qt::TabFocusReason);
             QTest::keyClick(back, Qt::Key_Space);
         }},
    };
    // The cases share one window. Each ends in the keyboard area, which is where the next one
    // looks for its control.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QAbstractButton* control = named(c.leftFrom);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::TabFocusReason);
        // Opened with the keyboard, so that the control really has the focus at the moment of
        // leaving.
        QTest::keyClick(control, Qt::Key_Space);
        ASSERT_EQ(store->mainArea.value(), c.area);
        // The other area takes the focus first, as it does when opened.
        ASSERT_TRUE(QTest::qWaitFor([] {
            return QApplication::focusWidget() != nullptr && QApplication::focusWidget()->isVisible();
        }));
        c.back();
        ASSERT_EQ(store->mainArea.value(), MainArea::keyboard);
        // Waited for, as the focus may come back only after the new controls are laid out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusedIsNamed(c.leftFrom); }))
            << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString()
                                            : "");
    }
}

// Preset files in a folder of their own: the file a friend shares, with a key that types.
class MainWindowPresetFilesTest : public MainWindowRootTest {
protected:
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before its path is returned.
    std::filesystem::path write(const std::string& name, const std::string& contents) {
        const std::filesystem::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }
    // The flag decides how the file is received: one whose key types text is held for review in
    // the tests below, while one whose key only undoes goes straight into the library.
    static std::string presetFile(std::string id, std::string name, bool types) {
        PresetDocument document;
        document.id = std::move(id);
        document.name = std::move(name);
        document.keys[KeyControl::f1] =
            types ? Action::typeText("olá") : Action::builtin(BuiltinAction::undo);
        return *PresetCodec::encode(document);
    }
    // Takes only the presets area from the shipped ones, so these tests build no more of the
    // window than they look at.
    static MainWindowAreas presetsOnly() {
        MainWindowAreas areas;
        areas.presets = MainWindowAreas::shipped().presets;
        return areas;
    }
    // Enters the window, as a drag from the desktop does, and drops there.
    bool drop(QWidget& target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared beforehand, so that the value returned says what the window did with the drop
        // and not how the event was made.
        event.setAccepted(false);
        QApplication::sendEvent(&target, &event);
        return event.isAccepted();
    }
    std::size_t ownCount() { return store->presets().library().mine().size(); }

    // A member, so Portuguese holds for the whole test, and the sentences the store keeps and the
    // ones made for comparison are in one language.
    L10n::LanguageScope portuguese{AppLanguage::portuguese, {}};
    testing::TemporaryFolder folder{"kestrune-dropped"};
};

TEST_F(MainWindowPresetFilesTest, ADropImportsItsFirstPresetFileAndRefusesLinksAndOtherNames) {
    store->settings().completeOnboarding();
    const std::unique_ptr<MainWindowView> root = makeRoot(presetsOnly());
    root->show();
    const QUrl first = QUrl::fromLocalFile(QString::fromStdString(
        write("primeiro.veskpreset", presetFile("primeiro", "Primeiro", false)).string()));
    const QUrl second = QUrl::fromLocalFile(QString::fromStdString(
        write("segundo.veskpreset", presetFile("segundo", "Segundo", false)).string()));
    const QUrl capitals = QUrl::fromLocalFile(
        QString::fromStdString(write("GRANDE.VESKPRESET", presetFile("grande", "Grande", false)).string()));

    // The ending is compared with its case: "GRANDE.VESKPRESET" is refused although its contents
    // are a valid preset.
    EXPECT_FALSE(drop(*root, {capitals}));
    // One link among the files refuses the whole drop, even with a good file before it. Nothing is
    // imported and the area does not change, but the person is told why.
    EXPECT_FALSE(drop(*root, {first, QUrl(QStringLiteral("https://example.com/a.veskpreset"))}));
    EXPECT_EQ(store->runtime().failureMessage(), PresetFileError::notLocalFile().userMessage());
    EXPECT_EQ(ownCount(), 0U);
    EXPECT_EQ(store->mainArea.value(), MainArea::keyboard);

    EXPECT_TRUE(drop(*root, {first, second}));
    EXPECT_EQ(store->mainArea.value(), MainArea::presets);
    // Two good files were dropped and only the first is imported.
    ASSERT_EQ(ownCount(), 1U);
    EXPECT_EQ(store->presets().library().mine().front().name, "Primeiro");

    // A preset file that cannot be read is taken all the same: the presets area says why.
    store->mainArea.set(MainArea::keyboard);
    const QUrl broken =
        QUrl::fromLocalFile(QString::fromStdString(write("quebrado.veskpreset", "{ não é json").string()));
    EXPECT_TRUE(drop(*root, {broken}));
    EXPECT_EQ(store->mainArea.value(), MainArea::presets);
    EXPECT_EQ(store->runtime().failureMessage(), PresetFileError::malformed().userMessage());
    // The failed file adds nothing and leaves the earlier preset in place.
    EXPECT_EQ(ownCount(), 1U);
}

TEST_F(MainWindowPresetFilesTest, AFileOpenedBeforeTheWindowShowsItsReviewOrItsSentenceOnceItDoes) {
    store->settings().completeOnboarding();
    // No window exists yet, so the review has to wait in the store until one is made.
    store->presets().openPresetFiles({write("amigo.veskpreset", presetFile("amigo", "Amigo", true))});
    ASSERT_TRUE(store->presets().review().has_value());
    const std::unique_ptr<MainWindowView> root = makeRoot(presetsOnly());
    root->resize(MainWindowView::minimumSize);
    root->show();
    // Nothing in the test sets the area: the waiting review alone leads the new window to the
    // presets.
    EXPECT_EQ(store->mainArea.value(), MainArea::presets);
    auto* area = qobject_cast<PresetsArea*>(root->area());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->reviewSheet(), nullptr);
    EXPECT_TRUE(area->reviewSheet()->isVisible());

    // One that cannot be read says why where the area shows it.
    area->reviewSheet()->reject();
    store->presets().openPresetFiles({write("quebrado.veskpreset", "{ não é json")});
    EXPECT_EQ(store->runtime().failureMessage(), PresetFileError::malformed().userMessage());
    ASSERT_NE(root->toast(), nullptr);
    EXPECT_TRUE(root->toast()->isVisible());
}

// The window with the process's own language, as the application has it; Portuguese again after.
class MainWindowLanguageTest : public MainWindowViewsTest {
protected:
    // This fixture changes the language of the whole process, so it is put back even when a test
    // fails, and before the base tears down its part.
    void TearDown() override {
        languages.apply(AppLanguage::portuguese);
        MainWindowViewsTest::TearDown();
    }

    FixedDesktopLook desktop;
    // Unlike the applier that ignores changes in the other window tests, this one really applies
    // them.
    GlobalLanguageApplier languages;
    ThemeCenter theme{desktop, false, languages};
};

TEST_F(MainWindowLanguageTest, ASwitchShowsTheHeaderAndEveryNameInItInTheNewLanguageAtOnce) {
    // With the notifier following the theme, applying a configuration is enough for the window to
    // hear of it.
    ThemeNotifier::follow(theme);
    store->settings().completeOnboarding();
    store->mainArea.set(MainArea::settings);
    // A local of the test, so it is gone before the fixture's theme and store that it refers to.
    MainWindowView root(*store, theme, [](std::string, auto answer) { answer(true); }, {});
    root.resize(MainWindowView::minimumSize);
    root.show();
    for (const auto& [language, keyboard] :
         {std::pair{AppLanguage::english, "Keyboard"}, std::pair{AppLanguage::spanish, "Teclado"}}) {
        // A copy is changed and given to the theme; the store's own configuration keeps its
        // language.
        Configuration switched = store->configuration.value();
        switched.language = language;
        theme.apply(switched);
        ASSERT_NE(root.header(), nullptr);
        // Checked straight after the change, with no events handled between, because the new texts
        // must be there at once.
        EXPECT_EQ(root.header()->areaButton()->text(), keyboard);
        // A Portuguese text still showing is one that reads otherwise in the language in force.
        for (const QWidget* each : root.header()->findChildren<QWidget*>()) {
            // Looks at the names and descriptions read aloud as well, which a missed translation
            // would leave in Portuguese without anything showing on screen.
            for (const QString& said : {each->accessibleName(), each->accessibleDescription()}) {
                const std::string text = said.toStdString();
                // A text passes if it is no key of the translations, or if it translates to
                // itself, as a word spelt alike in both languages does.
                EXPECT_TRUE(!L10n::hasTranslation(text) || L10n::tr(text) == text) << text;
            }
        }
    }
}

} // namespace
} // namespace kestrune
