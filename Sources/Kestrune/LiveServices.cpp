/*
 * Carries out what the interface asks of the running application: saving, importing and restoring
 * the configuration, finding apps and icons, and passing commands on to the coordinator, the
 * lights and the login item. The coordinator is not among the constructor's arguments, so the
 * public methods that need it check for null and otherwise do nothing or give a default answer. A
 * saved configuration goes to the store first and then the coordinator is reconfigured, while a
 * failed write leaves a retry waiting on the main loop. Slow answers also come back through the
 * main loop, and they are dropped when `lifetime_` shows that the services are gone. App lists,
 * desktop entries, icon folders and found icons are kept between calls.
 */
#include "Kestrune/LiveServices.hpp"

#include "Kestrune/AppCoordinator.hpp"
#include "Platform/Executors/Executor.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Files/UserFolders.hpp"
#include "Platform/Gio/DesktopSettings.hpp"
#include "Platform/Gio/GioDesktop.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Session/DesktopSession.hpp"
#include "Platform/Session/Environment.hpp"
#include "VeskContext/DesktopEntry.hpp"
#include "VeskContext/IconFiles.hpp"
#include "VeskContext/InstalledApps.hpp"
#include "VeskContext/LoginItem.hpp"
#include "VeskContext/ModifierMappingReader.hpp"
#include "VeskContext/ShortcutsCatalog.hpp"
#include "VeskDevice/HIDDeviceCatalog.hpp"
#include "VeskDevice/HIDMonitor.hpp"
#include "VeskDevice/InputMonitoringPermission.hpp"
#include "VeskEngine/RoutineRunner.hpp"
#include "VeskEngine/SystemActionExecutor.hpp"
#include "VeskEngine/SystemOpening.hpp"
#include "VeskLightsBridge/KeyLightsService.hpp"
#include "VeskLightsBridge/LightsBridge.hpp"
#include "VeskLightsBridge/LightsService.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Configuration/ConfigurationImport.hpp"
#include "VeskRules/L10n.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskRuntime/AppRuntime.hpp"
#include "VeskUI/Store/AppStore.hpp"

#include <spdlog/logger.h>

namespace kestrune {

namespace {

// Promises no retry, because installImportedConfiguration, which shows it, schedules none.
constexpr std::string_view saveFailedSentence = "Não consegui salvar a configuração.";
// The reason fills in which file and why, and what the person can do about it.
constexpr std::string_view saveRetriedSentence =
    "Não consegui salvar a configuração. %@ Tento de novo daqui a alguns segundos e a cada mudança.";

ServiceError serviceError(const ConfigurationStoreError& error) {
    return ServiceError{error.userMessage()};
}

ServiceError serviceError(const ConfigurationStoreFailure& failure) {
    return ServiceError{failure.description()};
}

// Gives no theme when the user's folders cannot be worked out from the environment; iconFolders
// passes that on to the folder search as it is.
std::optional<std::string> userIconTheme() {
    const std::optional<UserFolders> folders = UserFolders::of(ProcessEnvironment());
    return folders ? IconFiles::userTheme(folders->configHome, currentDesktops(), DesktopSettings())
                   : std::nullopt;
}

} // namespace

// `lights` and `loginItem` are held as plain pointers and may be null. Without lights, the
// lighting calls fall back to the base class; without a login item, launching at login reads as
// off and cannot be changed. When given, both must outlive the services.
LiveServices::LiveServices(Executor& mainLoop, ConfigurationStore configurationStore,
                           std::vector<std::filesystem::path> applicationFolders, LightsBridge* lights,
                           std::shared_ptr<FlagStore> preferences, LoginItemService* loginItem)
    : AppServices(mainLoop)
    , configurationStore_(std::move(configurationStore))
    , applicationFolders_(std::move(applicationFolders))
    , lights_(lights)
    , preferences_(std::move(preferences))
    , loginItem_(loginItem) {}

// Wraps `done` so that a lighting service can call it wherever its work ends, while `done` itself
// runs on the main loop. The wrapper holds the executor and a weak reference, not `this`, so it
// may be called after the services are gone as long as the executor still lives. It gives its
// captures away when called, so it works only once.
template <class T> std::move_only_function<void(T)> LiveServices::answerOnMainLoop(Completion<T> done) {
    return [&mainLoop = mainLoop(), alive = std::weak_ptr(lifetime_),
            done = std::move(done)](T value) mutable {
        // The lifetime is checked inside the posted task, not before posting, because the services
        // may go while the task waits in the queue.
        mainLoop.post([alive = std::move(alive), done = std::move(done), value = std::move(value)]() mutable {
            if (alive.lock()) {
                done(std::move(value));
            }
        });
    };
}

void LiveServices::reconfigure() {
    if (coordinator_ != nullptr) {
        coordinator_->reconfigure();
    }
}

// Reconfigures whether or not the write succeeded; a failed write is reported and retried by write
// itself.
void LiveServices::save(const Configuration& configuration) {
    if (coordinator_ == nullptr) {
        return;
    }
    write(configuration);
    reconfigure();
}

// Needs a coordinator: save and the retry both check for one before calling. For example, with a
// full disk the first call shows the sentence and sets the retry; once there is room, the retry
// writes the same configuration, takes the sentence down and sets nothing more. The retry does not
// reconfigure, as save has already done so.
void LiveServices::write(const Configuration& configuration) {
    // This one replaces any earlier that still waits for its retry.
    saveRetry_.cancel();
    AppRuntime& runtime = coordinator_->runtime();
    // A save the gate holds back writes nothing and says nothing.
    const auto saved = configurationStore_.save(configuration);
    if (saved) {
        // Takes down only the message this method put up: if another failure has replaced it
        // since, that one stays.
        if (saveFailure_ && runtime.failureMessage() == *saveFailure_) {
            runtime.dismissFailure();
        }
        saveFailure_.reset();
        return;
    }
    // A full or read-only disk, or a file put in the configuration's place, may well be mended
    // meanwhile: nothing is lost if it is.
    const std::string retried = L10n::tr(saveRetriedSentence, saved.error().description());
    // Retries that fail for the same reason give the same text, so the message is reported once
    // and not again at each attempt. A different reason gives a different text and is reported.
    if (runtime.failureMessage() != retried) {
        runtime.reportLastingFailure(retried);
    }
    saveFailure_ = retried;
    // The retry keeps its own copy of the configuration, and a failed retry sets the next one, so
    // attempts go on until one succeeds or a newer write cancels them. That cancelling keeps an
    // older configuration from being written over a newer one.
    saveRetry_ =
        mainLoop().postAfter(saveRetryDelay, [this, alive = std::weak_ptr(lifetime_), configuration] {
            // The lifetime must be tested first: `coordinator_` is read through `this`, which is
            // no longer valid once the services are gone.
            if (alive.lock() && coordinator_ != nullptr) {
                write(configuration);
            }
        });
}

// Never scans: the list is empty until loadInstalledApps has brought one back.
std::vector<AppReference> LiveServices::installedApps() const {
    return cachedApps_.value_or(std::vector<AppReference>{});
}

void LiveServices::loadInstalledApps(Completion<std::vector<AppReference>> done) {
    if (cachedApps_) {
        completeOnMainLoop(std::move(done), *cachedApps_);
        return;
    }
    // The scan gets its own copy of the folders, so the work off the main thread touches no member
    // of the services. `cachedApps_` is filled back on the main loop.
    OffMainThread::run(
        mainLoop(), [folders = applicationFolders_] { return InstalledApps::all(folders); },
        [this, alive = std::weak_ptr(lifetime_),
         done = std::move(done)](std::vector<AppReference> apps) mutable {
            // The list may come back after the services are gone (the application quitting).
            if (alive.lock()) {
                cachedApps_ = apps;
                completeOnMainLoop(std::move(done), std::move(apps));
            }
        });
}

// A stale index is replaced by a new scan, so a reference from an earlier call must not be kept
// across another one.
const DesktopEntryIndex& LiveServices::entries() const {
    if (!entries_ || entries_->isStale()) {
        entries_ = DesktopEntryIndex::scan(applicationFolders_);
    }
    return *entries_;
}

// Worked out at the first use and then kept, the user's icon theme included.
const std::vector<std::filesystem::path>& LiveServices::iconFolders() const {
    if (!iconFolders_) {
        iconFolders_ =
            IconFiles::searchFolders(IconFiles::defaultFolders(applicationFolders_), userIconTheme());
    }
    return *iconFolders_;
}

// `key` is the place in the cache and `icon` is what is searched for; they differ because one app
// or file may be asked for by bundle ID or by path. Only icons that were found are stored.
std::optional<IconImage> LiveServices::iconFile(const std::string& key, std::string_view icon) const {
    std::optional<std::filesystem::path> file = IconFiles::find(icon, iconFolders());
    if (!file) {
        // Looked up again next time: the app may be installed by then.
        return std::nullopt;
    }
    return iconCache_.insert_or_assign(key, IconImage{std::move(*file)}).first->second;
}

// The prefix keeps bundle IDs and paths apart in the one cache: "org.example.App" is stored under
// "bundle:org.example.App". A cached icon is returned without calling entries(), so it costs no
// check for a stale index.
std::optional<IconImage> LiveServices::iconForBundleID(std::string_view bundleID) const {
    const std::string key = "bundle:" + std::string(bundleID);
    if (const auto cached = iconCache_.find(key); cached != iconCache_.end()) {
        return cached->second;
    }
    const std::optional<std::string> icon = AppIdentity::throughLinuxIDs(
        bundleID, [&](std::string_view id) { return InstalledApps::icon(entries(), id); });
    return icon ? iconFile(key, *icon) : std::nullopt;
}

// Not cached, unlike the icons: each lookup goes through entries() and so sees apps found by a
// newer scan.
std::optional<std::string> LiveServices::installedAppName(std::string_view bundleID) const {
    return AppIdentity::throughLinuxIDs(
        bundleID, [&](std::string_view id) { return InstalledApps::name(entries(), id, messagesLocale()); });
}

// An app picked by its desktop entry shows that entry's icon; any other file or folder the icon of
// its type, as the file manager shows it.
std::optional<IconImage> LiveServices::iconForPath(const std::filesystem::path& path) const {
    const std::string key = "path:" + path.string();
    if (const auto cached = iconCache_.find(key); cached != iconCache_.end()) {
        return cached->second;
    }
    // For "/apps/org.example.App.desktop" the extension is ".desktop" and the stem
    // "org.example.App" is given to the parser as the entry's ID. An entry that cannot be read or
    // parsed falls through to the icon of its file type.
    if (path.extension() == ".desktop") {
        const LocalFileSystem files;
        if (const auto text = files.readFile(path, DesktopEntry::maxFileSize)) {
            if (const auto entry = DesktopEntry::parse(*text, path.stem().string(), path)) {
                // An entry that parses settles the answer: when its icon has no file the result is
                // empty, and the file type's icon is not tried.
                return iconFile(key, entry->icon);
            }
        }
    }
    // The names are tried in the order given, and the first one with a file wins. It is cached
    // under the path, not under the name.
    for (const std::string& name : gio::fileTypeIconNames(path.string())) {
        if (auto found = iconFile(key, name)) {
            return found;
        }
    }
    return std::nullopt;
}

// The folder is derived from the configuration's directory, just as in openShortcutsFolder, so the
// list shows what that folder holds.
void LiveServices::availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) {
    const auto folder = ShortcutsCatalog::folder(configurationStore_.directory());
    completeOnMainLoop(std::move(done), ShortcutsCatalog::list(folder));
}

std::vector<DeviceSummary> LiveServices::connectedDevices() const {
    std::vector<DeviceSummary> summaries;
    if (coordinator_ == nullptr) {
        return summaries;
    }
    for (const HIDDeviceInfo& device : HIDDeviceCatalog::connectedDevices(coordinator_->hid())) {
        summaries.push_back(DeviceSummary{.vendorID = device.vendorID,
                                          .productID = device.productID,
                                          .name = device.productName,
                                          .manufacturer = device.manufacturer,
                                          .transport = device.transport,
                                          .isLikelyKeyboard = device.isLikelyKeyboard(),
                                          .hasConsumerControl = device.hasConsumerControl()});
    }
    return summaries;
}

std::optional<DesktopKind> LiveServices::desktop() const {
    // The session's desktop does not change while the application runs.
    static const DesktopKind kind = DesktopSession::current().kind;
    return kind;
}

ModifierSwapStatus LiveServices::modifierSwapStatus(const DeviceIdentity& device) const {
    return ModifierMappingReader::swapStatus(device);
}

// Only input monitoring has something to request here; for any other permission the call just
// reconfigures.
void LiveServices::requestPermission(AppPermission permission) {
    if (coordinator_ == nullptr) {
        return;
    }
    if (permission == AppPermission::inputMonitoring) {
        InputMonitoringPermission::request(coordinator_->hid());
    }
    reconfigure();
}

// The desktop has no settings pane for either permission: what grants them is the device rule the
// onboarding describes.
void LiveServices::openSystemSettings(AppPermission) {}

void LiveServices::refreshStatus() {
    reconfigure();
}

bool LiveServices::isLaunchAtLoginEnabled() const {
    return loginItem_ != nullptr && LoginItem::isEnabled(*loginItem_);
}

// Without a login item the error carries no text; when the change itself fails, it carries the
// reason LoginItem gave.
LiveServices::Result<void> LiveServices::setLaunchAtLogin(bool enabled) {
    if (loginItem_ == nullptr) {
        return std::unexpected(ServiceError{});
    }
    if (auto changed = LoginItem::setEnabled(*loginItem_, enabled); !changed) {
        return std::unexpected(ServiceError{std::move(changed.error())});
    }
    return {};
}

void LiveServices::setPaused(bool paused) {
    if (coordinator_ != nullptr) {
        coordinator_->setPaused(paused);
    }
}

void LiveServices::setDeviceDetectionActive(bool active) {
    if (coordinator_ != nullptr) {
        coordinator_->setDeviceDetectionActive(active);
    }
}

std::optional<std::chrono::nanoseconds> LiveServices::refreshBattery() {
    return coordinator_ != nullptr ? coordinator_->refreshBattery() : std::nullopt;
}

// Depends on the device alone, so it answers without a coordinator or lights; refreshBattery does
// the actual reading.
bool LiveServices::canReadBattery(const std::optional<DeviceIdentity>& device) const {
    return LightsBridge::supportsBattery(device);
}

LiveServices::Result<void> LiveServices::exportConfiguration(const Configuration& configuration,
                                                             const std::filesystem::path& file) {
    if (auto written = configurationStore_.exportConfiguration(configuration, file); !written) {
        return std::unexpected(serviceError(written.error()));
    }
    return {};
}

// Hands the configuration to the caller without reconfiguring the coordinator;
// installImportedConfiguration is the separate step that does.
LiveServices::Result<Configuration> LiveServices::importConfiguration(const std::filesystem::path& file) {
    auto imported =
        ConfigurationImport::importConfiguration(configurationStore_, file, std::chrono::system_clock::now());
    if (!imported) {
        return std::unexpected(serviceError(imported.error()));
    }
    return std::move(*imported);
}

void LiveServices::installImportedConfiguration(const Configuration& configuration) {
    if (coordinator_ == nullptr) {
        return;
    }
    // A failed install is shown but not retried, and the coordinator is reconfigured either way.
    if (!ConfigurationImport::install(configurationStore_, configuration)) {
        coordinator_->runtime().setFailureMessage(L10n::tr(saveFailedSentence));
    }
    reconfigure();
}

// Looks the newest backup up again instead of taking one from the caller, so it may restore a
// later one than newestRestorableBackup last reported. Having no backup is an error with its own
// message.
LiveServices::Result<Configuration> LiveServices::restoreConfigurationFromBackup() {
    const auto backup = configurationStore_.newestRestorableBackup();
    if (!backup) {
        return std::unexpected(serviceError(ConfigurationStoreError::noBackupAvailable()));
    }
    auto restored = configurationStore_.restore(*backup, std::chrono::system_clock::now());
    if (!restored) {
        return std::unexpected(serviceError(restored.error()));
    }
    return std::move(*restored);
}

std::optional<RestorableBackup> LiveServices::newestRestorableBackup() const {
    const auto backup = configurationStore_.newestRestorableBackup();
    if (!backup) {
        return std::nullopt;
    }
    return RestorableBackup{backup->date()};
}

LiveServices::Result<Configuration> LiveServices::startConfigurationFromScratch() {
    auto fresh = configurationStore_.startFromScratch(std::chrono::system_clock::now());
    if (!fresh) {
        return std::unexpected(serviceError(fresh.error()));
    }
    return std::move(*fresh);
}

void LiveServices::showMainWindow() {
    if (coordinator_ != nullptr) {
        coordinator_->showMainWindow();
    }
}

// The desktop's own handler opens it, as it opens the addresses of actions.
void LiveServices::openURL(const std::string& address) {
    if (coordinator_ != nullptr) {
        (void)coordinator_->opener().openURL(address);
    }
}

// Made first when missing, so that a person who has none yet finds where to put them.
void LiveServices::openShortcutsFolder() {
    if (coordinator_ == nullptr) {
        return;
    }
    const std::filesystem::path folder = ShortcutsCatalog::folder(configurationStore_.directory());
    LocalFileSystem files;
    // When the folder cannot be made, the reason is logged and nothing is opened.
    if (const FileResult<void> made = files.createFolder(folder); !made) {
        logger(LogCategory::storage).warn("could not make the Shortcuts folder: {}", made.error().message());
        return;
    }
    (void)coordinator_->opener().openFile(folder.string());
}

void LiveServices::quit() {
    if (coordinator_ != nullptr) {
        coordinator_->quit();
    }
}

// Each call makes a new store, but over the same directory beside the configuration, so they share
// the same files.
std::shared_ptr<PresetStoring> LiveServices::presetStorage() {
    return std::make_shared<FilePresetStore>(
        FilePresetStore::defaultDirectory(configurationStore_.directory()),
        std::make_shared<LocalFileSystem>());
}

RoutineStartOutcome LiveServices::runRoutine(const Routine& routine) {
    if (coordinator_ == nullptr) {
        return RoutineStartOutcome::started();
    }
    const RoutineRunner::StartResult started = coordinator_->executor().routines().start(routine);
    // A refused start names the routine that is already running, or gives an empty name when the
    // runner reports none.
    return started.isStarted() ? RoutineStartOutcome::started()
                               : RoutineStartOutcome::busy(started.runningName().value_or(""));
}

void LiveServices::cancelRoutine() {
    if (coordinator_ != nullptr) {
        coordinator_->executor().routines().cancel();
    }
}

bool LiveServices::supportsLights() const {
    return lights_ != nullptr && lights_->supportsLights();
}

// Empty also while the coordinator has no device monitor, not only when there is no coordinator.
std::optional<LiveServices::Time> LiveServices::keyboardLastInputAt() const {
    if (coordinator_ == nullptr || coordinator_->deviceMonitor() == nullptr) {
        return std::nullopt;
    }
    return coordinator_->deviceMonitor()->lastInputAt();
}

void LiveServices::keyboardLightsState(Completion<KeyboardLightsState> done) {
    if (lights_ == nullptr) {
        AppServices::keyboardLightsState(std::move(done));
        return;
    }
    // The service's answer is wrapped so that `done` runs on the main loop, and not at all if the
    // services are gone by then.
    lights_->service()->snapshot(answerOnMainLoop(std::move(done)));
}

void LiveServices::applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done) {
    if (lights_ == nullptr) {
        AppServices::applyLights(settings, std::move(done));
        return;
    }
    lights_->service()->apply(settings, answerOnMainLoop(std::move(done)));
}

// The one source for both keyColorsForKeyboard and applyKeyColorsToKeyboard, so the colors listed
// and the colors sent follow the same plan. Without a coordinator it is a default plan.
KeyLightPlan LiveServices::explicitPlan() const {
    return coordinator_ != nullptr ? coordinator_->runtime().explicitKeyLightPlan() : KeyLightPlan{};
}

std::vector<KeyLightAssignment> LiveServices::keyColorsForKeyboard() const {
    return KeyLightsService::assignments(explicitPlan());
}

void LiveServices::applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) {
    applyKeyColors(explicitPlan(), std::move(done));
}

void LiveServices::applyKeyColors(const KeyLightPlan& plan, Completion<KeyLightApplyResult> done) {
    if (lights_ == nullptr) {
        AppServices::applyKeyColors(plan, std::move(done));
        return;
    }
    lights_->keyLights()->apply(plan, answerOnMainLoop(std::move(done)));
}

} // namespace kestrune
