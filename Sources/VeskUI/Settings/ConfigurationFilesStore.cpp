/*
 * Moves whole configurations between files and the running app: the services do the reading and
 * writing, and the host's callbacks put the result in force. An import passes through
 * reviewOrApply, which either installs it or parks it in pendingImport until it is confirmed or
 * cancelled. Restoring and starting over skip the review and go straight to the host's replace.
 * When a service refuses, the configuration is left alone and a sentence goes to the shared
 * failure notice.
 */
#include "VeskUI/Settings/ConfigurationFilesStore.hpp"

#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/AppNamePolicy.hpp"
#include "VeskRuntime/InstalledAppNaming.hpp"
#include "VeskUI/Services/AppServices.hpp"

namespace kestrune {

ConfigurationFilesStore::ConfigurationFilesStore(const Observable<Configuration>& configuration,
                                                 ConfigurationFileHost host, AppServices& services,
                                                 UuidGenerator& ids, ConfigurationFileTime time,
                                                 Observable<std::optional<FailureNotice>>& failureNotice)
    : configuration_(configuration)
    , host_(std::move(host))
    , services_(services)
    , ids_(ids)
    , time_(time)
    , failureNotice_(failureNotice) {}

std::string ConfigurationFilesStore::sentenceOf(const ServiceError& error, std::string_view fallback) {
    return error.message.empty() ? std::string(fallback) : error.message;
}

void ConfigurationFilesStore::showFailure(const std::string& message) {
    failureNotice_.set(FailureNotice::passing(message));
}

bool ConfigurationFilesStore::importConfiguration(const std::filesystem::path& file) {
    AppServices::Result<Configuration> imported = services_.importConfiguration(file);
    if (!imported) {
        showFailure(sentenceOf(imported.error(), "Não consegui importar esse arquivo de configuração."));
        return false;
    }
    // The review gets the file's name without its folders: "/home/a/keys.json" is passed on as
    // "keys.json".
    reviewOrApply(*imported, file.filename().string());
    return true;
}

bool ConfigurationFilesStore::exportConfiguration(const std::filesystem::path& file) {
    if (!services_.exportConfiguration(configuration_.value(), file)) {
        showFailure("Não consegui exportar a configuração.");
        return false;
    }
    return true;
}

void ConfigurationFilesStore::reviewOrApply(const Configuration& imported, const std::string& fileName) {
    // The review reads the configuration as imported, before the next step renames its apps, so it
    // can still compare the names the file declares with the installed ones.
    const ConfigurationReview review = ConfigurationReview::of(
        imported, [this](std::string_view bundleID) { return services_.installedAppName(bundleID); });

    // Names come from this machine, never from the file.
    Configuration installable = naming(imported, installedAppNaming(services_, false));

    // True when the file asks for servers and the current configuration has them off. If both have
    // them on, the imported flag is kept; if the file has them off, there is nothing to hold back.
    const bool keepsServerDictationOff =
        installable.dictationAllowsServers && !configuration_.value().dictationAllowsServers;
    if (keepsServerDictationOff) {
        installable.dictationAllowsServers = false;
    }

    // The flag is already cleared by now, so the second condition is what opens a review for an
    // import whose other contents need no look.
    if (review.needsReview() || keepsServerDictationOff) {
        pendingImport.set(PendingConfigurationImport{ids_.next(), std::move(installable), review, fileName,
                                                     keepsServerDictationOff});
        return;
    }
    host_.installImport(installable);
}

void ConfigurationFilesStore::confirmPendingImport() {
    if (!pendingImport.value()) {
        return;
    }
    // Copied out first, because clearing pendingImport destroys the value it holds. The import is
    // no longer pending by the time the host installs it.
    const Configuration installable = pendingImport.value()->configuration;
    pendingImport.set(std::nullopt);
    host_.installImport(installable);
}

void ConfigurationFilesStore::cancelPendingImport() {
    pendingImport.set(std::nullopt);
}

void ConfigurationFilesStore::restoreConfigurationFromBackup() {
    AppServices::Result<Configuration> restored = services_.restoreConfigurationFromBackup();
    if (!restored) {
        showFailure(sentenceOf(restored.error(), "Não consegui restaurar a cópia da configuração."));
        // The offer follows what is left on disk.
        host_.refreshRestorableBackup();
        return;
    }
    host_.replace(*restored);
}

void ConfigurationFilesStore::startConfigurationFromScratch() {
    AppServices::Result<Configuration> fresh = services_.startConfigurationFromScratch();
    if (!fresh) {
        showFailure(sentenceOf(fresh.error(), "Não consegui começar do zero."));
        return;
    }
    host_.replace(*fresh);
}

} // namespace kestrune
