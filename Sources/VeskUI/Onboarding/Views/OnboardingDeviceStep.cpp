#include "VeskUI/Design/Palette.hpp"
#include "VeskUI/Design/RefreshLoop.hpp"
#include "VeskUI/Design/Views/AppTheme.hpp"
#include "VeskUI/Design/Views/ContentFades.hpp"
#include "VeskUI/Design/Views/Indicators.hpp"
#include "VeskUI/Design/Views/InfoButton.hpp"
#include "VeskUI/Design/Views/Kit.hpp"
#include "VeskUI/Device/DeviceListing.hpp"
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

std::optional<std::string> onboardingDeviceID(const std::optional<DeviceSummary>& device) {
    return device ? std::optional(device->id()) : std::nullopt;
}

} // namespace

OnboardingDeviceStep::OnboardingDeviceStep(OnboardingAccess access, OnboardingMoves moves, QWidget* parent)
    : QWidget(parent)
    , access_(access)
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

    render();
    subscriptions_.push_back(access_.status.observe([this](const AppStatus&) { render(); }));
    subscriptions_.push_back(
        access_.device.configuration().observe([this](const Configuration&) { render(); }));
    subscriptions_.push_back(
        access_.device.lastActiveDevice().observe([this](const std::optional<ActiveDevice>&) { render(); }));
    // Detection listens to every keyboard: only while this step is really in front of the user.
    detection_ = new DeviceDetectionListener(this, access_.device);
    keepFreshWhileShown(this,
                        std::make_unique<RefreshLoop>(access_.mainLoop, pollInterval, [this] { poll(); }));
    // Input Monitoring decides whether a key press can be detected.
    keepFreshWhileShown(this, std::make_unique<RefreshLoop>(
                                  access_.mainLoop, onboardingStatusInterval,
                                  [&device = access.device] { device.services().refreshStatus(); }));
}

OnboardingDeviceStep::~OnboardingDeviceStep() {
    // Going away is leaving the screen: detection stops and the detected keyboard is forgotten,
    // which this step, half gone, no longer draws.
    subscriptions_.clear();
    hide();
}

void OnboardingDeviceStep::poll() {
    std::vector<DeviceSummary> devices = DeviceListing::sorted(access_.device.services().connectedDevices());
    if (devices != devices_) {
        devices_ = std::move(devices);
        render();
    }
}

void OnboardingDeviceStep::render() {
    const std::optional<ActiveDevice>& active = access_.device.lastActiveDevice().value();
    const OnboardingDeviceChoice choice =
        OnboardingDeviceChoice::of(devices_, access_.device.configuration().value().device, active);
    const std::optional<DeviceSummary> detected = DeviceListing::detectedDevice(active, devices_);

    const HintContent hintContent{access_.status.value().inputMonitoring == PermissionStatus::granted,
                                  detected ? std::optional(detected->name) : std::nullopt};
    if (hint_ == nullptr || hintContent != hintContent_) {
        hintContent_ = hintContent;
        QWidget* hint = deviceDetectionHint(hintContent.canDetect, hintContent.detectedName);
        // A newly detected keyboard changes the hint with the smooth spring.
        crossFade(hint_, hint, Theme::Motion::smooth);
        delete hint_;
        hint_ = hint;
        static_cast<QVBoxLayout*>(layout_->content()->layout())->insertWidget(0, hint_);
    }
    list_->setDevices(devices_, onboardingDeviceID(choice.deviceToConfirm), onboardingDeviceID(detected));

    if (choice.advance() != advance_ || footer_.advance == nullptr) {
        advance_ = choice.advance();
        footer_ = OnboardingFooter::make(OnboardingStep::device(), advance_, moves_.back,
                                         [this] { confirmAndContinue(); });
        layout_->setFooter(footer_.parts());
    }
}

void OnboardingDeviceStep::confirmAndContinue() {
    const std::optional<DeviceIdentity>& configured = access_.device.configuration().value().device;
    const OnboardingDeviceChoice choice =
        OnboardingDeviceChoice::of(devices_, configured, access_.device.lastActiveDevice().value());
    if (OnboardingDeviceChoice::toStore(choice.deviceToConfirm, configured)) {
        // Stores the keyboard and asks for the status again.
        access_.device.chooseDevice(*choice.deviceToConfirm);
    }
    moves_.forward();
}

} // namespace kestrune
