#pragma once

// The one boundary through which the interface reaches the system: the running application's own
// services (`RuntimeServices`: saving the configuration, routines), installed apps and their icons,
// Shortcuts, HID devices, permissions, pause, opening at login, the main window and quitting,
// configuration files and backups, the user's own presets, the keyboard's lighting and key colours,
// and the boolean preferences.
//
// Every operation is called on the main loop. Operations without a result of their own at once
// (installed apps loaded, Shortcuts listed, lights read and written, key colours written) take a
// completion, which runs later on the main loop, never inside the call, and never once these
// services are gone. The defaults make a services value that lacks a feature (lights, key colours,
// backups, routines, presets) behave as if the feature were absent.

#include "Platform/Session/DesktopSession.hpp"
#include "VeskLighting/Keys/KeyLightApplyResult.hpp"
#include "VeskLighting/State/KeyboardLightsState.hpp"
#include "VeskLighting/State/LightsSettings.hpp"
#include "VeskRules/AppReference.hpp"
#include "VeskRules/Configuration/Configuration.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"
#include "VeskRules/KeyLights/KeyLightPlan.hpp"
#include "VeskRules/ModifierSwap.hpp"
#include "VeskRuntime/AppStatus.hpp"
#include "VeskRuntime/RuntimeServices.hpp"
#include "VeskUI/Services/LightEffectInfo.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class Executor;
class FileSystem;
class FlagStore;
class PresetStoring;

// An operation the system refused, with the sentence for the user (a Portuguese source sentence,
// or one a lower layer already translated).
struct ServiceError {
    std::string message;

    bool operator==(const ServiceError&) const = default;
};

// The icon of an app or of a file: the image file the desktop gives for it.
struct IconImage {
    std::filesystem::path file;

    bool operator==(const IconImage&) const = default;
};

class MotionPreference;

class AppServices : public RuntimeServices {
public:
    template <class T> using Completion = std::move_only_function<void(T)>;
    template <class T> using Result = std::expected<T, ServiceError>;

    // Completions of the default operations run on `mainLoop`.
    explicit AppServices(Executor& mainLoop);
    ~AppServices() override = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The installed apps as far as they are known now.
    virtual std::vector<AppReference> installedApps() const = 0;
    // Loading them first when needed. Default: `installedApps()`.
    virtual void loadInstalledApps(Completion<std::vector<AppReference>> done);
    virtual std::optional<IconImage> iconForBundleID(std::string_view bundleID) const = 0;
    // Default: the name of the first installed app whose identifier equals `bundleID`, else that of
    // the first installed Linux build of a macOS identifier.
    std::optional<std::string> installedAppName(std::string_view bundleID) const override;
    virtual std::optional<IconImage> iconForPath(const std::filesystem::path& path) const = 0;
    // The names of the user's Shortcuts; none when their folder cannot be read (an absent folder
    // holds no Shortcuts).
    virtual void availableShortcuts(Completion<std::optional<std::vector<std::string>>> done) = 0;
    // The HID devices that the device choice lists.
    virtual std::vector<DeviceSummary> connectedDevices() const = 0;
    // Default: unknown.
    virtual ModifierSwapStatus modifierSwapStatus(const DeviceIdentity& device) const;
    // The desktop the actions run on, which tells what they cannot do there. Default: none (a
    // preview's), which marks nothing.
    virtual std::optional<DesktopKind> desktop() const;
    virtual void requestPermission(AppPermission permission) = 0;
    virtual void openSystemSettings(AppPermission permission) = 0;
    // Brings permissions, connection, pause and the store's status up to date now.
    virtual void refreshStatus() = 0;
    // Asks for a battery reading now, unless one was tried too recently: then how long until one
    // may be. Default: nothing, and no wait.
    virtual std::optional<std::chrono::nanoseconds> refreshBattery();
    virtual bool isLaunchAtLoginEnabled() const = 0;
    virtual Result<void> setLaunchAtLogin(bool enabled) = 0;
    // Listening to all keyboards for device detection.
    virtual void setDeviceDetectionActive(bool active) = 0;
    virtual bool canReadBattery(const std::optional<DeviceIdentity>& device) const = 0;
    virtual Result<void> exportConfiguration(const Configuration& configuration,
                                             const std::filesystem::path& file) = 0;
    // Reads and checks a configuration file. A refusal carries the storage's sentence; one with an
    // empty sentence is worded by the caller.
    virtual Result<Configuration> importConfiguration(const std::filesystem::path& file) = 0;
    // Restores the newest backup that decodes. Default: fails, there is no backup.
    virtual Result<Configuration> restoreConfigurationFromBackup();
    // Default: none.
    std::optional<RestorableBackup> newestRestorableBackup() const override;
    // Replaces the configuration with the factory one. Default: the factory configuration.
    virtual Result<Configuration> startConfigurationFromScratch();
    virtual void showMainWindow() = 0;
    virtual void quit() = 0;
    // Opens a web page of the project's in the desktop's browser. Default: nothing.
    virtual void openURL(const std::string& address);
    // Opens the support folder's "Shortcuts" folder, where the Shortcuts are the executable files,
    // in the desktop's file manager, making the folder when it is missing. Default: nothing.
    virtual void openShortcutsFolder();
    // The storage of the user's own presets. Default: a new, empty in-memory store on every call.
    virtual std::shared_ptr<PresetStoring> presetStorage();
    // Where the files the user picks or drops are read and written (preset files imported and
    // exported). Default: the local file system.
    virtual FileSystem& files();
    // Default: the built-in effect list.
    virtual std::vector<LightEffectInfo> lightEffects() const;
    // Default: the snapshot of a keyboard without lights.
    virtual void keyboardLightsState(Completion<KeyboardLightsState> done);
    // Writes the settings and answers what the keyboard then shows. Default: nothing written, the
    // snapshot of a keyboard without lights.
    virtual void applyLights(const LightsSettings& settings, Completion<KeyboardLightsState> done);
    // The assignments a key-colour write would send now. Default: none.
    virtual std::vector<KeyLightAssignment> keyColorsForKeyboard() const;
    // Key colours: writing them answers unsupported by default; the keyboard carries no lights and
    // has produced no input (`RuntimeServices`).
    void applyKeyColorsToKeyboard(Completion<KeyLightApplyResult> done) override;
    void applyKeyColors(const KeyLightPlan& plan, Completion<KeyLightApplyResult> done) override;
    // The boolean preferences. Default: a new, empty in-memory store on every read.
    virtual std::shared_ptr<FlagStore> preferences();
    // Whether the user asked the desktop for less motion. Default: a preference that never does.
    virtual const MotionPreference& motionPreference() const;

protected:
    Executor& mainLoop() const { return mainLoop_; }

    // Runs `done(value)` on the main loop unless these services are gone by then.
    template <class T> void completeOnMainLoop(Completion<T> done, T value) {
        post([done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
    }

private:
    void post(std::move_only_function<void()> work);

    Executor& mainLoop_;
    std::shared_ptr<const AppServices*> lifetime_;
};

} // namespace kestrune
