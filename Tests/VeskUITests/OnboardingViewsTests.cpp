/*
 * Drives the onboarding view with simulated keys and clicks on top of a store whose services are
 * scripted, and checks both the widgets and what reaches the store and the services. A test sets
 * the permission status, often before building the view because that picks the opening step, then
 * shows the view in an active window and reads the current step through it. The services record
 * permission requests and detection switches, and the fixture's loop supplies the time for
 * polling. The last test looks at the device list alone and compares rendered pixels.
 */
#include "Support/VeskUIModels/AppStoreFixture.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/PermissionRequestPolicy.hpp"
#include "VeskUI/Design/Spring.hpp"
#include "VeskUI/Design/Views/Callout.hpp"
#include "VeskUI/Design/Views/IconButton.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Design/Views/PillButton.hpp"
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"
#include "VeskUI/Onboarding/Views/OnboardingStepLayout.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"
#include "VeskUI/Onboarding/Views/OnboardingView.hpp"
#include "VeskUI/Store/UIStrings.hpp"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using enum PermissionStatus;

const DeviceSummary onboardingReceiver{0x3554, 0xFA09, "2.4G Wireless Receiver", "Vesk", "USB", true, true};
const DeviceSummary onboardingMouse{0x1234, 0x0001, "Office Mouse", "Maker", "USB", false, false};

// Services that list devices, keep what the onboarding asks of them, and count status passes.
class OnboardingServices final : public ScriptedAppServices {
public:
    using ScriptedAppServices::ScriptedAppServices;
    // Read again at each poll, so a test can plug in a device by appending to the vector after the
    // view is shown.
    std::vector<DeviceSummary> connectedDevices() const override { return devices; }
    // Records the request and grants nothing. A test has to follow up with setStatus, which lets
    // it check that asking alone changes neither the status nor the step.
    void requestPermission(AppPermission permission) override { requests.push_back(permission); }
    void setDeviceDetectionActive(bool active) override { detection.push_back(active); }

    // The mouse stands before the receiver here, while the device step is expected to show the
    // receiver in its front row, so the tests also prove that the step orders the list.
    std::vector<DeviceSummary> devices{onboardingMouse, onboardingReceiver};
    std::vector<AppPermission> requests;
    // Holds the switches in order; back() is the latest state. Calling back() needs at least one
    // earlier switch, so tests read it after the device step has been shown.
    std::vector<bool> detection;
};

class OnboardingViewsTest : public AppStoreTest {
protected:
    void SetUp() override {
        UIStrings::bootstrap();
        // A process-wide switch: with it on, tests can read the widgets right after an action.
        // TearDown turns it off again so that other fixtures start from the normal setting.
        Animations::setInstant(true);
        // Starts from the base fixture's configuration but with no keyboard and onboarding
        // unfinished. The result goes into a second store, so these tests must use onboarding and
        // not the base fixture's store.
        Configuration fresh = configuration();
        fresh.device = std::nullopt;
        fresh.hasCompletedOnboarding = false;
        onboarding =
            std::make_unique<AppStore>(newRuntime(fresh, devices), devices, ids,
                                       InterfaceTime{mainLoop, mainLoop.clock(), keyClock, calendar});
    }
    void TearDown() override { Animations::setInstant(false); }

    // The onboarding in an active window of the main window's size.
    OnboardingView& showOnboarding(std::optional<OnboardingStep> initial = std::nullopt) {
        // The window owns the view as its Qt parent, so nothing here deletes it unless a test does
        // so itself. Being created before window.show(), it becomes visible together with the
        // window.
        view = new OnboardingView(onboarding->onboarding(), initial, &window);
        window.resize(1120, 720);
        view->resize(window.size());
        window.show();
        window.activateWindow();
        // Keyboard focus works in an active window only, and activation arrives asynchronously
        // from the platform, hence the wait before any key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return *view;
    }

    // Copies the current status and changes just the two permissions, so its other fields survive.
    // Setting it on the store is how the tests play the system's answer, and a view already on
    // screen reacts to it.
    void setStatus(PermissionStatus accessibility, PermissionStatus inputMonitoring) {
        AppStatus status = onboarding->status.value();
        status.accessibility = accessibility;
        status.inputMonitoring = inputMonitoring;
        onboarding->status.set(status);
    }

    // Looks the step widget up at the time of the call, so call it again after moving to another
    // step. The cast proves the kind of step, but both permission steps share one class; tests
    // that need to tell them apart also compare step().
    template <class Step> Step& current() {
        auto* step = dynamic_cast<Step*>(view->stepView());
        EXPECT_NE(step, nullptr);
        return *step;
    }

    // Sends the key to the window itself and not to a button, which exercises what Return does for
    // the step as a whole. Tests about a focused button send the key to that button instead.
    void pressReturn() { QTest::keyClick(&window, Qt::Key_Return); }

    // Searches the whole widget tree below the step and compares the complete text, so a label
    // that merely contains the text does not count. Visibility is not considered.
    static bool labelShows(const QWidget& step, const QString& text) {
        const QList<QLabel*> labels = step.findChildren<QLabel*>();
        return std::ranges::any_of(labels, [&](const QLabel* label) { return label->text() == text; });
    }

    // Members are destroyed in reverse order: the window goes first and takes its view along, then
    // the store, and last the services that the store's runtime was given. Keep this order when
    // adding members.
    OnboardingServices devices{mainLoop};
    std::unique_ptr<AppStore> onboarding;
    QWidget window;
    OnboardingView* view = nullptr;
};

TEST_F(OnboardingViewsTest, AWalkThroughTheFiveStepsFollowsWhatTheSystemReports) {
    OnboardingView& onboardingView = showOnboarding();
    EXPECT_EQ(onboardingView.step(), OnboardingStep::welcome());
    EXPECT_EQ(onboardingView.dots()->accessibleName(), "Passo 1 de 5: Boas-vindas");

    // Return starts; the Accessibility step asks for it and turns granted when the system says so.
    pressReturn();
    auto& accessibility = current<OnboardingPermissionStep>();
    EXPECT_EQ(onboardingView.dots()->accessibleName(), "Passo 2 de 5: Permissão para digitar");
    ASSERT_NE(accessibility.action(), nullptr);
    EXPECT_EQ(accessibility.action()->accessibleName(), "Permitir");
    EXPECT_EQ(accessibility.footer().advance->accessibleName(), "Continuar sem permitir");
    QTest::mouseClick(accessibility.action(), Qt::LeftButton);
    EXPECT_EQ(devices.requests, std::vector{AppPermission::accessibility});
    // The request has been recorded, yet the step stays: the status set next is what turns it to
    // granted, and Return is what leaves it.
    EXPECT_EQ(onboardingView.step(), OnboardingStep::permission(AppPermission::accessibility));
    setStatus(granted, unknown);
    EXPECT_EQ(accessibility.shown().kind, OnboardingPermissionContent::Kind::granted);
    EXPECT_EQ(accessibility.stepLayout().hero().symbolName, "checkmark");
    EXPECT_EQ(accessibility.footer().advance->accessibleName(), "Continuar");

    // Return now moves on. The receiver permission stays denied: Return asks again rather than skipping.
    pressReturn();
    auto& input = current<OnboardingPermissionStep>();
    EXPECT_EQ(onboardingView.step(), OnboardingStep::permission(AppPermission::inputMonitoring));
    setStatus(granted, denied);
    EXPECT_EQ(input.shown().kind, OnboardingPermissionContent::Kind::request);
    // The hint appears with the denied status while the step still offers the request.
    ASSERT_NE(input.staleGrantHint(), nullptr);
    EXPECT_EQ(input.staleGrantHint()->text(),
              QString::fromUtf8(PermissionRequestPolicy::staleGrantHint.data()));
    pressReturn();
    EXPECT_EQ(devices.requests.back(), AppPermission::inputMonitoring);
    EXPECT_EQ(onboardingView.step(), OnboardingStep::permission(AppPermission::inputMonitoring));
    // Clicking the footer's button is the way past a permission that is not granted; Return was
    // just shown to repeat the request.
    QTest::mouseClick(input.footer().advance, Qt::LeftButton);

    // The keyboard: listed after the first poll, detected by a key press, stored on Return.
    auto& device = current<OnboardingDeviceStep>();
    EXPECT_EQ(devices.detection.back(), true);
    ASSERT_EQ(device.list()->rows().size(), 2u);
    EXPECT_EQ(device.list()->rows().front()->device(), onboardingReceiver);
    EXPECT_EQ(device.footer().advance->accessibleName(), "Escolher depois");
    // Stands for a key press on the receiver. The identity matches the front row, which becomes
    // selected, but the configuration is written only by the Return below.
    onboarding->device().noteActivity({0x3554, 0xFA09, "2.4G Wireless Receiver"});
    EXPECT_TRUE(device.list()->rows().front()->isSelected());
    EXPECT_EQ(device.footer().advance->accessibleName(), "Continuar");
    pressReturn();
    EXPECT_EQ(onboarding->configuration.value().device, onboardingReceiver.identity());
    // Leaving the step ends detection and forgets the device it saw.
    EXPECT_EQ(devices.detection.back(), false);
    EXPECT_EQ(onboarding->device().lastActiveDevice().value(), std::nullopt);

    // The recap: the receiver permission is still missing; back leads to the keyboard, which stays chosen.
    auto& done = current<OnboardingDoneStep>();
    EXPECT_EQ(done.stepLayout().title()->text(), "Quase pronto");
    EXPECT_TRUE(done.stepLayout().hero().showsAppIcon);
    // The same recap widget is still on screen, so its title and hero have to follow a permission
    // granted late, without the step being rebuilt.
    setStatus(granted, granted);
    EXPECT_EQ(done.stepLayout().title()->text(), "Tudo pronto");
    EXPECT_FALSE(done.stepLayout().hero().showsAppIcon);
    EXPECT_EQ(onboardingView.dots()->accessibleName(), "Passo 5 de 5: Pronto");
    QTest::mouseClick(done.stepLayout().findChild<IconButton*>(), Qt::LeftButton);
    EXPECT_EQ(onboardingView.step(), OnboardingStep::device());
    // The detected device was forgotten when the step was left, so the selection behind this label
    // now comes from the stored configuration.
    EXPECT_EQ(current<OnboardingDeviceStep>().footer().advance->accessibleName(), "Continuar");
    pressReturn();
    EXPECT_EQ(onboarding->configuration.value().device, onboardingReceiver.identity());

    QTest::mouseClick(current<OnboardingDoneStep>().finish(), Qt::LeftButton);
    EXPECT_TRUE(onboarding->configuration.value().hasCompletedOnboarding);
}

TEST_F(OnboardingViewsTest, AMissingPrerequisiteLeadsBackToItInsteadOfAsking) {
    // Set before the view exists. Input monitoring is still unknown, but with accessibility denied
    // its step shows the prerequisite and a button leading back there.
    setStatus(denied, unknown);
    OnboardingView& onboardingView =
        showOnboarding(OnboardingStep::permission(AppPermission::inputMonitoring));
    auto& input = current<OnboardingPermissionStep>();
    EXPECT_EQ(input.shown().kind, OnboardingPermissionContent::Kind::prerequisite);
    EXPECT_EQ(input.staleGrantHint(), nullptr);
    ASSERT_NE(input.action(), nullptr);
    EXPECT_EQ(input.action()->accessibleName(), "Voltar para Permissão para digitar");
    EXPECT_NE(input.findChild<Callout*>(), nullptr);
    // Return must not ask for input monitoring while accessibility is missing, so the list of
    // requests stays empty; the click after it is what goes back.
    pressReturn();
    EXPECT_TRUE(devices.requests.empty());
    QTest::mouseClick(input.action(), Qt::LeftButton);
    EXPECT_EQ(onboardingView.step(), OnboardingStep::permission(AppPermission::accessibility));
}

TEST_F(OnboardingViewsTest, ShownStepsAskForTheStatusAndTheDevicesAtTheirPaceAndTheOpeningStepStays) {
    // With both permissions granted and no keyboard chosen, the view opens directly on the device
    // step, skipping the first three.
    setStatus(granted, granted);
    OnboardingView& onboardingView = showOnboarding();
    EXPECT_EQ(onboardingView.step(), OnboardingStep::device());
    // Counting starts after the view is shown, so refreshes made while opening do not matter; 1500
    // ms then bring exactly one more.
    const int before = devices.statusRefreshes;
    mainLoop.advance(1500ms);
    EXPECT_EQ(devices.statusRefreshes, before + 1);
    // Nothing announces the new device. The next poll has to find it, which has happened once 2000
    // ms have passed in total, giving three rows.
    devices.devices.push_back({0x3554, 0xFA10, "Second receiver", "", "", true, false});
    mainLoop.advance(500ms);
    EXPECT_EQ(current<OnboardingDeviceStep>().list()->rows().size(), 3u);

    // What is in place later never moves the step by itself.
    setStatus(denied, denied);
    EXPECT_EQ(onboardingView.step(), OnboardingStep::device());

    window.hide();
    const int hidden = devices.statusRefreshes;
    // Hiding the window must stop the polling: ten seconds would otherwise bring several
    // refreshes. Detection is switched off as well.
    mainLoop.advance(10s);
    EXPECT_EQ(devices.statusRefreshes, hidden);
    EXPECT_EQ(devices.detection.back(), false);
}

TEST_F(OnboardingViewsTest, GoingBackAndOnKeepsTheKeyboardFoundUntilDetectionStopsOnItsStep) {
    setStatus(granted, granted);
    OnboardingView& onboardingView = showOnboarding();
    ASSERT_EQ(onboardingView.step(), OnboardingStep::device());
    onboarding->device().noteActivity({0x3554, 0xFA09, "2.4G Wireless Receiver"});
    // Fetches the step afresh on each use, because the checks run again after the view has left
    // the step and returned. A failing ASSERT ends just this lambda and the test goes on, so the
    // text passed in tells which round failed.
    const auto expectFound = [&](std::string_view when) {
        auto& device = current<OnboardingDeviceStep>();
        ASSERT_EQ(device.list()->rows().size(), 2u) << when;
        EXPECT_TRUE(device.list()->rows().front()->isSelected()) << when;
        EXPECT_TRUE(device.list()->rows().front()->isDetected()) << when;
        EXPECT_EQ(device.footer().advance->accessibleName(), "Continuar") << when;
        EXPECT_TRUE(labelShows(device, "É este: 2.4G Wireless Receiver")) << when;
    };
    expectFound("found");

    // Back to the receiver permission and on again, by mouse, then by keyboard: detection paused while
    // away, and the keyboard it found is still the one offered.
    QTest::mouseClick(current<OnboardingDeviceStep>().footer().back, Qt::LeftButton);
    EXPECT_EQ(onboardingView.step(), OnboardingStep::permission(AppPermission::inputMonitoring));
    EXPECT_EQ(devices.detection.back(), false);
    // The store has already forgotten the device, so the selection found on return must come from
    // what the onboarding itself remembers.
    EXPECT_EQ(onboarding->device().lastActiveDevice().value(), std::nullopt);
    pressReturn();
    ASSERT_EQ(onboardingView.step(), OnboardingStep::device());
    EXPECT_EQ(devices.detection.back(), true);
    expectFound("back and on");
    EXPECT_EQ(onboarding->configuration.value().device, std::nullopt) << "found is not chosen";
    QWidget* back = current<OnboardingDeviceStep>().footer().back;
    // Space acts on the focused button, which leads back to the permission step; the Return that
    // follows goes to the window and moves on.
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Space);
    pressReturn();
    expectFound("back and on by keyboard");

    // Detection stopped on the keyboard's own step (the window closed) forgets it: it is found again.
    window.hide();
    EXPECT_EQ(devices.detection.back(), false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // In contrast to leaving the step, hiding the window drops the found keyboard, so the row is
    // unselected and the step asks for a key press again.
    auto& device = current<OnboardingDeviceStep>();
    EXPECT_FALSE(device.list()->rows().front()->isSelected());
    EXPECT_EQ(device.footer().advance->accessibleName(), "Escolher depois");
    EXPECT_TRUE(labelShows(device, "Aperte uma tecla no R38"));
}

TEST_F(OnboardingViewsTest, TheRecapNamesTheKeyboardAsPlainText) {
    Configuration named = onboarding->configuration.value();
    // A device name comes from outside the program and may look like markup. By default a QLabel
    // guesses the format and would render this one in bold.
    named.device = DeviceIdentity{0x3554, 0xFA09, "<b>Mine</b>"};
    onboarding->configuration.set(named);
    setStatus(granted, denied);
    showOnboarding(OnboardingStep::done());
    auto& done = current<OnboardingDoneStep>();
    // Guards the loop: without it the test would pass if no label carried the name at all. The
    // text alone proves little, since QLabel::text() returns the source in either format.
    bool shown = false;
    for (const QLabel* label : done.findChildren<QLabel*>()) {
        if (label->text() == "<b>Mine</b>") {
            shown = true;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    }
    EXPECT_TRUE(shown);
    // Input monitoring was set to denied above and accessibility to granted, so the second row is
    // the one for input monitoring.
    EXPECT_EQ(done.recap().rows.at(1).value, "Não concedida");
    // Finishing with something missing is allowed.
    pressReturn();
    EXPECT_TRUE(onboarding->configuration.value().hasCompletedOnboarding);
}

TEST_F(OnboardingViewsTest, ReturnOnTheRecapsBackGoesBackAndFinishesOnlyFromElsewhere) {
    Configuration chosen = onboarding->configuration.value();
    // A stored keyboard lets the later Return on the device step go straight on to the recap, with
    // no key press to detect.
    chosen.device = DeviceIdentity{0x3554, 0xFA09, "R38"};
    onboarding->configuration.set(chosen);
    setStatus(granted, granted);
    OnboardingView& onboardingView = showOnboarding(OnboardingStep::done());
    auto* back = current<OnboardingDoneStep>().stepLayout().findChild<IconButton*>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->accessibleName(), "Voltar");
    back->setFocus(Qt::TabFocusReason);
    // Sent to the button and not the window: a focused Back has to take Return for itself before
    // the recap treats it as finishing.
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_FALSE(onboarding->configuration.value().hasCompletedOnboarding) << "Return on Back finished";
    EXPECT_EQ(onboardingView.step(), OnboardingStep::device());

    pressReturn();
    ASSERT_EQ(onboardingView.step(), OnboardingStep::done());
    // Space on the finishing button, Return with the focus on no button: both finish.
    QWidget* finish = current<OnboardingDoneStep>().finish();
    finish->setFocus(Qt::TabFocusReason);
    QTest::keyClick(finish, Qt::Key_Space);
    EXPECT_TRUE(onboarding->configuration.value().hasCompletedOnboarding);
}

TEST_F(OnboardingViewsTest, EveryStepsContentTakesTheWholeBodyWidthOfTheMainWindow) {
    // Four of the five steps are enough to cover the step classes, as the two permission steps
    // share one.
    for (const OnboardingStep step :
         {OnboardingStep::welcome(), OnboardingStep::permission(AppPermission::accessibility),
          OnboardingStep::device(), OnboardingStep::done()}) {
        // A view made inside the window already shown shows only when told.
        showOnboarding(step).show();
        // Lets pending layout work run, since the content has its final width only afterwards.
        QApplication::processEvents();
        const auto* layout = view->stepView()->findChild<OnboardingStepLayout*>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->content()->width(), OnboardingStepLayout::bodyMaximumWidth)
            << "step " << OnboardingFlow::position(step);
        // Removes the view before the next one is made, so that views do not pile up in the
        // window. A deleted child leaves its Qt parent by itself, so the window does not delete it
        // a second time.
        delete view;
    }
}

TEST_F(OnboardingViewsTest, TheDetectedKeyboardsTintStaysInsideTheListsRoundedCorners) {
    DeviceChoiceList list([](const DeviceSummary&) {});
    list.resize(580, list.sizeHint().height());
    const auto cornerOf = [&list](std::optional<std::string> detected) {
        list.setDevices({onboardingReceiver}, std::nullopt, detected);
        // The point (2, 2) lies in the top left corner, outside the rounding. A tint painted as a
        // plain rectangle would colour it, so the pixel must be equal with and without a detected
        // row.
        return list.grab().toImage().pixelColor(2, 2);
    };
    const QColor plain = cornerOf(std::nullopt);
    EXPECT_EQ(cornerOf(onboardingReceiver.id()), plain);
}

} // namespace
} // namespace kestrune
