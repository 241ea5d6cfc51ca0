#include "Platform/Hid/Linux/LinuxHidSystem.hpp"

#include "Platform/Executor.hpp"
#include "Platform/Hid/HidCriteria.hpp"
#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"
#include "Platform/Hid/Linux/EvdevInputNode.hpp"
#include "Platform/Hid/Linux/InputLoop.hpp"
#include "Platform/Hid/Linux/MainLoopGuard.hpp"
#include "Platform/Hid/Linux/NodeSuppression.hpp"
#include "Platform/Hid/Linux/UdevDeviceChangeMonitor.hpp"
#include "Platform/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <spdlog/spdlog.h>
#include <unordered_set>

namespace kestrune {

namespace {

HidReturn answerFor(int error) {
    return error == EACCES || error == EPERM ? hid_return::notPermitted : hid_return::error;
}

std::string HIDText(const HidProperties& properties, std::string_view key) {
    const auto found = properties.find(key);
    return found != properties.end() && found->second.text() != nullptr ? *found->second.text()
                                                                        : std::string();
}

bool isIdentity(const HidProperties& properties, std::int64_t vendor, std::int64_t product) {
    return matchesCriteria(
        properties, {{std::string(hid_key::vendorID), vendor}, {std::string(hid_key::productID), product}});
}

} // namespace

// One interface as sysfs showed it, kept as the same object for as long as the kernel keeps its name
// and its event nodes, so that managers and monitors can use the device object as its identity.
class LinuxHidDevice final : public HidDevice, public std::enable_shared_from_this<LinuxHidDevice> {
public:
    LinuxHidDevice(std::weak_ptr<LinuxHidSystem::Core> core, SysfsHidInterface interface)
        : core_(std::move(core))
        , interface_(std::move(interface)) {}
    ~LinuxHidDevice() override { closeNodes(); }

    LinuxHidDevice(const LinuxHidDevice&) = delete;
    LinuxHidDevice& operator=(const LinuxHidDevice&) = delete;

    const HidProperty* property(std::string_view key) const override {
        const auto found = interface_.properties.find(key);
        return found == interface_.properties.end() ? nullptr : &found->second;
    }
    HidReturn open() override;
    void close() override {
        if (openCount_ > 0 && --openCount_ == 0) {
            closeNodes();
        }
    }

    const SysfsHidInterface& interface() const { return interface_; }
    bool isOpen() const { return openCount_ > 0; }

    // Keeps these usages (page << 16 | usage) of every opened node from the system; an empty set
    // gives them back. The nodes take them on the input thread, and nothing waits for them: the
    // answer is the nodes' own last answer when these very usages were asked for before and
    // refused, else success. A device keeps all its nodes' keys or none: once the nodes answered,
    // a refusal gives back what the others took, and so does a success after a refusal was
    // answered, so that no key stays taken that was answered as not taken. `onAnswerDiffers` runs
    // on the input thread when the nodes' answer differs from the one given.
    HidReturn takeKeys(const std::unordered_set<std::uint32_t>& usages,
                       std::function<void()> onAnswerDiffers);
    // What is taken now, or asked for and not refused yet; nothing after a refusal or after the
    // guard gave the keys back.
    std::vector<std::uint32_t> takenKeys() const;
    // From the guard's thread, while the main loop hangs: every key back, without waiting.
    void releaseKeys();
    // Given back by the guard and not taken since: what the nodes give reaches the desktop, so the
    // application must not act on it as well.
    bool isReleasedByGuard() const { return releasedByGuard_; }
    // How often the guard gave the keys back: a value read before then is stale after.
    std::uint64_t guardReleases() const { return guardReleases_; }

private:
    void closeNodes();
    // One node's answer to request `request`, on the input thread.
    void nodeAnswered(std::uint64_t request, NodeSuppression::Answer answer);
    // Under `nodesMutex_`.
    void giveBackNodes(const LinuxHidSystem::Core& core);

    // What the input thread keeps for one opened node.
    struct NodeState {
        explicit NodeState(UinputPort& uinput, const std::string& name)
            : suppression(uinput, "Kestrune " + name) {}
        EvdevFrameDecoder decoder;
        std::vector<DecodedKeyValue> values;
        NodeSuppression suppression;
    };
    struct OpenedNode {
        InputLoop::NodeToken token;
        std::shared_ptr<NodeState> state;
    };

    std::weak_ptr<LinuxHidSystem::Core> core_;
    SysfsHidInterface interface_;
    // Read by the input thread, changed on the main loop.
    std::atomic<int> openCount_ = 0;
    // Guarded by `nodesMutex_`: the guard's thread reads it too.
    mutable std::mutex nodesMutex_;
    std::vector<OpenedNode> nodes_;
    std::vector<std::uint32_t> taken_;
    // The nodes' answer to `taken_` when they refused it.
    std::optional<HidReturn> refusal_;
    // The request the nodes are answering: its number, the answer it was given, what the nodes
    // answered so far and how many are still to answer.
    std::uint64_t request_ = 0;
    HidReturn answered_ = hid_return::success;
    HidReturn gathered_ = hid_return::success;
    std::size_t awaited_ = 0;
    std::function<void()> onAnswerDiffers_;
    std::atomic<bool> releasedByGuard_ = false;
    std::atomic<std::uint64_t> guardReleases_ = 0;
};

struct LinuxHidSystem::Core : std::enable_shared_from_this<Core> {
    struct ManagerState;

    explicit Core(Options& options)
        : layout(std::move(options.layout))
        , opener(std::move(options.opener))
        , uinput(options.uinput ? std::move(options.uinput) : std::make_unique<LinuxUinputPort>())
        , receiverVendorID(options.receiverVendorID)
        , receiverProductID(options.receiverProductID)
        , installer(std::move(options.rule)) {}

    std::vector<std::shared_ptr<LinuxHidDevice>> rescan();
    void devicesChanged();
    void deliver(const std::shared_ptr<LinuxHidDevice>& device, const DecodedKeyValue& value);
    // From the guard's thread: every taken key back.
    void releaseAllKeys();
    bool anyKeysTaken();

    const SysfsLayout layout;
    const std::unique_ptr<InputNodeOpener> opener;
    const std::unique_ptr<UinputPort> uinput;
    const std::int64_t receiverVendorID;
    const std::int64_t receiverProductID;
    const UdevRuleInstaller installer;
    std::unique_ptr<InputLoop> loop;

    // Guards the registry and the managers' shared fields, which the input thread reads.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<LinuxHidDevice>> devices;
    std::vector<std::weak_ptr<ManagerState>> managers;
};

struct LinuxHidSystem::Core::ManagerState {
    // Shared with the input thread, under the core's mutex.
    Executor* executor = nullptr;
    bool isOpen = false;
    bool isAlive = true;
    bool matchesAll = false;
    std::vector<HidMatchingCriteria> criteria;

    // The executor's thread only.
    HidManager::ValueCallback onValue;
    HidManager::DeviceCallback onArrival;
    HidManager::DeviceCallback onRemoval;
    std::vector<std::shared_ptr<LinuxHidDevice>> known;
    std::vector<std::shared_ptr<LinuxHidDevice>> openedByManager;

    bool matches(const LinuxHidDevice& device) const {
        return matchesAll || std::ranges::any_of(criteria, [&](const HidMatchingCriteria& dictionary) {
                   return matchesCriteria(device.interface().properties, dictionary);
               });
    }
};

HidReturn LinuxHidDevice::open() {
    if (openCount_ > 0) {
        ++openCount_;
        return hid_return::success;
    }
    const auto core = core_.lock();
    if (!core) {
        return hid_return::error;
    }
    std::vector<std::unique_ptr<InputNode>> nodes;
    for (const auto& path : interface_.eventNodes) {
        auto node = core->opener->open(path);
        if (!node) {
            return answerFor(node.error());
        }
        nodes.push_back(std::move(*node));
    }
    const std::string name = HIDText(interface_.properties, hid_key::product);
    const std::scoped_lock lock(nodesMutex_);
    for (auto& node : nodes) {
        auto state = std::make_shared<NodeState>(*core->uinput, name);
        const auto token = core->loop->add(
            std::move(node),
            [weakSelf = weak_from_this(), weakCore = core_, state](InputNode& opened,
                                                                   std::span<const InputEventRecord> events) {
                state->suppression.feed(opened, events);
                state->values.clear();
                for (const InputEventRecord& event : events) {
                    state->decoder.feed(event, state->values);
                }
                const auto self = weakSelf.lock();
                const auto owner = weakCore.lock();
                if (!self || !owner) {
                    return;
                }
                for (const DecodedKeyValue& value : state->values) {
                    owner->deliver(self, value);
                }
            },
            {.descriptor = [state] { return state->suppression.virtualDescriptor(); },
             .onReadable = [state](InputNode& opened) { state->suppression.passLedsBack(opened); }},
            // Unplugged (or no longer read): what the stand-in holds comes up at once.
            [state](InputNode& opened) { state->suppression.take(opened, {}); });
        nodes_.push_back({token, std::move(state)});
    }
    ++openCount_;
    return hid_return::success;
}

void LinuxHidDevice::closeNodes() {
    const std::scoped_lock lock(nodesMutex_);
    if (const auto core = core_.lock(); core && core->loop) {
        for (const OpenedNode& node : nodes_) {
            // Closing a grabbed node gives it back; what the stand-in holds is released first.
            core->loop->runOnNode(
                node.token, [state = node.state](InputNode& opened) { state->suppression.take(opened, {}); });
            core->loop->remove(node.token);
        }
    }
    nodes_.clear();
    taken_.clear();
    refusal_.reset();
    // Answers still on their way are of nodes that are gone.
    ++request_;
    awaited_ = 0;
}

void LinuxHidDevice::giveBackNodes(const LinuxHidSystem::Core& core) {
    for (const OpenedNode& node : nodes_) {
        core.loop->runOnNode(
            node.token, [state = node.state](InputNode& opened) { state->suppression.take(opened, {}); });
    }
}

namespace {

HidReturn answerOf(NodeSuppression::Answer answer) {
    switch (answer) {
    case NodeSuppression::Answer::applied:
    case NodeSuppression::Answer::deferred:
        return hid_return::success;
    case NodeSuppression::Answer::busy:
        return hid_return::exclusiveAccess;
    case NodeSuppression::Answer::failed:
        break;
    }
    return hid_return::error;
}

// Another program holding a node says the most; any other failure comes next.
HidReturn worse(HidReturn gathered, HidReturn answer) {
    if (gathered == hid_return::exclusiveAccess || answer == hid_return::success) {
        return gathered;
    }
    return answer;
}

} // namespace

HidReturn LinuxHidDevice::takeKeys(const std::unordered_set<std::uint32_t>& usages,
                                   std::function<void()> onAnswerDiffers) {
    const auto core = core_.lock();
    const std::scoped_lock lock(nodesMutex_);
    if (!core || nodes_.empty()) {
        return usages.empty() ? hid_return::success : hid_return::error;
    }
    std::vector<std::uint32_t> wanted(usages.begin(), usages.end());
    std::ranges::sort(wanted);
    // Asked again for what they refused, the nodes are asked anew, and the refusal stands until
    // they answer otherwise.
    if (wanted != taken_) {
        refusal_.reset();
    }
    answered_ = refusal_.value_or(hid_return::success);
    taken_ = std::move(wanted);
    releasedByGuard_ = false;
    const std::uint64_t request = ++request_;
    gathered_ = hid_return::success;
    awaited_ = nodes_.size();
    onAnswerDiffers_ = std::move(onAnswerDiffers);
    for (const OpenedNode& node : nodes_) {
        core->loop->runOnNode(
            node.token,
            [weakSelf = weak_from_this(), state = node.state, usages, request](InputNode& opened) {
                const NodeSuppression::Answer answer = state->suppression.take(opened, usages);
                if (const auto self = weakSelf.lock()) {
                    self->nodeAnswered(request, answer);
                }
            },
            // A node that went away meanwhile cannot keep them.
            [weakSelf = weak_from_this(), request] {
                if (const auto self = weakSelf.lock()) {
                    self->nodeAnswered(request, NodeSuppression::Answer::failed);
                }
            });
    }
    return answered_;
}

void LinuxHidDevice::nodeAnswered(std::uint64_t request, NodeSuppression::Answer answer) {
    std::function<void()> tell;
    {
        const std::scoped_lock lock(nodesMutex_);
        if (request != request_ || awaited_ == 0) {
            return;
        }
        gathered_ = worse(gathered_, answerOf(answer));
        if (--awaited_ > 0) {
            return;
        }
        refusal_ = gathered_ == hid_return::success ? std::nullopt : std::optional(gathered_);
        if (answered_ != hid_return::success || refusal_) {
            if (const auto core = core_.lock()) {
                giveBackNodes(*core);
            }
        }
        if (gathered_ != answered_) {
            // Given back after answering a refusal: the next request takes them.
            if (!refusal_) {
                taken_.clear();
            }
            tell = onAnswerDiffers_;
        }
    }
    if (tell) {
        tell();
    }
}

std::vector<std::uint32_t> LinuxHidDevice::takenKeys() const {
    const std::scoped_lock lock(nodesMutex_);
    return releasedByGuard_ || refusal_ ? std::vector<std::uint32_t>{} : taken_;
}

void LinuxHidDevice::releaseKeys() {
    const auto core = core_.lock();
    const std::scoped_lock lock(nodesMutex_);
    if (!core || taken_.empty()) {
        return;
    }
    ++guardReleases_;
    releasedByGuard_ = true;
    giveBackNodes(*core);
}

std::vector<std::shared_ptr<LinuxHidDevice>> LinuxHidSystem::Core::rescan() {
    std::vector<SysfsHidInterface> interfaces = scanHidInterfaces(layout);
    const std::scoped_lock lock(mutex);
    std::map<std::string, std::shared_ptr<LinuxHidDevice>> next;
    std::vector<std::shared_ptr<LinuxHidDevice>> present;
    for (SysfsHidInterface& interface : interfaces) {
        std::shared_ptr<LinuxHidDevice> device;
        // The kernel names an interface a moment before it makes its event nodes: one seen without
        // them, or with others, is a new device, which managers open and report afresh.
        if (const auto known = devices.find(interface.id);
            known != devices.end() && known->second->interface().eventNodes == interface.eventNodes) {
            device = known->second;
        } else {
            device = std::make_shared<LinuxHidDevice>(weak_from_this(), std::move(interface));
        }
        next.emplace(device->interface().id, device);
        present.push_back(std::move(device));
    }
    devices = std::move(next);
    return present;
}

namespace {

using ManagerState = LinuxHidSystem::Core::ManagerState;

std::vector<std::shared_ptr<HidDevice>>
matching(const ManagerState& state, const std::vector<std::shared_ptr<LinuxHidDevice>>& devices) {
    std::vector<std::shared_ptr<HidDevice>> matched;
    for (const auto& device : devices) {
        if (state.matches(*device)) {
            matched.push_back(device);
        }
    }
    return matched;
}

bool contains(const std::vector<std::shared_ptr<LinuxHidDevice>>& list,
              const std::shared_ptr<LinuxHidDevice>& item) {
    return std::ranges::find(list, item) != list.end();
}

} // namespace

void LinuxHidSystem::Core::devicesChanged() {
    std::vector<std::pair<Executor*, std::weak_ptr<ManagerState>>> scheduled;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& weak : managers) {
            if (const auto state = weak.lock(); state && state->isAlive && state->executor != nullptr) {
                scheduled.emplace_back(state->executor, weak);
            }
        }
    }
    for (auto& [executor, weak] : scheduled) {
        executor->post([weak = std::move(weak), weakCore = weak_from_this()] {
            const auto state = weak.lock();
            const auto core = weakCore.lock();
            if (!state || !core) {
                return;
            }
            const auto isWatching = [&] {
                const std::scoped_lock lock(core->mutex);
                return state->isAlive && state->executor != nullptr;
            };
            if (!isWatching()) {
                return;
            }
            std::vector<std::shared_ptr<LinuxHidDevice>> now;
            for (const auto& device : core->rescan()) {
                if (state->matches(*device)) {
                    now.push_back(device);
                }
            }
            const auto before = std::exchange(state->known, now);
            bool isOpen = false;
            {
                const std::scoped_lock lock(core->mutex);
                isOpen = state->isOpen;
            }
            for (const auto& device : before) {
                if (contains(now, device)) {
                    continue;
                }
                if (const auto opened = std::ranges::find(state->openedByManager, device);
                    opened != state->openedByManager.end()) {
                    device->close();
                    state->openedByManager.erase(opened);
                }
                if (auto callback = state->onRemoval; callback && isWatching()) {
                    callback(device);
                }
            }
            for (const auto& device : now) {
                if (contains(before, device)) {
                    continue;
                }
                // An open manager opens what arrives, as it opened what was there. udev gives the
                // user a new node a moment after the kernel makes it: one that refuses arrives with
                // the change that follows, when it is tried again.
                if (isOpen) {
                    const HidReturn opened = device->open();
                    if (opened == hid_return::notPermitted) {
                        std::erase(state->known, device);
                        continue;
                    }
                    if (opened == hid_return::success) {
                        state->openedByManager.push_back(device);
                    }
                }
                if (auto callback = state->onArrival; callback && isWatching()) {
                    callback(device);
                }
            }
        });
    }
}

void LinuxHidSystem::Core::deliver(const std::shared_ptr<LinuxHidDevice>& device,
                                   const DecodedKeyValue& value) {
    // After the guard gave the keys back, a key reaches the desktop: acting on it too would double
    // it, and what waited in the stalled loop would act late.
    if (device->isReleasedByGuard()) {
        return;
    }
    const std::uint64_t releasesSoFar = device->guardReleases();
    const std::scoped_lock lock(mutex);
    for (const auto& weak : managers) {
        const auto state = weak.lock();
        if (!state || !state->isAlive || state->executor == nullptr || !state->matches(*device)) {
            continue;
        }
        if (!state->isOpen && !device->isOpen()) {
            continue;
        }
        HidValue hidValue{.device = device,
                          .usagePage = value.usagePage,
                          .usage = value.usage,
                          .integerValue = value.value,
                          .timestamp = value.time};
        state->executor->post(
            [weak, source = std::weak_ptr(device), releasesSoFar, hidValue = std::move(hidValue)] {
                const auto target = weak.lock();
                if (!target || !target->isAlive) {
                    return;
                }
                if (const auto read = source.lock(); read && read->guardReleases() != releasesSoFar) {
                    return;
                }
                if (auto callback = target->onValue) {
                    callback(hidValue);
                }
            });
    }
}

namespace {

class LinuxHidManager final : public HidManager {
public:
    LinuxHidManager(std::shared_ptr<LinuxHidSystem::Core> core, std::shared_ptr<ManagerState> state)
        : core_(std::move(core))
        , state_(std::move(state)) {}

    ~LinuxHidManager() override {
        close();
        const std::scoped_lock lock(core_->mutex);
        state_->isAlive = false;
        state_->executor = nullptr;
        state_->onValue = {};
        state_->onArrival = {};
        state_->onRemoval = {};
    }

    void setDeviceMatching(std::vector<HidMatchingCriteria> criteria) override {
        const std::scoped_lock lock(core_->mutex);
        state_->matchesAll = false;
        state_->criteria = std::move(criteria);
    }
    void matchAllDevices() override {
        const std::scoped_lock lock(core_->mutex);
        state_->matchesAll = true;
        state_->criteria.clear();
    }

    void setInputValueCallback(ValueCallback callback) override { state_->onValue = std::move(callback); }
    void setDeviceMatchingCallback(DeviceCallback callback) override {
        state_->onArrival = std::move(callback);
    }
    void setDeviceRemovalCallback(DeviceCallback callback) override {
        state_->onRemoval = std::move(callback);
    }

    void schedule(Executor& executor) override {
        std::vector<std::shared_ptr<LinuxHidDevice>> now;
        for (const auto& device : core_->rescan()) {
            if (state_->matches(*device)) {
                now.push_back(device);
            }
        }
        state_->known = now;
        {
            const std::scoped_lock lock(core_->mutex);
            state_->executor = &executor;
        }
        // The service reports what already matches once it watches.
        for (const auto& device : now) {
            executor.post([weak = std::weak_ptr(state_), device] {
                const auto state = weak.lock();
                if (state && state->isAlive && state->onArrival) {
                    auto callback = state->onArrival;
                    callback(device);
                }
            });
        }
    }
    void unschedule() override {
        const std::scoped_lock lock(core_->mutex);
        state_->executor = nullptr;
    }

    std::vector<std::shared_ptr<HidDevice>> copyDevices() const override {
        return matching(*state_, core_->rescan());
    }

    HidReturn open() override {
        bool anyOpened = false;
        bool anyRefused = false;
        bool anyFailed = false;
        for (const auto& device : core_->rescan()) {
            if (!state_->matches(*device) || contains(state_->openedByManager, device)) {
                continue;
            }
            const HidReturn answer = device->open();
            if (answer == hid_return::success) {
                state_->openedByManager.push_back(device);
                // An interface without event nodes gives no input, so it proves no access.
                anyOpened = anyOpened || !device->interface().eventNodes.empty();
            } else {
                anyRefused = anyRefused || answer == hid_return::notPermitted;
                anyFailed = true;
            }
        }
        {
            const std::scoped_lock lock(core_->mutex);
            state_->isOpen = anyOpened || !anyFailed;
        }
        if (!anyFailed) {
            return hid_return::success;
        }
        return anyRefused && !anyOpened ? hid_return::notPermitted : hid_return::error;
    }
    void close() override {
        {
            const std::scoped_lock lock(core_->mutex);
            state_->isOpen = false;
        }
        for (const auto& device : std::exchange(state_->openedByManager, {})) {
            device->close();
        }
    }

private:
    std::shared_ptr<LinuxHidSystem::Core> core_;
    std::shared_ptr<ManagerState> state_;
};

} // namespace

LinuxHidSystem::LinuxHidSystem(Options options)
    : core_(std::make_shared<Core>(options)) {
    core_->loop =
        std::make_unique<InputLoop>(std::move(options.changeMonitor), [weak = std::weak_ptr(core_)] {
            if (const auto core = weak.lock()) {
                core->devicesChanged();
            }
        });
}

std::unique_ptr<LinuxHidSystem> LinuxHidSystem::forMachine(std::int64_t receiverVendorID,
                                                           std::int64_t receiverProductID,
                                                           SysfsLayout layout) {
    auto monitor = UdevDeviceChangeMonitor::create();
    if (!monitor) {
        logger(LogCategory::device).error("Keyboards plugged in later will not be seen: {}", monitor.error());
    }
    return std::make_unique<LinuxHidSystem>(Options{
        .layout = std::move(layout),
        .opener = std::make_unique<EvdevNodeOpener>(),
        .changeMonitor = monitor ? std::move(*monitor) : nullptr,
        .receiverVendorID = receiverVendorID,
        .receiverProductID = receiverProductID,
        .rule = {},
    });
}

LinuxHidSystem::~LinuxHidSystem() {
    // The input thread ends first, so that nothing reads or delivers while the rest goes.
    core_->loop.reset();
}

std::unique_ptr<HidManager> LinuxHidSystem::createManager() {
    auto state = std::make_shared<Core::ManagerState>();
    {
        const std::scoped_lock lock(core_->mutex);
        std::erase_if(core_->managers, [](const auto& weak) { return weak.expired(); });
        core_->managers.push_back(state);
    }
    return std::make_unique<LinuxHidManager>(core_, std::move(state));
}

HidAccessAnswer LinuxHidSystem::checkListenAccess() const {
    bool anyNode = false;
    for (const SysfsHidInterface& interface : scanHidInterfaces(core_->layout)) {
        if (!isIdentity(interface.properties, core_->receiverVendorID, core_->receiverProductID)) {
            continue;
        }
        for (const auto& path : interface.eventNodes) {
            anyNode = true;
            if (auto node = core_->opener->open(path);
                !node && answerFor(node.error()) == hid_return::notPermitted) {
                return HidAccessAnswer::denied;
            }
        }
    }
    if (anyNode) {
        return HidAccessAnswer::granted;
    }
    // Without the receiver there is nothing to try; the installed rule opens it once it comes.
    return core_->installer.isInstalled() ? HidAccessAnswer::granted : HidAccessAnswer::unknown;
}

bool LinuxHidSystem::requestListenAccess() {
    if (checkListenAccess() == HidAccessAnswer::granted) {
        return true;
    }
    if (isRequestingAccess_.exchange(true)) {
        return false;
    }
    accessRequest_ = std::jthread([this](std::stop_token stop) {
        (void)core_->installer.install(std::move(stop));
        isRequestingAccess_ = false;
    });
    return false;
}

bool LinuxHidSystem::isReceiverPresent() const {
    return std::ranges::any_of(scanHidInterfaces(core_->layout), [this](const SysfsHidInterface& interface) {
        return isIdentity(interface.properties, core_->receiverVendorID, core_->receiverProductID);
    });
}

namespace {

constexpr std::string_view mappingKey = "UserKeyMapping";
constexpr std::string_view sourceKey = "HIDKeyboardModifierMappingSrc";
constexpr std::string_view destinationKey = "HIDKeyboardModifierMappingDst";

// The kernel numbers each interface it names ("0003:3554:FA09.0007"); the number is new for every
// plug-in, as a registry ID is.
std::uint64_t registryIDOf(const std::string& id) {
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
    Executor& mainLoop;
    std::weak_ptr<LinuxHidSystem::Core> core;
    std::weak_ptr<MainLoopGuard> guard;
    std::function<void()> onKeysChangedHands;

    // The guard watches the main loop only while keys are taken.
    void afterTaking() const {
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

    std::optional<HidProperty> property(std::string_view key) const override {
        if (key != mappingKey) {
            const HidProperty* found = device_->property(key);
            return found != nullptr ? std::optional(*found) : std::nullopt;
        }
        HidProperty::List entries;
        for (const std::uint32_t usage : device_->takenKeys()) {
            const std::uint64_t packed = (std::uint64_t{usage >> 16} << 32) | (usage & 0xFFFF);
            entries.emplace_back(
                HidProperty::Dictionary{{std::string(sourceKey), static_cast<std::int64_t>(packed)},
                                        {std::string(destinationKey), 0}});
        }
        return entries;
    }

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
            const std::uint64_t page = packed >> 32;
            const std::uint64_t usage = packed & 0xFFFFFFFF;
            if (page > 0xFFFF || usage > 0xFFFF) {
                return hid_return::error;
            }
            usages.insert(static_cast<std::uint32_t>((page << 16) | usage));
        }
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
        relay_->afterTaking();
        return answer;
    }

private:
    std::shared_ptr<LinuxHidDevice> device_;
    std::shared_ptr<const TakingRelay> relay_;
};

class KeyMappingServices final : public HidEventServices {
public:
    KeyMappingServices(std::shared_ptr<LinuxHidSystem::Core> core, Executor& mainLoop,
                       std::chrono::milliseconds stallLimit, std::function<void()> onKeysChangedHands)
        : core_(std::move(core))
        , relay_(
              std::make_shared<TakingRelay>(TakingRelay{mainLoop, core_, {}, std::move(onKeysChangedHands)}))
        , guard_(std::make_shared<MainLoopGuard>(
              mainLoop, std::chrono::milliseconds(std::max<std::int64_t>(stallLimit.count() / 3, 1)),
              stallLimit,
              [weak = std::weak_ptr(core_)] {
                  if (const auto core = weak.lock()) {
                      logger(LogCategory::device).error("The main loop stopped answering: the keys go back.");
                      core->releaseAllKeys();
                  }
              },
              [weakRelay = std::weak_ptr(relay_)] {
                  logger(LogCategory::device).info("The main loop answers again.");
                  if (const auto relay = weakRelay.lock(); relay && relay->onKeysChangedHands) {
                      relay->onKeysChangedHands();
                  }
              })) {
        relay_->guard = guard_;
        // Nothing is taken yet: nothing to guard.
        guard_->setWatching(false);
    }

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
    std::shared_ptr<LinuxHidSystem::Core> core_;
    std::shared_ptr<TakingRelay> relay_;
    std::shared_ptr<MainLoopGuard> guard_;
};

} // namespace

bool LinuxHidSystem::Core::anyKeysTaken() {
    const std::scoped_lock lock(mutex);
    return std::ranges::any_of(devices, [](const auto& entry) { return !entry.second->takenKeys().empty(); });
}

void LinuxHidSystem::Core::releaseAllKeys() {
    std::vector<std::shared_ptr<LinuxHidDevice>> present;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [id, device] : devices) {
            present.push_back(device);
        }
    }
    for (const auto& device : present) {
        device->releaseKeys();
    }
}

std::unique_ptr<HidEventServices> LinuxHidSystem::keyMappingServices(Executor& mainLoop,
                                                                     std::function<void()> onKeysChangedHands,
                                                                     std::chrono::milliseconds stallLimit) {
    return std::make_unique<KeyMappingServices>(core_, mainLoop, stallLimit, std::move(onKeysChangedHands));
}

} // namespace kestrune
