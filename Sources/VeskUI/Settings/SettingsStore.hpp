#pragma once

// The settings area's operations: each sets one value of the configuration (setting the stored
// value saves nothing), and whether the application starts with the desktop session, which the
// system holds rather than the configuration. A refusal of the system becomes the window's passing
// notice. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskUI/Services/ConfigurationAccess.hpp"

#include <optional>

namespace kestrune {

class AppServices;

class SettingsStore {
public:
    // Reads at once whether the application starts with the session.
    SettingsStore(ConfigurationAccess configuration, AppServices& services,
                  Observable<std::optional<FailureNotice>>& failureNotice);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_.configuration; }
    AppServices& services() const { return services_; }

    // What the system holds, as last read.
    Observable<bool> isLaunchAtLoginEnabled{false};

    void completeOnboarding();
    void setAppearance(const AppearanceSettings& appearance);
    void setLanguage(AppLanguage language);
    void setShowsModeHUD(bool shows);
    void setSmoothScrolling(bool smooth);
    void setDictationLanguage(const std::optional<DictationLanguage>& language);
    void setDictationAllowsServers(bool allows);
    void setDictationCleansText(bool cleans);
    // Afterwards shows what the system holds, whether or not it agreed.
    void setLaunchAtLogin(bool enabled);

private:
    ConfigurationAccess configuration_;
    AppServices& services_;
    Observable<std::optional<FailureNotice>>& failureNotice_;
};

} // namespace kestrune
