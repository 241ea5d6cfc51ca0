#pragma once

#include "Platform/Hid/HidDevice.hpp"
#include "Platform/Hid/Linux/DirectKeyEdges.hpp"
#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"
#include "Platform/Hid/Linux/InputLoop.hpp"
#include "Platform/Hid/Linux/LinuxHidSystem.hpp"
#include "Platform/Hid/Linux/MainLoopKeyValues.hpp"
#include "Platform/Hid/Linux/NodeSuppression.hpp"
#include "Platform/Hid/Linux/SysfsHidTree.hpp"
#include "Platform/Input/EventNodeOpenWatch.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrune {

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
    // Whether every node holds the keys asked for: grabbed, so that they reach only this process.
    bool holdsTakenKeys() const;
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
    // For a batch with values of taken keys that the main loop acts on: the device is behind the
    // main loop for as long as the returned handle, or a copy of it, lives.
    std::shared_ptr<void> waitForMainLoop();

private:
    // The system, while its input thread runs: the application may hold a device past the system's
    // shutdown, when there is no node left to read, grab or give back.
    std::shared_ptr<LinuxHidSystem::Core> liveCore() const;
    void closeNodes();
    // Hands the node to the input thread to read; under `nodesMutex_`.
    void readNode(const LinuxHidSystem::Core& core, std::unique_ptr<InputNode> node, const std::string& name);
    // One node's answer to request `request`, on the input thread.
    void nodeAnswered(std::uint64_t request, NodeSuppression::Answer answer);
    // Under `nodesMutex_`.
    void giveBackNodes(const LinuxHidSystem::Core& core);

    // What the stand-in thread hands the input thread: the stand-in, or why it could not be made,
    // and the watch of its opening, if any.
    struct MadeStandIn {
        std::unique_ptr<EventNodeOpenWatch> openings;
        std::expected<std::unique_ptr<UinputDevice>, std::string> device;
    };
    // What the input thread keeps for one opened node.
    struct NodeState {
        explicit NodeState(const std::string& name)
            : suppression("Kestrune " + name) {}
        EvdevFrameDecoder decoder;
        std::vector<DecodedKeyValue> values;
        NodeSuppression suppression;
        MainLoopKeyValues mainLoopValues;
        DirectKeyEdges directKeys;
        // Set on the main loop before the node is asked anything.
        InputLoop::NodeToken token{};
        // The request whose answer waits for the stand-in being made.
        std::optional<std::uint64_t> answerOwed;
        // Whether the node is grabbed, for other threads.
        std::atomic<bool> isGrabbed = false;
        // As the suppression's, noting whether the node is grabbed after each; giving the node back
        // lets go first of what its keys hold, as their up edges will not come here.
        NodeSuppression::Answer take(InputNode& node, std::unordered_set<std::uint32_t> usages) {
            if (usages.empty()) {
                directKeys.releaseAll();
            }
            const NodeSuppression::Answer answer = suppression.take(node, std::move(usages));
            noteGrab();
            return answer;
        }
        void feed(InputNode& node, std::span<const InputEventRecord> events) {
            suppression.feed(node, events);
            noteGrab();
        }
        NodeSuppression::Answer standInMade(InputNode& node, MadeStandIn& made) {
            const NodeSuppression::Answer answer =
                suppression.standInMade(node, std::move(made.device), std::move(made.openings));
            noteGrab();
            return answer;
        }
        std::optional<NodeSuppression::Answer> companionReadable(InputNode& node) {
            const std::optional<NodeSuppression::Answer> answer = suppression.companionReadable(node);
            noteGrab();
            return answer;
        }
        void noteGrab() { isGrabbed.store(suppression.isGrabbed(), std::memory_order_release); }
        void giveBack(InputNode& node) { take(node, {}); }
    };
    // On the input thread: has the stand-in the node's suppression asks for made on the core's
    // stand-in thread, and handed back to the node, whose owed answer is then given.
    void makeStandIn(const std::shared_ptr<NodeState>& state, const InputNode& node);
    // On the input thread: the answer owed to the request that waited for the stand-in, if any.
    static void giveOwedAnswer(const std::weak_ptr<LinuxHidDevice>& weakSelf, NodeState& state,
                               NodeSuppression::Answer answer);
    // On the input thread: posts the edges of the batch's taken keys that the table says to, and
    // flags them, while nothing of the device waits for the main loop; whether a taken key's value
    // is left for the main loop.
    bool postTakenKeys(NodeState& state, const DirectKeyTable* table) const;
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
    // How many batches the main loop has still to handle, of those `waitForMainLoop` was asked for.
    std::shared_ptr<std::atomic<int>> behindMainLoop_ = std::make_shared<std::atomic<int>>(0);
};

// What a node that would not open says of the access: refused for want of permission, else failed.
HidReturn nodeOpenAnswer(int error);

} // namespace kestrune
