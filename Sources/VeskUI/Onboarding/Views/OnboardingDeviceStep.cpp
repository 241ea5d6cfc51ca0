/*
 * Lets the user pick the R38 from the connected devices or find it by pressing a key. Polling,
 * status, configuration and detection events feed the OnboardingSession or the stores, and
 * render() then derives the hint, the list and the footer from them. What was found lives in the
 * session, not in this widget, so it outlasts the step. Confirming stores the keyboard if needed
 * and moves on.
 */
#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/DeviceStore.hpp"
#include "VeskUI/Device/Views/DeviceChoiceList.hpp"
#include "VeskUI/Device/Views/DeviceDetectionListener.hpp"
#include "VeskUI/Onboarding/Views/OnboardingSteps.hpp"
#include "VeskUI/Services/AppServices.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrune {

namespace {

// All twelve F-keys work only in the keyboard's Windows mode.
QWidget* windowsModeTip() {
    auto* tip = new QWidget;
    auto* row = new QHBoxLayout(tip);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolMark("lightbulb", Theme::Typography::caption.size, &Palette::textSecondary));
    row->addWidget(themedLabel(qTranslated("Modo Windows") + QStringLiteral(" · Fn+W"),
                               Theme::Typography::caption, &Palette::textSecondary, tip));
    row->addWidget(new InfoButton(qTranslated(
        "Aperte Fn+W para pôr o R38 no modo Windows. No modo Mac, só 8 das 12 teclas F funcionam.")));
    row->addStretch(1);
    return tip;
}

// No device gives no id, which leaves the list without a mark for that role.
std::optional<std::string> onboardingDeviceID(const std::optional<DeviceSummary>& device) {
    return device ? std::optional(device->id()) : std::nullopt;
}

} // namespace

OnboardingDeviceStep::OnboardingDeviceStep(OnboardingAccess access, OnboardingSession& session,
                                           OnboardingMoves moves, QWidget* parent)
    : QWidget(parent)
    , access_(access)
    , session_(session)
    , moves_(std::move(moves))
    , layout_(new OnboardingStepLayout(this))
    , list_(new DeviceChoiceList(
          [&store = access.device](const DeviceSummary& device) { store.chooseDevice(device); })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layout_);
    layout_->setHero({"keyboard", Palette::accentBright(), false});
    layout_->setTitle(qTranslated("Qual é o seu R38?"), qTranslated("O Kestrune age só neste teclado"));
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(list_);
    stack->addWidget(windowsModeTip());
    layout_->setContent(content);

    // The permission may have been lost while another step was showing, so a keyboard found
    // earlier is dropped before the first drawing. The result is ignored because render() follows
    // in either case.
    session_.followStatus(access_.status.value());
    render();
    subscriptions_.push_back(access_.status.observe([this](const AppStatus& status) {
        session_.followStatus(status);
        render();
    }));
    subscriptions_.push_back(
        access_.device.configuration().observe([this](const Configuration&) { render(); }));
    subscriptions_.push_back(
        access_.device.lastActiveDevice().observe([this](const std::optional<ActiveDevice>& active) {
            // An empty value is ignored and does not clear what was found. Repeated presses on the
            // same keyboard make noteDetection() answer false, so typing does not redraw the step
            // at each key.
            if (active && session_.noteDetection(*active)) {
                render();
            }
        }));
    // Detection listens to every keyboard: only while this step is really in front of the user.
    detection_ = new DeviceDetectionListener(this, access_.device);
    connect(detection_, &DeviceDetectionListener::told, this, [this](bool wanted) {
        // Only the end of detection matters here, and only if it made the session forget a
        // keyboard; otherwise what is drawn still holds.
        if (!wanted && session_.detectionStopped()) {
            render();
        }
    });
    keepFreshWhileShown(this,
                        std::make_unique<RefreshLoop>(access_.mainLoop, pollInterval, [this] { poll(); }));
    // Input Monitoring decides whether a key press can be detected.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(
                                  access_.mainLoop, onboardingStatusInterval,
                                  [&device = access.device] { device.services().refreshStatus(); }));
}

OnboardingDeviceStep::~OnboardingDeviceStep() {
    // Going away is leaving the screen: detection stops, which this step, half gone, no longer
    // hears nor draws.
    subscriptions_.clear();
    // Both this and the clearing above have to come before hide(), which is what stops detection.
    // The told handler is then no longer connected, so closing the step does not reach
    // detectionStopped() and the session keeps its find.
    detection_->disconnect(this);
    hide();
}

void OnboardingDeviceStep::poll() {
    // Most passes find the same devices, for which list() answers false and nothing is redrawn.
    if (session_.list(access_.device.services().connectedDevices())) {
        render();
    }
}

void OnboardingDeviceStep::render() {
    const OnboardingDeviceChoice choice =
        session_.deviceChoice(access_.device.configuration().value().device);
    const std::optional<DeviceSummary> detected = session_.detectedDevice();

    const HintContent hintContent{access_.status.value().inputMonitoring == PermissionStatus::granted,
                                  detected ? std::optional(detected->name) : std::nullopt};
    // The hint is replaced only when its content differs, so that a render for another reason does
    // not start the fade again. With the permission granted and nothing found, the content is
    // (true, none); the first key press from a listed keyboard makes it (true, its name) and
    // brings a new hint. The null check covers the first pass, when the default content could
    // already be equal.
    if (hint_ == nullptr || hintContent != hintContent_) {
        hintContent_ = hintContent;
        QWidget* hint = deviceDetectionHint(hintContent.canDetect, hintContent.detectedName);
        // A newly detected keyboard changes the hint with the smooth spring.
        crossFade(hint_, hint, Theme::Motion::smooth);
        // The old hint is deleted only after crossFade() has been given both. Deleting the widget
        // also takes it out of the layout, and the new one goes in at index 0, above the list. On
        // the first pass hint_ is null, which delete accepts.
        delete hint_;
        hint_ = hint;
        static_cast<QVBoxLayout*>(layout_->content()->layout())->insertWidget(0, hint_);
    }
    list_->setDevices(session_.devices(), onboardingDeviceID(choice.deviceToConfirm),
                      onboardingDeviceID(detected));

    // The buttons are kept while the kind of advance stays the same, so a poll that only changes
    // the list does not replace one the user is about to press. The null check makes the first
    // footer even if advance_ starts out equal.
    if (choice.advance() != advance_ || footer_.advance == nullptr) {
        advance_ = choice.advance();
        footer_ = OnboardingFooter::make(OnboardingStep::device(), advance_, moves_.back,
                                         [this] { confirmAndContinue(); });
        layout_->setFooter(footer_.parts());
    }
}

void OnboardingDeviceStep::confirmAndContinue() {
    const std::optional<DeviceIdentity>& configured = access_.device.configuration().value().device;
    // Worked out again at the click: the footer outlives many renders, so a choice captured when
    // it was made could name a device no longer offered.
    const OnboardingDeviceChoice choice = session_.deviceChoice(configured);
    // The dereference below relies on toStore() being true only when there is a device to confirm.
    // When it is false the configuration is left as it is and the step just moves on.
    if (OnboardingDeviceChoice::toStore(choice.deviceToConfirm, configured)) {
        // Stores the keyboard and asks for the status again.
        access_.device.chooseDevice(*choice.deviceToConfirm);
    }
    moves_.forward();
}

} // namespace kestrune
