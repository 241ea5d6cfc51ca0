/*
 * Turns a set of keys into a new mapping for the HID services of a keyboard and writes it, keeping
 * what is needed to undo the change. Mappings are planned from what each service holds and the
 * entries remembered for it, then written as one batch that is rolled back when a service refuses.
 * The protected path starts the watchdog between planning and writing, so its command is built
 * from the mappings as they were before the change. Remembered entries change only after a whole
 * batch has gone through.
 */
#include "VeskDevice/Suppression/DeviceKeySuppressor.hpp"

#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace kestrune {

DeviceKeySuppressor::DeviceKeySuppressor(HIDServiceAccessing& services, CrashWatchdogControlling& watchdog,
                                         std::int32_t watchedPID, RestoreCommandBuilder restoreCommandBuilder)
    : services_(services)
    , watchdog_(watchdog)
    , watchedPID_(watchedPID)
    , restoreCommandBuilder_(std::move(restoreCommandBuilder)) {}

DeviceKeySuppressor::RestoreCommandBuilder
DeviceKeySuppressor::keyMappingToolBuilder(std::filesystem::path tool) {
    // The path is moved into the function object, so the builder stays usable after this call
    // returns.
    return [tool = std::move(tool)](const DeviceIdentity& device,
                                    const std::vector<UserKeyMappingEntry>& entries) {
        return KeyMappingCommand::setMapping(entries, device.vendorID, device.productID, tool);
    };
}

// Reads the services but writes nothing, so a caller can still give up after planning. The mapping
// read here is kept as `existing`, which write() needs both to spot unchanged services and to roll
// back.
std::vector<DeviceKeySuppressor::ServicePlan>
DeviceKeySuppressor::plans(const std::vector<std::shared_ptr<HIDServiceHandle>>& services,
                           const Usages& suppressing) const {
    std::vector<ServicePlan> result;
    for (const auto& service : services) {
        std::vector<UserKeyMappingEntry> existing = service->currentKeyMapping();
        // A service without remembered entries is planned with an empty list; the lookup must not
        // insert one, as this method is const.
        const auto remembered = displaced_.find(service->registryID());
        auto plan = UserKeyMapping::plan(existing,
                                         remembered != displaced_.end() ? remembered->second
                                                                        : std::vector<UserKeyMappingEntry>{},
                                         suppressing);
        result.push_back({service, std::move(existing), std::move(plan)});
    }
    return result;
}

std::expected<void, KeySuppressionError> DeviceKeySuppressor::write(const std::vector<ServicePlan>& plans) {
    // Points into `plans`, which stays unchanged for the whole call.
    std::vector<const ServicePlan*> written;
    for (const ServicePlan& plan : plans) {
        // A service that already has the wanted mapping is not written, and so is not touched by a
        // rollback either.
        if (plan.plan.wanted == plan.existing) {
            continue;
        }
        // If the services are A, B and C and C refuses, B and then A get their earlier mapping
        // back, and the error from C is returned.
        if (auto result = plan.service->setKeyMapping(plan.plan.wanted); !result) {
            // Undo in reverse order; a failure here cannot be helped and must not hide the first one.
            for (auto done = written.rbegin(); done != written.rend(); ++done) {
                (void)(*done)->service->setKeyMapping((*done)->existing);
            }
            return std::unexpected(result.error());
        }
        written.push_back(&plan);
    }
    // Reached only when no write was refused. Updating earlier would leave remembered entries that
    // do not match the rolled back mappings. Services skipped as unchanged are updated too, since
    // their displaced entries may still differ.
    for (const ServicePlan& plan : plans) {
        if (plan.plan.displaced.empty()) {
            displaced_.erase(plan.service->registryID());
        } else {
            displaced_[plan.service->registryID()] = plan.plan.displaced;
        }
    }
    return {};
}

// Gives entries one order, by source, with one entry per source. Commands are compared word by
// word, so the same entries in another order would otherwise count as a different command.
std::vector<UserKeyMappingEntry> DeviceKeySuppressor::canonical(std::vector<UserKeyMappingEntry> entries) {
    auto unique = UserKeyMapping::uniqueBySource(entries);
    std::ranges::sort(unique, {}, &UserKeyMappingEntry::source);
    return unique;
}

std::expected<void, KeySuppressionError>
DeviceKeySuppressor::requireAddressable(const DeviceIdentity& device) {
    // Vendor and product ids are 16-bit: 0 and 65535 fit, -1 and 65536 do not, although the
    // identity stores them in a wider type.
    const auto fits = [](std::int64_t id) { return id >= 0 && id <= 0xFFFF; };
    if (!fits(device.vendorID) || !fits(device.productID)) {
        return std::unexpected(KeySuppressionError::watchdogUnavailable(fmt::format(
            "The device id {}:{} cannot be put in a restore command.", device.vendorID, device.productID)));
    }
    return {};
}

std::expected<void, KeySuppressionError>
DeviceKeySuppressor::ensureWatchdog(const std::vector<std::string>& command) {
    if (auto result = watchdog_.ensureRunning(watchedPID_, command); !result) {
        const std::string text = result.error().message();
        logger(LogCategory::device).error("Crash watchdog is not available: {}", text);
        return std::unexpected(KeySuppressionError::watchdogUnavailable(text));
    }
    return {};
}

// Collects what the services hold now apart from the application's own entries, then adds the
// remembered ones. Those were pushed out by a suppression and no longer show in the current
// mapping, so without them a restore would lose the user's remap of a silenced key.
std::vector<std::string>
DeviceKeySuppressor::restoreCommand(const DeviceIdentity& device,
                                    const std::vector<std::shared_ptr<HIDServiceHandle>>& services) const {
    std::vector<UserKeyMappingEntry> entries;
    for (const auto& service : services) {
        const auto foreign = UserKeyMapping::foreignEntries(service->currentKeyMapping());
        entries.insert(entries.end(), foreign.begin(), foreign.end());
        if (const auto remembered = displaced_.find(service->registryID()); remembered != displaced_.end()) {
            entries.insert(entries.end(), remembered->second.begin(), remembered->second.end());
        }
    }
    return restoreCommandBuilder_(device, canonical(std::move(entries)));
}

std::expected<void, KeySuppressionError>
DeviceKeySuppressor::suppressProtected(const Usages& usages, const DeviceIdentity& device) {
    // Checked before any service is looked up, because without a valid restore command there can
    // be no watchdog and therefore no write.
    if (auto addressable = requireAddressable(device); !addressable) {
        return addressable;
    }
    const auto services = services_.services(device.vendorID, device.productID);
    if (services.empty()) {
        return std::unexpected(KeySuppressionError::deviceNotFound());
    }
    const auto planned = plans(services, usages);
    std::vector<UserKeyMappingEntry> restore;
    for (const ServicePlan& plan : planned) {
        const auto entries = canonical(plan.plan.restorable);
        restore.insert(restore.end(), entries.begin(), entries.end());
    }
    // The watchdog must run before the first write; in the other order, a crash between the two
    // would leave keys silenced with nothing to restore them. When it cannot start, no mapping and
    // no remembered entry has changed.
    if (auto ready = ensureWatchdog(restoreCommandBuilder_(device, restore)); !ready) {
        return ready;
    }
    return write(planned);
}

// Asks the services and the watchdog afresh instead of trusting an earlier successful call, since
// a mapping can be changed from outside and the watchdog can end on its own.
bool DeviceKeySuppressor::isApplied(const Usages& usages, const DeviceIdentity& device) {
    const auto services = services_.services(device.vendorID, device.productID);
    if (services.empty() || !watchdog_.isRunning()) {
        return false;
    }
    for (const auto& service : services) {
        const auto mapping = service->currentKeyMapping();
        for (const HIDUsage& usage : usages) {
            const std::uint64_t source = UserKeyMappingEntry::pack(usage);
            // The key must be silenced on every service. An entry that merely remaps it to another
            // key does not count.
            if (std::ranges::none_of(mapping, [source](const UserKeyMappingEntry& entry) {
                    return entry.source == source && entry.isSuppression();
                })) {
                return false;
            }
        }
    }
    // Asked again as an optional, because the watchdog may have ended since the check at the top.
    const auto running = watchdog_.runningCommand();
    return running && *running == restoreCommand(device, services);
}

std::expected<void, KeySuppressionError> DeviceKeySuppressor::suppress(const Usages& usages,
                                                                       const DeviceIdentity& device) {
    const auto services = services_.services(device.vendorID, device.productID);
    if (services.empty()) {
        return std::unexpected(KeySuppressionError::deviceNotFound());
    }
    return write(plans(services, usages));
}

std::expected<void, KeySuppressionError> DeviceKeySuppressor::clear(const DeviceIdentity& device) {
    // With no keys to silence, the plan is made from the existing and remembered entries alone.
    // The watchdog is left as it is; stopping it is up to the caller.
    return suppress({}, device);
}

std::expected<std::vector<HIDServiceKeyMapping>, KeySuppressionError>
DeviceKeySuppressor::currentMappings(const DeviceIdentity& device) {
    const auto services = services_.services(device.vendorID, device.productID);
    if (services.empty()) {
        return std::unexpected(KeySuppressionError::deviceNotFound());
    }
    std::vector<HIDServiceKeyMapping> mappings;
    for (const auto& service : services) {
        mappings.push_back({service->registryID(), service->currentKeyMapping()});
    }
    return mappings;
}

std::expected<std::vector<std::string>, KeySuppressionError>
DeviceKeySuppressor::watchdogCommand(const DeviceIdentity& device) {
    if (auto addressable = requireAddressable(device); !addressable) {
        return std::unexpected(addressable.error());
    }
    // A keyboard that is not connected is no error here, unlike in suppress(): the list of
    // services is empty and the command is built without entries.
    return restoreCommand(device, services_.services(device.vendorID, device.productID));
}

std::expected<void, KeySuppressionError>
DeviceKeySuppressor::ensureCrashWatchdog(const DeviceIdentity& device) {
    const auto command = watchdogCommand(device);
    if (!command) {
        return std::unexpected(command.error());
    }
    // Starts a watchdog for the mapping as it stands, without writing to a service. When one with
    // the same command already runs, it is kept.
    return ensureWatchdog(*command);
}

void DeviceKeySuppressor::startCrashWatchdog(const DeviceIdentity& device) {
    if (auto started = ensureCrashWatchdog(device); !started) {
        logger(LogCategory::device).error("Crash watchdog could not start: {}", started.error().message());
    }
}

} // namespace kestrune
