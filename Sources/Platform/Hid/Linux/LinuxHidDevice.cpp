#include "Platform/Hid/Linux/LinuxHidDevice.hpp"

#include "Platform/Hid/Linux/LinuxHidSystemCore.hpp"

#include <algorithm>
#include <cerrno>
#include <expected>
#include <string>
#include <utility>

namespace kestrune {

namespace {

std::string HIDText(const HidProperties& properties, std::string_view key) {
    const auto found = properties.find(key);
    return found != properties.end() && found->second.text() != nullptr ? *found->second.text()
                                                                        : std::string();
}

} // namespace

HidReturn nodeOpenAnswer(int error) {
    return error == EACCES || error == EPERM ? hid_return::notPermitted : hid_return::error;
}

std::shared_ptr<LinuxHidSystem::Core> LinuxHidDevice::liveCore() const {
    auto core = core_.lock();
    return core && core->loop ? core : nullptr;
}

HidReturn LinuxHidDevice::open() {
    if (openCount_ > 0) {
        ++openCount_;
        return hid_return::success;
    }
    const auto core = liveCore();
    if (!core) {
        return hid_return::error;
    }
    const std::string name = HIDText(interface_.properties, hid_key::product);
    // Each node is read as soon as it is open: its queue fills from then on, and opening the next
    // takes milliseconds, longer than the queue lasts in a burst.
    for (const auto& path : interface_.eventNodes) {
        auto node = core->opener->open(path);
        const std::scoped_lock lock(nodesMutex_);
        if (!node) {
            for (const OpenedNode& opened : nodes_) {
                core->loop->remove(opened.token);
            }
            nodes_.clear();
            return nodeOpenAnswer(node.error());
        }
        readNode(*core, std::move(*node), name);
    }
    ++openCount_;
    return hid_return::success;
}

void LinuxHidDevice::readNode(const LinuxHidSystem::Core& core, std::unique_ptr<InputNode> node,
                              const std::string& name) {
    auto state = std::make_shared<NodeState>(name);
    const auto token = core.loop->add(
        std::move(node),
        [weakSelf = weak_from_this(), weakCore = core_, state](InputNode& opened,
                                                               std::span<const InputEventRecord> events) {
            state->feed(opened, events);
            if (const auto self = weakSelf.lock()) {
                self->makeStandIn(state, opened);
            }
            state->values.clear();
            for (const InputEventRecord& event : events) {
                state->decoder.feed(event, state->values);
            }
            state->mainLoopValues.thin(state->values, state->suppression.isGrabbed(),
                                       state->suppression.takenUsages());
            // Most batches of a flood leave nothing for the main loop, and nothing to post.
            if (state->values.empty()) {
                return;
            }
            const auto self = weakSelf.lock();
            const auto owner = weakCore.lock();
            if (!self || !owner) {
                return;
            }
            const bool waitsForMainLoop = self->postTakenKeys(*state, owner->directKeys.current().get());
            owner->deliver(self, state->values, waitsForMainLoop);
        },
        {.descriptor = [state] { return state->suppression.companionDescriptor(); },
         .onReadable =
             [weakSelf = weak_from_this(), state](InputNode& opened) {
                 if (const auto answer = state->companionReadable(opened)) {
                     giveOwedAnswer(weakSelf, *state, *answer);
                 }
             }},
        // Unplugged (or no longer read): what the stand-in and the node's keys hold comes up at once.
        [state](InputNode& opened) { state->giveBack(opened); });
    state->token = token;
    nodes_.push_back({token, std::move(state)});
}

void LinuxHidDevice::closeNodes() {
    const std::scoped_lock lock(nodesMutex_);
    if (const auto core = liveCore()) {
        for (const OpenedNode& node : nodes_) {
            // Closing a grabbed node gives it back; what the stand-in holds is released first.
            core->loop->runOnNode(node.token,
                                  [state = node.state](InputNode& opened) { state->giveBack(opened); });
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
        core.loop->runOnNode(node.token,
                             [state = node.state](InputNode& opened) { state->giveBack(opened); });
    }
}

bool LinuxHidDevice::postTakenKeys(NodeState& state, const DirectKeyTable* table) const {
    // Once the guard gave the keys back nothing reaches the main loop, and nothing is posted here.
    if (releasedByGuard_) {
        return false;
    }
    bool behind = behindMainLoop_->load(std::memory_order_acquire) > 0;
    bool waitsForMainLoop = false;
    for (DecodedKeyValue& value : state.values) {
        const std::uint32_t usage = value.usagePage << 16 | value.usage;
        const bool isDown = value.value != 0;
        // An up edge comes here whether or not its key is still taken: it may end what was posted.
        if (!isDown || (state.suppression.isGrabbed() && state.suppression.takenUsages().contains(usage))) {
            value.postedByInputThread = state.directKeys.post(table, usage, isDown, behind);
        }
        if (!value.postedByInputThread && state.suppression.takenUsages().contains(usage)) {
            // What comes after waits for this, so that the desktop gets the keys in order.
            behind = true;
            waitsForMainLoop = true;
        }
    }
    return waitsForMainLoop;
}

std::shared_ptr<void> LinuxHidDevice::waitForMainLoop() {
    behindMainLoop_->fetch_add(1, std::memory_order_acq_rel);
    return {nullptr, [count = behindMainLoop_](void*) { count->fetch_sub(1, std::memory_order_acq_rel); }};
}

namespace {

HidReturn answerOf(NodeSuppression::Answer answer) {
    switch (answer) {
    case NodeSuppression::Answer::applied:
    case NodeSuppression::Answer::deferred:
    case NodeSuppression::Answer::awaitsStandIn:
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
    const auto core = liveCore();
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
                const NodeSuppression::Answer answer = state->take(opened, usages);
                const auto self = weakSelf.lock();
                if (!self) {
                    return;
                }
                if (answer == NodeSuppression::Answer::awaitsStandIn) {
                    state->answerOwed = request;
                    self->makeStandIn(state, opened);
                    return;
                }
                state->answerOwed.reset();
                self->nodeAnswered(request, answer);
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

void LinuxHidDevice::makeStandIn(const std::shared_ptr<NodeState>& state, const InputNode& node) {
    auto setup = state->suppression.standInRequest(node);
    const auto core = core_.lock();
    if (!setup || !core) {
        return;
    }
    core->standInMaker.post(
        [weakSelf = weak_from_this(), weakCore = core_, state, setup = std::move(*setup)] {
            const auto owner = weakCore.lock();
            if (!owner) {
                return;
            }
            // Watched before the stand-in is made, so that no opening of it is missed.
            auto made = std::make_shared<MadeStandIn>(
                MadeStandIn{.openings = owner->watchOpenings ? owner->watchOpenings() : nullptr,
                            .device = UinputDevice::create(*owner->uinput, setup)});
            const auto name = made->device ? (*made->device)->inputName() : std::nullopt;
            if (made->openings && name) {
                made->openings->follow(*name, owner->standInWaits);
            } else {
                made->openings.reset();
            }
            owner->loop->runOnNode(
                state->token,
                [weakSelf, state, made](InputNode& opened) {
                    const NodeSuppression::Answer answer = state->standInMade(opened, *made);
                    // Waiting for the desktop to open it, the answer is given once the grab is tried.
                    if (answer != NodeSuppression::Answer::awaitsStandIn) {
                        giveOwedAnswer(weakSelf, *state, answer);
                    }
                },
                // A node that went away meanwhile cannot keep them.
                [weakSelf, state] { giveOwedAnswer(weakSelf, *state, NodeSuppression::Answer::failed); });
        });
}

void LinuxHidDevice::giveOwedAnswer(const std::weak_ptr<LinuxHidDevice>& weakSelf, NodeState& state,
                                    NodeSuppression::Answer answer) {
    const auto request = std::exchange(state.answerOwed, std::nullopt);
    if (const auto self = weakSelf.lock(); self && request) {
        self->nodeAnswered(*request, answer);
    }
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
            if (const auto core = liveCore()) {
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

bool LinuxHidDevice::holdsTakenKeys() const {
    const std::scoped_lock lock(nodesMutex_);
    return !taken_.empty() && !releasedByGuard_ && !refusal_ && !nodes_.empty() &&
           std::ranges::all_of(nodes_, [](const OpenedNode& node) {
               return node.state->isGrabbed.load(std::memory_order_acquire);
           });
}

std::vector<std::uint32_t> LinuxHidDevice::takenKeys() const {
    const std::scoped_lock lock(nodesMutex_);
    return releasedByGuard_ || refusal_ ? std::vector<std::uint32_t>{} : taken_;
}

void LinuxHidDevice::releaseKeys() {
    const auto core = liveCore();
    const std::scoped_lock lock(nodesMutex_);
    if (!core || taken_.empty()) {
        return;
    }
    ++guardReleases_;
    releasedByGuard_ = true;
    giveBackNodes(*core);
}

} // namespace kestrune
