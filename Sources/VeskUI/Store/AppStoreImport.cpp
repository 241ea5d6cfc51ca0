/*
 * Takes an imported configuration either straight into place or into a pending import that waits
 * for the user's answer. Confirming installs the prepared copy, with its names and dictation
 * setting already adjusted; cancelling just drops it.
 */
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/AppNamePolicy.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::reviewOrApply(const Configuration& imported, const std::string& fileName) {
    const ConfigurationReview review = ConfigurationReview::of(
        imported, [this](std::string_view bundleID) { return services_.installedAppName(bundleID); });

    // Names come from this machine, never from the file.
    const AppNamePolicy policy = appNamePolicy(false);
    Configuration installable = naming(imported, policy);

    // An import cannot turn server dictation on: if the file allows it and the current
    // configuration does not, the copy has it off, even after confirmation. If both allow it, it
    // stays on.
    const bool keepsServerDictationOff =
        installable.dictationAllowsServers && !configuration.value().dictationAllowsServers;
    if (keepsServerDictationOff) {
        installable.dictationAllowsServers = false;
    }

    // The dictation difference alone is enough to ask, so that the setting is not dropped
    // silently.
    if (review.needsReview() || keepsServerDictationOff) {
        pendingImport.set(PendingConfigurationImport{ids_.next(), std::move(installable), review, fileName,
                                                     keepsServerDictationOff});
        return;
    }
    installImport(installable);
}

void AppStore::confirmPendingImport() {
    if (!pendingImport.value()) {
        return;
    }
    // Copied because clearing the pending import destroys the original. It is cleared first, so
    // observers of the installed configuration no longer find it waiting.
    const Configuration installable = pendingImport.value()->configuration;
    pendingImport.set(std::nullopt);
    installImport(installable);
}

void AppStore::cancelPendingImport() {
    pendingImport.set(std::nullopt);
}

void AppStore::installImport(const Configuration& installable) {
    if (runtime_.configuration().installImport(installable)) {
        configurationDidChange();
    }
    selectGlobalAfterReplacing(installable);
}

} // namespace kestrune
