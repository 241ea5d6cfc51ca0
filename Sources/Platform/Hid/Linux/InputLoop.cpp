#include "Platform/Hid/Linux/InputLoop.hpp"

#include "Platform/Logging/Log.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kestrune {

namespace {

// Level-triggered unless `edges`: an edge-triggered descriptor is told of again only once more
// arrived, which spares the kernel looking at it again before each wait.
void watch(int epoll, int descriptor, std::uint64_t token, bool edges = false) {
    epoll_event event{};
    event.events = EPOLLIN | (edges ? EPOLLET : 0U);
    event.data.u64 = token;
    if (::epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event) != 0) {
        logger(LogCategory::device).error("an input node cannot be watched: {}", std::strerror(errno));
    }
}

} // namespace

InputLoop::InputLoop(std::unique_ptr<DeviceChangeMonitor> monitor, std::function<void()> onDevicesChanged,
                     Wait wait)
    : monitor_(std::move(monitor))
    , onDevicesChanged_(std::move(onDevicesChanged))
    , wait_(wait ? std::move(wait) : [](int epoll, epoll_event* events, int capacity) {
        return ::epoll_wait(epoll, events, capacity, -1);
    }) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeup_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wakeup_ < 0) {
        throw std::runtime_error(std::string("the input thread cannot wait: ") + std::strerror(errno));
    }
    watch(epoll_, wakeup_, wakeupToken);
    if (monitor_) {
        watch(epoll_, monitor_->pollDescriptor(), monitorToken);
    }
    thread_ = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

InputLoop::~InputLoop() {
    thread_.request_stop();
    wake();
    thread_.join();
    nodes_.clear();
    ::close(wakeup_);
    ::close(epoll_);
}

InputLoop::NodeToken InputLoop::add(std::unique_ptr<InputNode> node, NodeSink sink, Companion companion,
                                    NodeWork onDropped) {
    NodeToken token = 0;
    {
        const std::scoped_lock lock(mutex_);
        token = nextToken_++;
        commands_.push_back({token,
                             std::make_unique<Entry>(Entry{.node = std::move(node),
                                                           .sink = std::move(sink),
                                                           .companion = std::move(companion),
                                                           .onDropped = std::move(onDropped)}),
                             {},
                             {}});
    }
    wake();
    return token;
}

void InputLoop::remove(NodeToken token) {
    {
        const std::scoped_lock lock(mutex_);
        commands_.push_back({token, nullptr, {}, {}});
    }
    wake();
}

void InputLoop::runOnNode(NodeToken token, NodeWork work, std::function<void()> whenGone) {
    {
        const std::scoped_lock lock(mutex_);
        commands_.push_back({token, nullptr, std::move(work), std::move(whenGone)});
    }
    wake();
}

void InputLoop::wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wakeup_, &one, sizeof one);
}

void InputLoop::run(std::stop_token stop) {
    waitForNodes(stop);
    // What was asked last (giving keys back, say) is not lost to the end.
    applyCommands();
}

void InputLoop::waitForNodes(const std::stop_token& stop) {
    std::array<epoll_event, 16> ready{};
    while (!stop.stop_requested()) {
        const int count = wait_(epoll_, ready.data(), static_cast<int>(ready.size()));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            // No one would read the nodes any more: grabbed, they would leave the keyboard dead.
            logger(LogCategory::device)
                .error("the input thread stopped waiting, and every key goes back: {}", std::strerror(errno));
            while (!nodes_.empty()) {
                drop(nodes_.begin());
            }
            return;
        }
        for (int index = 0; index < count; ++index) {
            const NodeToken token = ready[static_cast<std::size_t>(index)].data.u64;
            if (token == wakeupToken) {
                std::uint64_t value = 0;
                [[maybe_unused]] const auto read = ::read(wakeup_, &value, sizeof value);
                applyCommands();
            } else if (token == monitorToken) {
                if (monitor_->drain() && onDevicesChanged_) {
                    onDevicesChanged_();
                }
            } else if ((token & companionBit) != 0) {
                readCompanion(token & ~companionBit);
            } else {
                readNode(token);
            }
        }
    }
}

void InputLoop::applyCommands() {
    std::vector<Command> commands;
    {
        const std::scoped_lock lock(mutex_);
        commands.swap(commands_);
    }
    for (Command& command : commands) {
        if (command.entry) {
            // A node's read takes everything waiting, so its readiness is needed only when more comes.
            watch(epoll_, command.entry->node->pollDescriptor(), command.token, true);
            nodes_.emplace(command.token, std::move(*command.entry));
        } else if (command.work) {
            // The work meets the node as its reader knows it: what the node gave so far is read
            // first (a grab would otherwise pass on through its stand-in what the desktop had seen).
            if (nodes_.contains(command.token)) {
                readNode(command.token);
            }
            if (const auto found = nodes_.find(command.token); found != nodes_.end()) {
                command.work(*found->second.node);
                followCompanion(command.token, found->second);
            } else if (command.whenGone) {
                command.whenGone();
            }
        } else if (const auto found = nodes_.find(command.token); found != nodes_.end()) {
            unwatch(found->second);
            nodes_.erase(found);
        }
    }
}

void InputLoop::readNode(NodeToken token) {
    const auto found = nodes_.find(token);
    if (found == nodes_.end()) {
        return;
    }
    batch_.clear();
    const InputNode::ReadResult result = found->second.node->read(batch_);
    if (!batch_.empty() && found->second.sink) {
        found->second.sink(*found->second.node, batch_);
    }
    if (result == InputNode::ReadResult::gone) {
        drop(found);
    } else {
        followCompanion(token, found->second);
    }
}

void InputLoop::readCompanion(NodeToken token) {
    if (const auto found = nodes_.find(token); found != nodes_.end() && found->second.companion.onReadable) {
        found->second.companion.onReadable(*found->second.node);
        followCompanion(token, found->second);
    }
}

void InputLoop::followCompanion(NodeToken token, Entry& entry) {
    // A node's companion is given up (-1) in one step and a new one made in a later step, so a
    // reused descriptor number is always seen as a change.
    const int current = entry.companion.descriptor ? entry.companion.descriptor() : -1;
    if (current == entry.watchedCompanion) {
        return;
    }
    // A closed descriptor has already left the set; removing it again fails harmlessly.
    if (entry.watchedCompanion >= 0) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, entry.watchedCompanion, nullptr);
    }
    if (current >= 0) {
        watch(epoll_, current, token | companionBit);
    }
    entry.watchedCompanion = current;
}

void InputLoop::drop(std::unordered_map<NodeToken, Entry>::iterator found) {
    Entry& entry = found->second;
    unwatch(entry);
    if (entry.onDropped) {
        entry.onDropped(*entry.node);
    }
    nodes_.erase(found);
}

void InputLoop::unwatch(Entry& entry) {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, entry.node->pollDescriptor(), nullptr);
    if (entry.watchedCompanion >= 0) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, entry.watchedCompanion, nullptr);
    }
}

} // namespace kestrune
