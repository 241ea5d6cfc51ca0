/*
 * Carries the result of loading the configuration into the store: the problem, a backup to offer
 * and a warning about ignored items. It also refreshes app names, but only when the load left no
 * problem.
 */
#include "VeskRules/AppNamePolicy.hpp"
#include "VeskUI/Services/AppServices.hpp"
#include "VeskUI/Services/InstalledAppNaming.hpp"
#include "VeskUI/Store/AppStore.hpp"

namespace kestrune {

void AppStore::reportLoad(const ConfigurationLoadOutcome& outcome) {
    configurationProblem.set(outcome.problem());
    // Must follow the line above, because the refresh reads configurationProblem to decide whether
    // to look for a backup.
    refreshRestorableBackup();
    if (const auto* loaded = outcome.as<ConfigurationLoadOutcome::Loaded>();
        loaded != nullptr && !loaded->report.ignoredItems.empty()) {
        setFailureMessage(
            "Alguns itens da configuração não foram reconhecidos e foram ignorados. Guardei uma "
            "cópia do arquivo anterior.");
    }
}

void AppStore::refreshRestorableBackup() {
    // Without a problem the offer is cleared, so an old backup does not linger after a good load.
    restorableBackup.set(configurationProblem.value() ? services_.newestRestorableBackup() : std::nullopt);
}

void AppStore::refreshAppNames() {
    // The stand-in for a file that could not be used is never saved.
    if (configurationProblem.value()) {
        return;
    }
    const AppNamePolicy policy = installedAppNaming(services_, true);
    apply([&](const Configuration& current) { return naming(current, policy); });
}

} // namespace kestrune
