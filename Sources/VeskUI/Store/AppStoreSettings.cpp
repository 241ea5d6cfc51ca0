#include "VeskRules/Configuration/ConfigurationRoutines.hpp"
#include "VeskRules/Editing/ConfigurationEditing.hpp"
#include "VeskRules/KeyLights/KeyLightEditing.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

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

void AppStore::togglePaused() {
    status.modify([](AppStatus& current) { current.isPaused = !current.isPaused; });
    services_.setPaused(status.value().isPaused);
}

std::optional<std::chrono::nanoseconds> AppStore::refreshBattery() {
    return services_.refreshBattery();
}

} // namespace kestrune
