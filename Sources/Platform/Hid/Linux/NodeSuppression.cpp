#include "Platform/Hid/Linux/NodeSuppression.hpp"

#include "Platform/Logging/Log.hpp"

#include <cerrno>
#include <cstring>
#include <linux/input.h>
#include <spdlog/spdlog.h>
#include <utility>

namespace kestrune {

NodeSuppression::NodeSuppression(std::string virtualName)
    : virtualName_(std::move(virtualName)) {}

NodeSuppression::Answer NodeSuppression::take(InputNode& node, std::unordered_set<std::uint32_t> usages) {
    taken_ = std::move(usages);
    if (taken_.empty()) {
        giveBack(node);
        return Answer::applied;
    }
    if (isGrabbed()) {
        return Answer::applied;
    }
    return grabOnceUp(node);
}

NodeSuppression::Answer NodeSuppression::grabOnceUp(InputNode& node) {
    // Only the kernel knows the keys that went down before the node was opened, and the presses
    // not read yet; the grab waits for those too, or the desktop would never see them come up.
    if (const auto down = node.keysDown()) {
        physicalDown_.reset();
        for (const std::uint16_t code : *down) {
            if (code < KEY_CNT) {
                physicalDown_.set(code);
            }
        }
    } else {
        logger(LogCategory::device)
            .warn("the keys held on the keyboard's node cannot be asked ({}): only those seen going "
                  "down are waited for",
                  std::strerror(down.error()));
    }
    if (physicalDown_.any()) {
        pending_ = true;
        return Answer::deferred;
    }
    return grab(node);
}

NodeSuppression::Answer NodeSuppression::grab(InputNode& node) {
    // The stand-in exists before the grab, so that no frame falls between the two, and the desktop
    // has opened it.
    if (openings_) {
        return Answer::awaitsStandIn;
    }
    if (!prepared_) {
        pending_ = true;
        if (standIn_ == StandIn::none) {
            standIn_ = StandIn::wanted;
        }
        return Answer::awaitsStandIn;
    }
    pending_ = false;
    std::unique_ptr<UinputDevice> standIn = std::move(prepared_);
    const ContinuousClock::time_point asked = ContinuousClock::now();
    if (const int error = node.setGrabbed(true); error != 0) {
        if (error != EBUSY) {
            logger(LogCategory::device)
                .error("The keyboard's node cannot be grabbed: {}", std::strerror(error));
        }
        return error == EBUSY ? Answer::busy : Answer::failed;
    }
    virtual_ = std::move(standIn);
    grabbedAt_ = asked;
    return Answer::applied;
}

std::optional<UinputSetup> NodeSuppression::standInRequest(const InputNode& node) {
    if (standIn_ != StandIn::wanted) {
        return std::nullopt;
    }
    standIn_ = StandIn::beingMade;
    const InputNodeCapabilities capabilities = node.capabilities();
    return UinputSetup{.name = virtualName_,
                       .keys = capabilities.keys,
                       .relativeAxes = capabilities.relativeAxes,
                       .leds = capabilities.leds};
}

NodeSuppression::Answer
NodeSuppression::standInMade(InputNode& node, std::expected<std::unique_ptr<UinputDevice>, std::string> made,
                             std::unique_ptr<EventNodeOpenWatch> openings) {
    standIn_ = StandIn::none;
    if (!made) {
        logger(LogCategory::device).error("The keys cannot be taken over: {}", made.error());
        pending_ = false;
        return Answer::failed;
    }
    // Given back (or grabbed) while it was made: it goes unused.
    if (!pending_ || isGrabbed()) {
        return Answer::applied;
    }
    prepared_ = std::move(*made);
    if (openings && openings->outcome() == EventNodeOpenWatch::Outcome::waiting) {
        openings_ = std::move(openings);
        return Answer::awaitsStandIn;
    }
    return grabOnceUp(node);
}

int NodeSuppression::companionDescriptor() const {
    if (virtual_) {
        return virtual_->pollDescriptor();
    }
    return openings_ ? openings_->pollDescriptor() : -1;
}

std::optional<NodeSuppression::Answer> NodeSuppression::companionReadable(InputNode& node) {
    if (!openings_) {
        passLedsBack(node);
        return std::nullopt;
    }
    if (openings_->outcome() == EventNodeOpenWatch::Outcome::waiting) {
        return std::nullopt;
    }
    if (openings_->outcome() == EventNodeOpenWatch::Outcome::timedOut) {
        logger(LogCategory::device)
            .info("no program opened the stand-in of the keyboard's node in time: its keys are taken "
                  "all the same");
    }
    openings_.reset();
    return grabOnceUp(node);
}

void NodeSuppression::giveBack(InputNode& node) {
    pending_ = false;
    openings_.reset();
    prepared_.reset();
    if (!virtual_) {
        return;
    }
    // What was read of a frame not yet ended goes nowhere: its keys are released with the rest.
    forwarded_.clear();
    frameStart_ = 0;
    for (std::uint16_t code = 0; code < KEY_CNT; ++code) {
        if (virtualDown_.test(code)) {
            forward(EV_KEY, code, 0);
        }
    }
    if (!forwarded_.empty()) {
        forward(EV_SYN, SYN_REPORT, 0);
        virtual_->writeFrames(forwarded_);
    }
    forwarded_.clear();
    virtualDown_.reset();
    node.setGrabbed(false);
    virtual_.reset();
}

void NodeSuppression::passLedsBack(InputNode& node) {
    if (!virtual_) {
        return;
    }
    for (const LedState& led : virtual_->takeLedChanges()) {
        if (const int error = node.setLed(led.code, led.isOn); error != 0) {
            logger(LogCategory::device)
                .debug("an LED of the keyboard cannot be set: {}", std::strerror(error));
        }
    }
}

void NodeSuppression::forward(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event& event = forwarded_.emplace_back();
    event.type = type;
    event.code = code;
    event.value = value;
}

void NodeSuppression::endFrame() {
    if (forwarded_.size() > frameStart_) {
        forward(EV_SYN, SYN_REPORT, 0);
        frameStart_ = forwarded_.size();
    }
    pendingScan_.reset();
}

void NodeSuppression::flush() {
    if (virtual_ && frameStart_ > 0) {
        virtual_->writeFrames(std::span<const input_event>(forwarded_.data(), frameStart_));
    }
    // The frame being read stays, for the batch that ends it.
    forwarded_.erase(forwarded_.begin(), forwarded_.begin() + static_cast<std::ptrdiff_t>(frameStart_));
    frameStart_ = 0;
}

void NodeSuppression::feed(InputNode& node, std::span<const InputEventRecord> events) {
    for (const InputEventRecord& event : events) {
        if (event.type == EV_SYN) {
            if (event.code == SYN_REPORT) {
                endFrame();
            } else {
                // After lost events only the resynchronising changes count.
                pendingScan_.reset();
            }
            continue;
        }
        if (event.type == EV_MSC) {
            // A scan names the usage of the key that follows it, which says whether it is taken.
            if (event.code == MSC_SCAN) {
                pendingScan_ = static_cast<std::uint32_t>(event.value);
            }
            continue;
        }
        std::optional<std::uint32_t> usage;
        const bool isKey = event.type == EV_KEY && event.code < KEY_CNT;
        if (isKey) {
            if (event.value != 2) {
                physicalDown_.set(event.code, event.value == 1);
            }
            usage = std::exchange(pendingScan_, std::nullopt);
            if (usage) {
                usageOfCode_.note(event.code, *usage);
            } else {
                usage = usageOfCode_.of(event.code);
            }
        }
        // A key that went down to the system stays the system's until it is up, however the taken
        // set changed meanwhile: its release must reach the desktop too.
        const bool heldBySystem = isKey && virtualDown_.test(event.code);
        // What the kernel had stamped before the grab was asked for is queued for the desktop too:
        // it reads it from the node, and would hear it twice.
        if (!virtual_ || event.time < grabbedAt_ || (usage && taken_.contains(*usage) && !heldBySystem)) {
            continue;
        }
        forward(event.type, event.code, event.value);
        if (isKey && event.value != 2) {
            virtualDown_.set(event.code, event.value == 1);
        }
    }
    flush();
    // Not in the middle of the batch: what follows the release in it was sent to the desktop too,
    // and would come to it twice through the stand-in.
    if (pending_ && standIn_ == StandIn::none && physicalDown_.none()) {
        grabOnceUp(node);
    }
}

} // namespace kestrune
