/*
 * Carries a change made in the settings to the place that holds it. The configuration setters hand
 * apply a function that derives a new configuration from the current one, so an edit starts from
 * whatever is current at that moment. Launch at login goes through AppServices instead, and its
 * state is read back into an observable.
 */
#include "VeskUI/Settings/SettingsStore.hpp"

#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

SettingsStore::SettingsStore(ConfigurationAccess configuration, AppServices& services,
                             Observable<std::optional<FailureNotice>>& failureNotice)
    : configuration_(std::move(configuration))
    , services_(services)
    , failureNotice_(failureNotice) {
    // The observable starts out false, so this read replaces that default before the constructor
    // returns.
    isLaunchAtLoginEnabled.set(services_.isLaunchAtLoginEnabled());
}

void SettingsStore::completeOnboarding() {
    configuration_.apply(
        [](const Configuration& current) { return settingOnboardingCompleted(current, true); });
}

void SettingsStore::setAppearance(const AppearanceSettings& appearance) {
    // The function borrows the parameter by reference, as in the configuration setters below, so
    // it is valid only while this call runs and must not be kept for later.
    configuration_.apply(
        [&](const Configuration& current) { return settingAppearance(current, appearance); });
}

void SettingsStore::setLanguage(AppLanguage language) {
    configuration_.apply([&](const Configuration& current) { return settingLanguage(current, language); });
}

void SettingsStore::setShowsModeHUD(bool shows) {
    configuration_.apply([&](const Configuration& current) { return settingShowsModeHUD(current, shows); });
}

void SettingsStore::setSmoothScrolling(bool smooth) {
    configuration_.apply(
        [&](const Configuration& current) { return settingSmoothScrolling(current, smooth); });
}

void SettingsStore::setDictationLanguage(const std::optional<DictationLanguage>& language) {
    configuration_.apply(
        [&](const Configuration& current) { return settingDictationLanguage(current, language); });
}

void SettingsStore::setDictationAllowsServers(bool allows) {
    configuration_.apply(
        [&](const Configuration& current) { return settingDictationAllowsServers(current, allows); });
}

void SettingsStore::setDictationCleansText(bool cleans) {
    configuration_.apply(
        [&](const Configuration& current) { return settingDictationCleansText(current, cleans); });
}

void SettingsStore::setLaunchAtLogin(bool enabled) {
    if (!services_.setLaunchAtLogin(enabled)) {
        failureNotice_.set(FailureNotice::passing("Não consegui alterar o início com o login."));
    }
    // Read back instead of storing enabled: if turning it on is refused and the system still
    // reports false, the observable ends as false.
    isLaunchAtLoginEnabled.set(services_.isLaunchAtLoginEnabled());
}

} // namespace kestrune
