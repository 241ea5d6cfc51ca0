#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIcon.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

namespace {

MenuBarIconLook menuBarIconLookOf(const AppStore& store) {
    const Instant now = store.clock().wallNow();
    return {MenuBarIcon::symbolName(store, now), MenuBarIcon::accessibilityLabel(store, now)};
}

} // namespace

MenuBarIconWatch::MenuBarIconWatch(AppStore& store, Show show)
    : store_(store)
    , show_(std::move(show)) {
    const auto again = [this](const auto&) { refresh(); };
    subscriptions_.push_back(store_.status.observe(again));
    subscriptions_.push_back(store_.failureNotice.observe(again));
    subscriptions_.push_back(store_.configurationProblem.observe(again));
    subscriptions_.push_back(store_.battery.observe(again));
    // The knob mode in force follows the profile of the app in front.
    subscriptions_.push_back(store_.configuration.observe(again));
    subscriptions_.push_back(store_.frontmostApp.observe(again));
    subscriptions_.push_back(store_.modeState.observe(again));
    look_ = menuBarIconLookOf(store_);
    show_(look_);
    waitForTheAlertToLapse();
}

MenuBarIconWatch::~MenuBarIconWatch() {
    lapse_.cancel();
}

void MenuBarIconWatch::refresh() {
    MenuBarIconLook look = menuBarIconLookOf(store_);
    waitForTheAlertToLapse();
    if (look == look_) {
        return;
    }
    look_ = std::move(look);
    show_(look_);
}

void MenuBarIconWatch::waitForTheAlertToLapse() {
    lapse_.cancel();
    const Instant now = store_.clock().wallNow();
    const std::optional<BatteryReading> reading = store_.battery.value().reading();
    if (!reading || !store_.batteryAlert(now)) {
        return;
    }
    // A reading exactly `staleAfter` old still counts; the first instant past it does not.
    const auto lapse = reading->readAt + BatteryRules::staleAfter - now + std::chrono::milliseconds(1);
    lapse_ = store_.mainLoop().postAfter(lapse, [this] { refresh(); });
}

} // namespace kestrune
