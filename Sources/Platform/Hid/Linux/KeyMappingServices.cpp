/*
 * Offers each keyboard of the Linux HID system as an event service whose key mapping can silence
 * keys and nothing else. A write of the mapping is checked, turned into a set of usages and given
 * to the device to take; a read builds the mapping back from what the device holds. A relay shared
 * by the services carries late answers from the input thread to the main loop. A guard watches
 * that loop while keys are taken, and gives them all back when it stalls.
 */
#include "Platform/Hid/Linux/KeyMappingServices.hpp"

#include "Platform/Hid/Linux/MainLoopGuard.hpp"
#include "Platform/Logging/Log.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <spdlog/spdlog.h>
#include <string_view>
#include <unordered_set>

namespace kestrune {

namespace {

constexpr std::string_view mappingKey = "UserKeyMapping";
constexpr std::string_view sourceKey = "HIDKeyboardModifierMappingSrc";
constexpr std::string_view destinationKey = "HIDKeyboardModifierMappingDst";

// The kernel numbers each interface it names ("0003:3554:FA09.0007"); the number is new for every
// plug-in, as a registry ID is.
std::uint64_t registryIDOf(const std::string& id) {
    // The digits after the last dot are read as hexadecimal: "0003:3554:FA09.0007" gives 7.
    // Without a dot, or when the digits do not parse, the number stays 0.
    const auto dot = id.rfind('.');
    std::uint64_t number = 0;
    if (dot != std::string::npos) {
        std::from_chars(id.data() + dot + 1, id.data() + id.size(), number, 16);
    }
    return number;
}

// What follows a write of the mapping and a late answer of the nodes; shared with those answers,
// which come on the input thread and may come after the services are gone.
struct TakingRelay {
    // Held by reference, so the executor must outlive every holder of the relay. The core and the
    // guard are held weakly: a late answer does not keep them alive, and finds them empty once
    // they are gone.
    Executor& mainLoop;
    std::weak_ptr<LinuxHidSystem::Core> core;
    std::weak_ptr<MainLoopGuard> guard;
    std::function<void()> onKeysChangedHands;

    // The guard watches the main loop only while keys are taken.
    void afterTaking() const {
        // The question goes to the whole system, not to the device just written, so giving back
        // one keyboard's keys does not end the watch while another still has some taken.
        const auto watching = guard.lock();
        const auto system = core.lock();
        if (watching && system) {
            watching->setWatching(system->anyKeysTaken());
        }
    }
};

class KeyMappingService final : public HidEventService {
public:
    KeyMappingService(std::shared_ptr<LinuxHidDevice> device, std::shared_ptr<const TakingRelay> relay)
        : device_(std::move(device))
        , relay_(std::move(relay)) {}

    std::uint64_t registryID() const override { return registryIDOf(device_->interface().id); }

    // The mapping is never stored: it is built from the keys the device holds taken, and is an
    // empty list, not a missing property, when there are none. Every other key is looked up on the
    // device.
    std::optional<HidProperty> property(std::string_view key) const override {
        if (key != mappingKey) {
            const HidProperty* found = device_->property(key);
            return found != nullptr ? std::optional(*found) : std::nullopt;
        }
        HidProperty::List entries;
        for (const std::uint32_t usage : device_->takenKeys()) {
            // The page moves from bit 16 up to bit 32: usage 0x00070039 becomes 0x700000039.
            const std::uint64_t packed = (std::uint64_t{usage >> 16} << 32) | (usage & 0xFFFF);
            entries.emplace_back(
                HidProperty::Dictionary{{std::string(sourceKey), static_cast<std::int64_t>(packed)},
                                        {std::string(destinationKey), 0}});
        }
        return entries;
    }

    // Every entry is checked before the device is asked for anything, so one bad entry refuses the
    // write and leaves the taken keys as they were. Repeated sources collapse in the set, and an
    // empty list passes on an empty set.
    HidReturn setProperty(std::string_view key, const HidProperty& value) override {
        const HidProperty::List* entries = value.list();
        if (key != mappingKey || entries == nullptr) {
            return hid_return::error;
        }
        std::unordered_set<std::uint32_t> usages;
        for (const HidProperty& entry : *entries) {
            const HidProperty* source = entry.field(sourceKey);
            const HidProperty* destination = entry.field(destinationKey);
            // Only silencing: remapping one key to another is not this backend's to do.
            if (source == nullptr || destination == nullptr || !source->number() || !destination->number() ||
                *destination->number() != 0) {
                return hid_return::error;
            }
            const auto packed = static_cast<std::uint64_t>(*source->number());
            // The reverse of the packing in `property`: 0x700000039 gives page 7 and usage 0x39,
            // joined as 0x00070039. Either half above 0xFFFF is refused, since it would not fit
            // the joined form; a negative number fails here through its page.
            const std::uint64_t page = packed >> 32;
            const std::uint64_t usage = packed & 0xFFFFFFFF;
            if (page > 0xFFFF || usage > 0xFFFF) {
                return hid_return::error;
            }
            usages.insert(static_cast<std::uint32_t>((page << 16) | usage));
        }
        // The answer hops to the main loop before it touches the guard or tells the owner. The
        // relay is locked again there, as it may have gone while the task was queued.
        const HidReturn answer = device_->takeKeys(usages, [weakRelay = std::weak_ptr(relay_)] {
            if (const auto relay = weakRelay.lock()) {
                relay->mainLoop.post([weakRelay] {
                    if (const auto told = weakRelay.lock()) {
                        told->afterTaking();
                        if (told->onKeysChangedHands) {
                            told->onKeysChangedHands();
                        }
                    }
                });
            }
        });
        // The watch is brought up to date at once as well, without waiting for a late answer and
        // whatever the device returned.
        relay_->afterTaking();
        return answer;
    }

private:
    std::shared_ptr<LinuxHidDevice> device_;
    std::shared_ptr<const TakingRelay> relay_;
};

class KeyMappingServices final : public HidEventServices {
public:
    // The guard's interval is a third of the stall limit, but at least 1 ms: a limit of 900 ms
    // gives 300, and one of 2 ms would otherwise round down to 0.
    KeyMappingServices(std::shared_ptr<LinuxHidSystem::Core> core, Executor& mainLoop,
                       std::chrono::milliseconds stallLimit, std::function<void()> onKeysChangedHands,
                       std::function<void()> onStall)
        : core_(std::move(core))
        , relay_(
              std::make_shared<TakingRelay>(TakingRelay{mainLoop, core_, {}, std::move(onKeysChangedHands)}))
        , guard_(std::make_shared<MainLoopGuard>(
              mainLoop, std::chrono::milliseconds(std::max<std::int64_t>(stallLimit.count() / 3, 1)),
              stallLimit,
              [weak = std::weak_ptr(core_), onStall = std::move(onStall)] {
                  // The keys go back before the owner hears of the stall, and the owner is told
                  // even if the core is already gone.
                  if (const auto core = weak.lock()) {
                      logger(LogCategory::device).error("The main loop stopped answering: the keys go back.");
                      core->releaseAllKeys();
                  }
                  if (onStall) {
                      onStall();
                  }
              },
              [weakRelay = std::weak_ptr(relay_)] {
                  logger(LogCategory::device).info("The main loop answers again.");
                  if (const auto relay = weakRelay.lock(); relay && relay->onKeysChangedHands) {
                      relay->onKeysChangedHands();
                  }
              })) {
        // Filled in only now because each needs the other: the guard's callback refers to the
        // relay, which therefore had to exist first.
        relay_->guard = guard_;
        // Nothing is taken yet: nothing to guard.
        guard_->setWatching(false);
    }

    // Each call rescans and wraps the devices in new service objects, all sharing the one relay.
    // Interfaces without event nodes are left out.
    std::vector<std::shared_ptr<HidEventService>> copyServices() override {
        std::vector<std::shared_ptr<HidEventService>> services;
        for (auto& device : core_->rescan()) {
            if (!device->interface().eventNodes.empty()) {
                services.push_back(std::make_shared<KeyMappingService>(std::move(device), relay_));
            }
        }
        return services;
    }

private:
    // The order of these members matters: the relay is initialised from the core, and the guard's
    // callbacks from both.
    std::shared_ptr<LinuxHidSystem::Core> core_;
    std::shared_ptr<TakingRelay> relay_;
    std::shared_ptr<MainLoopGuard> guard_;
};

} // namespace

// Either callback may be empty, as each is tested before it is called.
std::unique_ptr<HidEventServices> makeKeyMappingServices(std::shared_ptr<LinuxHidSystem::Core> core,
                                                         Executor& mainLoop,
                                                         std::chrono::milliseconds stallLimit,
                                                         std::function<void()> onKeysChangedHands,
                                                         std::function<void()> onStall) {
    return std::make_unique<KeyMappingServices>(std::move(core), mainLoop, stallLimit,
                                                std::move(onKeysChangedHands), std::move(onStall));
}

} // namespace kestrune
