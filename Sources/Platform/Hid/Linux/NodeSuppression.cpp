#include "Platform/Hid/Linux/NodeSuppression.hpp"

#include "Platform/Logging/Log.hpp"

#include <cerrno>
#include <cstring>
#include <linux/input.h>
#include <spdlog/spdlog.h>
#include <utility>

namespace kestrune {

NodeSuppression::NodeSuppression(UinputPort& uinput, std::string virtualName)
    : uinput_(uinput)
    , virtualName_(std::move(virtualName)) {}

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
    pending_ = false;
    const InputNodeCapabilities capabilities = node.capabilities();
    // The stand-in exists before the grab, so that no frame falls between the two.
    auto created = UinputDevice::create(uinput_, {.name = virtualName_,
                                                  .keys = capabilities.keys,
                                                  .relativeAxes = capabilities.relativeAxes,
                                                  .miscCodes = capabilities.miscCodes,
                                                  .leds = capabilities.leds});
    if (!created) {
        logger(LogCategory::device).error("The keys cannot be taken over: {}", created.error());
        return Answer::failed;
    }
    if (const int error = node.setGrabbed(true); error != 0) {
        if (error != EBUSY) {
            logger(LogCategory::device)
                .error("The keyboard's node cannot be grabbed: {}", std::strerror(error));
        }
        return error == EBUSY ? Answer::busy : Answer::failed;
    }
    virtual_ = std::move(*created);
    return Answer::applied;
}

void NodeSuppression::giveBack(InputNode& node) {
    pending_ = false;
    if (!virtual_) {
        return;
    }
    frame_.clear();
    for (std::uint16_t code = 0; code < KEY_CNT; ++code) {
        if (virtualDown_.test(code)) {
            frame_.push_back({.type = EV_KEY, .code = code, .value = 0});
        }
    }
    if (!frame_.empty()) {
        virtual_->writeFrame(frame_);
    }
    frame_.clear();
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

void NodeSuppression::endFrame() {
    if (virtual_ && !frame_.empty()) {
        frames_.insert(frames_.end(), frame_.begin(), frame_.end());
        frames_.push_back({.type = EV_SYN, .code = SYN_REPORT, .value = 0});
    }
    frame_.clear();
    pendingScan_.reset();
}

void NodeSuppression::flush(InputNode& node) {
    if (!virtual_) {
        frames_.clear();
        return;
    }
    // Whole frames a write, with so few scans that what the kernel hands back for them never
    // overwrites an LED the desktop set before the write (one frame's own scans, however many).
    const std::span<const UinputEvent> frames(frames_);
    std::size_t written = 0;
    std::size_t frameStart = 0;
    std::size_t scansBefore = 0;
    std::size_t scansInFrame = 0;
    const auto write = [&](std::size_t end) {
        virtual_->writeFrames(frames.subspan(written, end - written));
        passLedsBack(node);
        written = end;
    };
    for (std::size_t index = 0; index < frames.size(); ++index) {
        if (frames[index].type == EV_MSC) {
            ++scansInFrame;
        } else if (frames[index].type == EV_SYN) {
            if (scansBefore > 0 && scansBefore + scansInFrame > scansAWrite) {
                write(frameStart);
                scansBefore = 0;
            }
            scansBefore += std::exchange(scansInFrame, 0);
            frameStart = index + 1;
        }
    }
    if (written < frames.size()) {
        write(frames.size());
    }
    frames_.clear();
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
        if (event.type == EV_MSC && event.code == MSC_SCAN) {
            // Held back until the key it names says whether it is taken.
            pendingScan_ = static_cast<std::uint32_t>(event.value);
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
                usageOfCode_.insert_or_assign(event.code, *usage);
            } else if (const auto known = usageOfCode_.find(event.code); known != usageOfCode_.end()) {
                usage = known->second;
            }
        }
        // A key that went down to the system stays the system's until it is up, however the taken
        // set changed meanwhile: its release must reach the desktop too.
        const bool heldBySystem = isKey && virtualDown_.test(event.code);
        if (!virtual_ || (usage && taken_.contains(*usage) && !heldBySystem)) {
            continue;
        }
        if (usage && event.type == EV_KEY) {
            frame_.push_back({.type = EV_MSC, .code = MSC_SCAN, .value = static_cast<std::int32_t>(*usage)});
        }
        frame_.push_back({.type = event.type, .code = event.code, .value = event.value});
        if (isKey && event.value != 2) {
            virtualDown_.set(event.code, event.value == 1);
        }
    }
    flush(node);
    // Not in the middle of the batch: what follows the release in it was sent to the desktop too,
    // and would come to it twice through the stand-in.
    if (pending_ && physicalDown_.none()) {
        grabOnceUp(node);
    }
}

} // namespace kestrune
