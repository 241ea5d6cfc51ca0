#pragma once

// The configuration as a file: exporting it, importing one (installed at once, or held for the
// user's review when it needs a look), and, while the file read at start-up could not be used,
// restoring the backup offered then or starting from scratch. A failure becomes the window's
// passing notice and leaves the configuration and the files as they were. Main loop only.

#include "Platform/Values/Observable.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/ConfigurationLoadOutcome.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/FailureNotice.hpp"
#include "VeskUI/Services/PendingConfigurationImport.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

class AppServices;
class Calendar;
class Clock;
struct ServiceError;
class UuidGenerator;

// What the store composing the façade keeps and does for it: the start-up problem and the backup
// offered for it, which only the store changes; installing a whole configuration, by `replace`
// (a restored backup, a fresh start) or `installImport` (an accepted import, installed even over a
// file saving was refusing to overwrite), each selecting the global profile and clearing the
// problem and the offer; and reading the offer again from what is on disk.
struct ConfigurationFileHost {
    const Observable<std::optional<ConfigurationLoadProblem>>& problem;
    const Observable<std::optional<RestorableBackup>>& restorableBackup;
    std::function<void(const Configuration&)> replace;
    std::function<void(const Configuration&)> installImport;
    std::function<void()> refreshRestorableBackup;
};

// The clock and calendar that date an exported file's suggested name.
struct ConfigurationFileTime {
    const Clock& clock;
    const Calendar& calendar;
};

class ConfigurationFilesStore {
public:
    // Everything given outlives the store. Pending imports take identifiers from `ids`.
    ConfigurationFilesStore(const Observable<Configuration>& configuration, ConfigurationFileHost host,
                            AppServices& services, UuidGenerator& ids, ConfigurationFileTime time,
                            Observable<std::optional<FailureNotice>>& failureNotice);
    ConfigurationFilesStore(const ConfigurationFilesStore&) = delete;
    ConfigurationFilesStore& operator=(const ConfigurationFilesStore&) = delete;

    const Observable<Configuration>& configuration() const { return configuration_; }
    AppServices& services() const { return services_; }
    const ConfigurationFileTime& time() const { return time_; }
    const Observable<std::optional<FailureNotice>>& failureNotice() const { return failureNotice_; }
    // Why the configuration file could not be used at start-up, and the backup offered then.
    const Observable<std::optional<ConfigurationLoadProblem>>& configurationProblem() const {
        return host_.problem;
    }
    const Observable<std::optional<RestorableBackup>>& restorableBackup() const {
        return host_.restorableBackup;
    }

    // An imported configuration waiting for review.
    Observable<std::optional<PendingConfigurationImport>> pendingImport;

    // Reads the file and reviews or installs it; true when the file was read, even if the review is
    // still open.
    bool importConfiguration(const std::filesystem::path& file);
    bool exportConfiguration(const std::filesystem::path& file);
    // An imported configuration, already read and checked: installed at once when the review
    // finds nothing to look at, else held as the pending import (replacing an earlier one). The
    // apps it names take the installed apps' names, and server dictation stays off unless it is on
    // already; an import that would turn it on is always reviewed, and the review says so.
    void reviewOrApply(const Configuration& imported, const std::string& fileName);
    // Installs the pending configuration; nothing without one.
    void confirmPendingImport();
    // Drops the pending import; the configuration, and whether saving is allowed, stay as they were.
    void cancelPendingImport();

    // Install the newest restorable backup, or the factory configuration. A failure leaves the
    // configuration, the selection and the problem as they were.
    void restoreConfigurationFromBackup();
    void startConfigurationFromScratch();

private:
    const Observable<Configuration>& configuration_;
    ConfigurationFileHost host_;
    AppServices& services_;
    UuidGenerator& ids_;
    ConfigurationFileTime time_;
    Observable<std::optional<FailureNotice>>& failureNotice_;

    // The sentence of a refusal, or the operation's own when the refusal brings none.
    static std::string sentenceOf(const ServiceError& error, std::string_view fallback);
    void showFailure(const std::string& message);
};

} // namespace kestrune
