#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::completeOnboarding() {
    apply([](const Configuration& current) { return settingOnboardingCompleted(current, true); });
}

void AppStore::setAppearance(const AppearanceSettings& appearance) {
    apply([&](const Configuration& current) { return settingAppearance(current, appearance); });
}

void AppStore::setLanguage(AppLanguage language) {
    apply([&](const Configuration& current) { return settingLanguage(current, language); });
}

void AppStore::setShowsModeHUD(bool shows) {
    apply([&](const Configuration& current) { return settingShowsModeHUD(current, shows); });
}

void AppStore::setSmoothScrolling(bool smooth) {
    apply([&](const Configuration& current) { return settingSmoothScrolling(current, smooth); });
}

void AppStore::setDictationLanguage(const std::optional<DictationLanguage>& language) {
    apply([&](const Configuration& current) { return settingDictationLanguage(current, language); });
}

void AppStore::setDictationAllowsServers(bool allows) {
    apply([&](const Configuration& current) { return settingDictationAllowsServers(current, allows); });
}

void AppStore::setDictationCleansText(bool cleans) {
    apply([&](const Configuration& current) { return settingDictationCleansText(current, cleans); });
}

void AppStore::setKeyColorsFollowApp(bool follows) {
    apply([&](const Configuration& current) { return settingKeyColorsFollowApp(current, follows); });
}

void AppStore::setOtherKeysLight(OtherKeysLight otherKeys) {
    apply([&](const Configuration& current) { return settingOtherKeysLight(current, otherKeys); });
}

void AppStore::setKeyLightScheduling(bool enabled) {
    if (!enabled) {
        clearManualOverride();
    }
    apply([&](const Configuration& current) { return settingKeyLightScheduling(current, enabled); });
}

void AppStore::moveKeyLightRuleTo(LightRuleKind kind, int index) {
    apply([&](const Configuration& current) { return movingKeyLightRuleTo(current, kind, index); });
}

void AppStore::moveKeyLightRuleBy(LightRuleKind kind, int offset) {
    apply([&](const Configuration& current) { return movingKeyLightRuleBy(current, kind, offset); });
}

void AppStore::resetKeyLightPrecedence() {
    apply([](const Configuration& current) {
        return settingKeyLightPrecedence(current, defaultLightRuleOrder());
    });
}

void AppStore::setDeviceNickname(const std::optional<std::string>& nickname) {
    apply([&](const Configuration& current) { return settingDeviceNickname(current, nickname); });
}

void AppStore::learnUsage(HIDUsage usage, PhysicalInput input) {
    apply([&](const Configuration& current) { return settingUsage(current, usage, input); });
}

void AppStore::chooseDevice(const DeviceSummary& device) {
    apply([&](const Configuration& current) { return settingDevice(current, device.identity()); });
    services_.refreshStatus();
}

bool AppStore::importConfiguration(const std::filesystem::path& file) {
    AppServices::Result<Configuration> imported = services_.importConfiguration(file);
    if (!imported) {
        setFailureMessage(
            sentenceOf(imported.error(), "Não consegui importar esse arquivo de configuração."));
        return false;
    }
    reviewOrApply(*imported, file.filename().string());
    return true;
}

bool AppStore::exportConfiguration(const std::filesystem::path& file) {
    if (!services_.exportConfiguration(configuration.value(), file)) {
        setFailureMessage("Não consegui exportar a configuração.");
        return false;
    }
    return true;
}

void AppStore::togglePaused() {
    status.modify([](AppStatus& current) { current.isPaused = !current.isPaused; });
    services_.setPaused(status.value().isPaused);
}

void AppStore::setLaunchAtLogin(bool enabled) {
    if (!services_.setLaunchAtLogin(enabled)) {
        setFailureMessage("Não consegui alterar o início com o login.");
    }
    isLaunchAtLoginEnabled.set(services_.isLaunchAtLoginEnabled());
}

std::optional<std::chrono::nanoseconds> AppStore::refreshBattery() {
    return services_.refreshBattery();
}

} // namespace kestrune
