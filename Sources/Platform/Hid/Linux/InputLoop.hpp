#pragma once

// The input thread: one thread that waits on every opened event node and on the device-change
// monitor at once, reads what arrives and hands it on. Nodes are owned and closed by the thread;
// adding and removing them is thread-safe. A node that reports itself gone (unplugged) is closed
// and dropped at once, its owner told on the input thread; its removal arrives through the change
// monitor. Should waiting itself fail, every node is dropped the same way and the thread ends.

#include "Platform/Hid/Linux/DeviceChangeMonitor.hpp"
#include "Platform/Hid/Linux/InputNode.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

struct epoll_event;

namespace kestrune {

class InputLoop {
public:
    // Runs on the input thread with each batch of events a node gave.
    using NodeSink = std::function<void(InputNode& node, std::span<const InputEventRecord>)>;
    using NodeWork = std::function<void(InputNode& node)>;
    using NodeToken = std::uint64_t;
    // A descriptor that belongs with a node and comes and goes with its state (the virtual device of
    // a grabbed node): `descriptor` says which one it is now (-1: none) and is asked again after each
    // batch, each piece of work on the node and each run of `onReadable`, which runs when it has
    // something to read.
    struct Companion {
        std::function<int()> descriptor;
        NodeWork onReadable;
    };

    // Waits for ready descriptors as `epoll_wait` with no timeout does; tests make it fail.
    using Wait = std::function<int(int epoll, epoll_event* events, int capacity)>;

    // `onDevicesChanged` runs on the input thread after each change notice; `monitor` may be null.
    InputLoop(std::unique_ptr<DeviceChangeMonitor> monitor, std::function<void()> onDevicesChanged,
              Wait wait = {});
    // Stops and joins the thread, closing every node.
    ~InputLoop();

    InputLoop(const InputLoop&) = delete;
    InputLoop& operator=(const InputLoop&) = delete;

    // `onDropped` runs on the input thread, before the node is closed, when it is dropped without a
    // `remove`: it went away, or waiting failed.
    NodeToken add(std::unique_ptr<InputNode> node, NodeSink sink, Companion companion = {},
                  NodeWork onDropped = {});
    // The node is closed soon after; its sink may still run once while this returns.
    void remove(NodeToken token);
    // Runs `work` on the input thread with the node, once what the node gave so far was read and
    // handed on; `whenGone` instead, on the input thread too, when the node is gone. What was asked before
    // the loop is destroyed still runs.
    void runOnNode(NodeToken token, NodeWork work, std::function<void()> whenGone = {});

private:
    struct Entry {
        std::unique_ptr<InputNode> node;
        NodeSink sink;
        Companion companion;
        NodeWork onDropped;
        int watchedCompanion = -1;
    };
    struct Command {
        NodeToken token;
        // An addition; a removal when neither is given.
        std::unique_ptr<Entry> entry;
        NodeWork work;
        std::function<void()> whenGone;
    };

    void run(std::stop_token stop);
    void waitForNodes(const std::stop_token& stop);
    void applyCommands();
    void readNode(NodeToken token);
    void readCompanion(NodeToken token);
    void followCompanion(NodeToken token, Entry& entry);
    void unwatch(Entry& entry);
    void drop(std::unordered_map<NodeToken, Entry>::iterator found);
    void wake() const;

    int epoll_ = -1;
    int wakeup_ = -1;
    std::unique_ptr<DeviceChangeMonitor> monitor_;
    std::function<void()> onDevicesChanged_;
    Wait wait_;
    std::mutex mutex_;
    std::vector<Command> commands_;
    NodeToken nextToken_ = firstNodeToken;
    // Touched by the input thread only.
    std::unordered_map<NodeToken, Entry> nodes_;
    std::vector<InputEventRecord> batch_;
    std::jthread thread_;

    static constexpr NodeToken wakeupToken = 0;
    static constexpr NodeToken monitorToken = 1;
    static constexpr NodeToken firstNodeToken = 2;
    // Set in the token under which a node's companion is watched.
    static constexpr NodeToken companionBit = NodeToken{1} << 63;
};

} // namespace kestrune
