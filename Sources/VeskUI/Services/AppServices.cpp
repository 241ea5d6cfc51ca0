/*
 * Gives the interface usable answers when a services value lacks a feature: backups, lights and
 * desktop yield failing, empty or unknown results, while presets and preferences yield in-memory
 * stores. Defaults that take a completion compute their answer inside the call and hand it to
 * `completeOnMainLoop`, which delivers it through `post`. There each queued callback is tied to
 * `lifetime_`, so destroying the services drops whatever is still queued.
 */
#include "VeskUI/Services/AppServices.hpp"

#include "Platform/Executors/Executor.hpp"
#include "Platform/Files/LocalFileSystem.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/AppIdentity.hpp"
#include "VeskRules/Configuration/ConfigurationStoreError.hpp"
#include "VeskRules/Presets/PresetStore.hpp"
#include "VeskUI/Design/MotionPreference.hpp"
#include "VeskUI/Services/FlagStore.hpp"
#include "VeskUI/Services/LightEffectCatalog.hpp"

#include <algorithm>

namespace kestrune {

// `lifetime_` serves only as a token: nothing reads what it points to, and weak pointers to it
// expire when this object is destroyed.
AppServices::AppServices(Executor& mainLoop)
    : mainLoop_(mainLoop)
    , lifetime_(std::make_shared<const AppServices*>(this)) {}

// The queued task holds a weak pointer rather than relying on `this`, because the executor may run
// it after the services are destroyed; `work` is then discarded without running.
void AppServices::post(std::move_only_function<void()> work) {
    mainLoop_.post([alive = std::weak_ptr(lifetime_), work = std::move(work)]() mutable {
        if (alive.lock()) {
            work();
        }
    });
}

void AppServices::loadInstalledApps(Completion<std::vector<AppReference>> done) {
    completeOnMainLoop(std::move(done), installedApps());
}

std::optional<std::string> AppServices::installedAppName(std::string_view bundleID) const {
    // One snapshot of the list serves each identifier tried; an empty optional from the lambda
    // means that identifier is not installed.
    const std::vector<AppReference> apps = installedApps();
    return AppIdentity::throughLinuxIDs(bundleID, [&](std::string_view id) -> std::optional<std::string> {
        const auto found = std::ranges::find(apps, id, &AppReference::bundleID);
        return found == apps.end() ? std::nullopt : std::optional(found->name);
    });
}

ModifierSwapStatus AppServices::modifierSwapStatus(const DeviceIdentity&) const {
    return ModifierSwapStatus::unknown;
}

std::optional<DesktopKind> AppServices::desktop() const {
    return std::nullopt;
}

std::optional<std::chrono::nanoseconds> AppServices::refreshBattery() {
    return std::nullopt;
}

void AppServices::openURL(const std::string&) {}

void AppServices::openShortcutsFolder() {}

AppServices::Result<Configuration> AppServices::restoreConfigurationFromBackup() {
    return std::unexpected(ServiceError{ConfigurationStoreError::noBackupAvailable().userMessage()});
}

std::optional<RestorableBackup> AppServices::newestRestorableBackup() const {
    return std::nullopt;
}

AppServices::Result<Configuration> AppServices::startConfigurationFromScratch() {
    RandomUuidGenerator ids;
    return Configuration::factory(ids);
}

std::shared_ptr<PresetStoring> AppServices::presetStorage() {
    return std::make_shared<InMemoryPresetStore>();
}

FileSystem& AppServices::files() {
    // A function-local static, made on first use and shared by all services values, so the
    // reference stays valid after this object is gone.
    static LocalFileSystem local;
    return local;
}

std::vector<LightEffectInfo> AppServices::lightEffects() const {
    return LightEffectCatalog::builtin();
}

void AppServices::keyboardLightsState(Completion<KeyboardLightsState> done) {
    completeOnMainLoop(std::move(done), KeyboardLightsState::unavailable());
}

void AppServices::applyLights(const LightsSettings&, Completion<KeyboardLightsState> done) {
    completeOnMainLoop(std::move(done), KeyboardLightsState::unavailable());
}

std::vector<KeyLightAssignment> AppServices::keyColorsForKeyboard() const {
    return {};
}

void AppServices::applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) {
    // Wrapped explicitly because `T` is deduced from both arguments, and a bare `Unsupported`
    // would conflict with the completion's `KeyLightApplyResult`.
    completeOnMainLoop(std::move(done), KeyLightApplyResult(KeyLightApplyResult::Unsupported{}));
}

void AppServices::applyKeyColors(const KeyLightPlan&, Completion<KeyLightApplyResult> done) {
    completeOnMainLoop(std::move(done), KeyLightApplyResult(KeyLightApplyResult::Unsupported{}));
}

std::shared_ptr<FlagStore> AppServices::preferences() {
    return std::make_shared<InMemoryFlagStore>();
}

const MotionPreference& AppServices::motionPreference() const {
    static const FixedMotionPreference animates;
    return animates;
}

} // namespace kestrune
