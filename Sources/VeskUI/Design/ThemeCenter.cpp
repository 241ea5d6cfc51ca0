/*
 * Holds the theme's inputs and the one theme resolved from them. A change of appearance or profile
 * accent is stored, announced and then resolved; a change of the desktop is only stored and
 * resolved. Resolving publishes the theme and announces it if it differs, so one change can call
 * the observers twice, the first time with the old theme still in place.
 */
#include "VeskUI/Design/ThemeCenter.hpp"

#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/LanguageApplying.hpp"
#include "VeskUI/Design/ThemeResolver.hpp"
#include "VeskUI/Design/ThemeState.hpp"

namespace kestrune {

ThemeCenter::ThemeCenter(DesktopLook& desktop, bool publishes, LanguageApplying& languageApplier)
    : systemScheme_(desktop.current().scheme)
    , systemAccent_(desktop.current().accent)
    , publishes_(publishes)
    , languageApplier_(languageApplier) {
    // Resolved directly, since there are no observers or profile accent yet, and before watching,
    // so that a later reading finds a complete theme.
    theme_ = ThemeResolver::resolve(appearance_, systemScheme_, systemAccent_);
    publish();
    // The callback holds a bare `this`: the centre must live as long as the desktop can call it.
    desktop.watch([this](DesktopLook::Reading reading) { systemDidChange(reading.scheme, reading.accent); });
}

void ThemeCenter::observe(std::function<void()> observer) {
    observers_.push_back(std::move(observer));
}

void ThemeCenter::apply(const Configuration& configuration) {
    if (configuration.appearance != appearance_) {
        appearance_ = configuration.appearance;
        notify();
        resolve();
    }
    // The language is in force before anyone hears of it, so that views rebuilt then read it.
    languageApplier_.apply(configuration.language);
    if (configuration.language != language_) {
        language_ = configuration.language;
        notify();
    }
}

void ThemeCenter::setProfileAccent(std::optional<RGBColor> accent) {
    if (accent == profileAccent_) {
        return;
    }
    profileAccent_ = accent;
    notify();
    resolve();
}

// Without a test for equality, observers are called even for the same appearance. The desktop's
// accent stays as last read.
void ThemeCenter::preview(const AppearanceSettings& appearance, bool desktopIsDark) {
    appearance_ = appearance;
    systemScheme_ = desktopIsDark ? ThemeScheme::dark : ThemeScheme::light;
    notify();
    resolve();
}

void ThemeCenter::systemDidChange(ThemeScheme scheme, RGBColor accent) {
    if (scheme == systemScheme_ && accent == systemAccent_) {
        return;
    }
    systemScheme_ = scheme;
    systemAccent_ = accent;
    resolve();
}

void ThemeCenter::resolve() {
    // The profile's accent goes into a copy, so the configured one returns once the profile has
    // none.
    AppearanceSettings effective = appearance_;
    if (profileAccent_) {
        effective.accent = profileAccent_;
    }
    ResolvedTheme resolved = ThemeResolver::resolve(effective, systemScheme_, systemAccent_);
    // Compared before the move below empties `resolved`.
    const bool changed = resolved != theme_;
    if (changed) {
        theme_ = std::move(resolved);
    }
    // Published before anyone hears of it, so that views repainting then read the new colours.
    publish();
    if (changed) {
        notify();
    }
}

void ThemeCenter::publish() const {
    if (publishes_) {
        ThemeState::shared().publish(theme_);
    }
}

void ThemeCenter::notify() const {
    // Observers run in the order they registered. None may call observe() from here, as growing
    // the vector would invalidate this loop.
    for (const auto& observer : observers_) {
        observer();
    }
}

} // namespace kestrune
