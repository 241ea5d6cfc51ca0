#pragma once

// Silences the keys the application takes over, per HID service of the keyboard, through the
// services' key mapping, keeping the user's own remaps, and makes sure they come back: the watchdog
// runs with the command that restores the user's mapping before anything is written, a refused write
// undoes the writes before it, and the user entries a suppression pushed out are remembered per
// service until their keys are given back.
//
// Main loop only.

#include "VeskDevice/KeySuppressionError.hpp"
#include "VeskDevice/Suppression/CrashWatchdog.hpp"
#include "VeskDevice/Suppression/HIDServiceAccess.hpp"
#include "VeskDevice/Suppression/KeyMappingCommand.hpp"
#include "VeskDevice/Suppression/UserKeyMapping.hpp"
#include "VeskRules/Configuration/DeviceIdentity.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <unordered_set>

namespace kestrune {

class DeviceKeySuppressor {
public:
    using RestoreCommandBuilder = std::function<std::vector<std::string>(
        const DeviceIdentity&, const std::vector<UserKeyMappingEntry>&)>;
    using Usages = std::unordered_set<HIDUsage>;

    // `services` and `watchdog` must outlive the suppressor.
    DeviceKeySuppressor(HIDServiceAccessing& services, CrashWatchdogControlling& watchdog,
                        std::int32_t watchedPID, RestoreCommandBuilder restoreCommandBuilder);

    // The restore command of the key-mapping tool at `tool`, the installed one unless told.
    static RestoreCommandBuilder
    keyMappingToolBuilder(std::filesystem::path tool = KeyMappingCommand::installedTool());

    // Watchdog first, then the writes.
    std::expected<void, KeySuppressionError> suppressProtected(const Usages& usages,
                                                               const DeviceIdentity& device);
    bool isApplied(const Usages& usages, const DeviceIdentity& device);
    // Plan and write only, without the watchdog.
    std::expected<void, KeySuppressionError> suppress(const Usages& usages, const DeviceIdentity& device);
    std::expected<void, KeySuppressionError> clear(const DeviceIdentity& device);
    std::expected<std::vector<HIDServiceKeyMapping>, KeySuppressionError>
    currentMappings(const DeviceIdentity& device);

    bool isCrashWatchdogRunning() const { return watchdog_.isRunning(); }
    // Logs a failure instead of returning it.
    void startCrashWatchdog(const DeviceIdentity& device);
    std::expected<void, KeySuppressionError> ensureCrashWatchdog(const DeviceIdentity& device);
    void stopCrashWatchdog() { watchdog_.stop(); }

private:
    struct ServicePlan {
        std::shared_ptr<HIDServiceHandle> service;
        std::vector<UserKeyMappingEntry> existing;
        UserKeyMapping::Plan plan;
    };

    std::vector<ServicePlan> plans(const std::vector<std::shared_ptr<HIDServiceHandle>>& services,
                                   const Usages& suppressing) const;
    std::expected<void, KeySuppressionError> write(const std::vector<ServicePlan>& plans);
    std::expected<void, KeySuppressionError> ensureWatchdog(const std::vector<std::string>& command);
    std::vector<std::string>
    restoreCommand(const DeviceIdentity& device,
                   const std::vector<std::shared_ptr<HIDServiceHandle>>& services) const;
    std::expected<std::vector<std::string>, KeySuppressionError>
    watchdogCommand(const DeviceIdentity& device);

    static std::vector<UserKeyMappingEntry> canonical(std::vector<UserKeyMappingEntry> entries);
    static std::expected<void, KeySuppressionError> requireAddressable(const DeviceIdentity& device);

    HIDServiceAccessing& services_;
    CrashWatchdogControlling& watchdog_;
    std::int32_t watchedPID_;
    RestoreCommandBuilder restoreCommandBuilder_;
    std::map<std::uint64_t, std::vector<UserKeyMappingEntry>> displaced_;
};

} // namespace kestrune
