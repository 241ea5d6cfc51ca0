/*
 * Turns changes in the live state into calls of `show_`, made only when the symbol or the label
 * differs from the last look. Changes and the timer both end in `refresh`, which reads the look
 * anew and sets the timer again.
 */
#include "VeskUI/MenuBar/Views/MenuBarIconWatch.hpp"

#include "Platform/Time/Clock.hpp"
#include "VeskRules/Battery/BatteryRules.hpp"
#include "VeskUI/MenuBar/Views/MenuBarIcon.hpp"

namespace kestrune {

MenuBarIconWatch::MenuBarIconWatch(MenuBarLiveState live, Executor& mainLoop, const Clock& clock, Show show)
    : live_(live)
    , mainLoop_(mainLoop)
    , clock_(clock)
    , show_(std::move(show)) {
    const auto again = [this](const auto&) { refresh(); };
    subscriptions_.push_back(live_.status().observe(again));
    subscriptions_.push_back(live_.failureNotice().observe(again));
    subscriptions_.push_back(live_.configurationProblem().observe(again));
    subscriptions_.push_back(live_.battery().observe(again));
    // The knob mode in force follows the profile of the app in front.
    subscriptions_.push_back(live_.configuration().observe(again));
    subscriptions_.push_back(live_.frontmostApp().observe(again));
    subscriptions_.push_back(live_.modeState().observe(again));
    look_ = lookNow();
    show_(look_);
    waitForTheAlertToLapse();
}

// The pending task captures this object, so it must not run after the destructor.
MenuBarIconWatch::~MenuBarIconWatch() {
    lapse_.cancel();
}

MenuBarIconLook MenuBarIconWatch::lookNow() const {
    const Instant now = clock_.wallNow();
    return {MenuBarIcon::symbolName(live_, now), MenuBarIcon::accessibilityLabel(live_, now)};
}

void MenuBarIconWatch::refresh() {
    MenuBarIconLook look = lookNow();
    // Set again even when the look stays the same: a newer reading with the same percentage still
    // moves the moment of the lapse.
    waitForTheAlertToLapse();
    if (look == look_) {
        return;
    }
    look_ = std::move(look);
    show_(look_);
}

// Keeps at most one timer, and none without an alert. A reading taken ten minutes ago lapses after
// `staleAfter` less ten minutes, plus one millisecond.
void MenuBarIconWatch::waitForTheAlertToLapse() {
    lapse_.cancel();
    const Instant now = clock_.wallNow();
    const std::optional<BatteryReading> reading = live_.battery().value().reading();
    if (!reading || !live_.batteryAlert(now)) {
        return;
    }
    // A reading exactly `staleAfter` old still counts; the first instant past it does not.
    const auto lapse = reading->readAt + BatteryRules::staleAfter - now + std::chrono::milliseconds(1);
    lapse_ = mainLoop_.postAfter(lapse, [this] { refresh(); });
}

} // namespace kestrune
