#pragma once

// Event nodes and a change monitor in memory, for the Linux HID system's input thread: each is
// readable through an eventfd exactly while something waits, as the kernel's are.

#include "Platform/Hid/Linux/DeviceChangeMonitor.hpp"
#include "Platform/Hid/Linux/InputNode.hpp"
#include "Platform/Input/UinputDevice.hpp"

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace kestrune::testing {

// What one node has been through; shared between the test and the node, which the input thread owns.
struct FakeNodeFeed {
    FakeNodeFeed();
    ~FakeNodeFeed();

    // A node reading this feed, as the opener gives it.
    static std::unique_ptr<InputNode> node(const std::shared_ptr<FakeNodeFeed>& feed);

    // Thread-safe. The node's keys go down and up with the key events pushed, as the kernel's do; an
    // event without a time is stamped now.
    void push(std::vector<InputEventRecord> events);
    void unplug();
    // Keys held before the node was opened, with no event of theirs to read.
    void holdUnseen(const std::vector<std::uint16_t>& keys);
    // What the node answers when asked which keys are down: the keys down, or `keysDownError`.
    std::expected<std::vector<std::uint16_t>, int> keysDown() const;
    std::atomic<int> keysDownError = 0;
    mutable std::atomic<int> keysDownAsked = 0;

    int descriptor = -1;
    mutable std::mutex mutex;
    std::deque<InputEventRecord> waiting;
    bool isGone = false;
    std::atomic<int> opens = 0;
    std::atomic<int> closes = 0;
    std::atomic<int> readsAfterGone = 0;
    // What a grab answers (0 or an errno), and whether the node is grabbed now. A grab waits while
    // `grabHeld` is set, as one whose driver does not answer.
    std::atomic<int> grabAnswer = 0;
    std::atomic<bool> grabHeld = false;
    std::atomic<bool> isGrabbed = false;
    InputNodeCapabilities capabilities;
    // Every LED the node was asked to set, in order.
    std::vector<LedState> ledsSet() const;
    void recordLed(LedState led);

private:
    mutable std::mutex ledsMutex_;
    std::vector<LedState> ledsSet_;
    // Guarded by `mutex`.
    std::set<std::uint16_t> down_;
};

class FakeNodeOpener final : public InputNodeOpener {
public:
    // A node that opens, from now on if it refused before; its feed stays valid while the opener lives.
    std::shared_ptr<FakeNodeFeed> add(const std::filesystem::path& node);
    // A node whose opening fails with `error`.
    void refuse(const std::filesystem::path& node, int error);

    std::expected<std::unique_ptr<InputNode>, int> open(const std::filesystem::path& node) override;

private:
    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_ptr<FakeNodeFeed>> feeds_;
    std::map<std::filesystem::path, int> refusals_;
};

class FakeChangeMonitor final : public DeviceChangeMonitor {
public:
    FakeChangeMonitor();
    ~FakeChangeMonitor() override;

    // Thread-safe: one change notice.
    void announce() const;

    int pollDescriptor() const override { return descriptor_; }
    bool drain() override;

private:
    int descriptor_;
};

} // namespace kestrune::testing
