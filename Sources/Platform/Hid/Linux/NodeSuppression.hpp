#pragma once

// Keeping taken-over keys of one event node from the rest of the system. The node is grabbed, so
// that only this process reads it, and a virtual device cloned from its capabilities re-emits every
// frame whose key is not taken, event for event: the whole frames of a batch in one write, so that
// a node that fell behind catches up a system call a batch, not one a frame. The grab waits until
// the kernel says no key of the node is down, those held since before the node was opened included,
// as a key pressed before the grab would otherwise never be released for the system; it is tried
// again after each batch read in which the last key went up. Giving back releases whatever the
// virtual device holds, destroys it and lets the node go. While the node is grabbed the desktop
// sets its LEDs (Caps Lock…) on the virtual device, which passes them back to the keyboard.
//
// The virtual device is made away from the input thread and handed in (`standInRequest`, then
// `standInMade`): making one holds its caller up for milliseconds (tens of them beside a busy udev),
// and a node's queue holds about 20 reports, under 3 ms of a burst at 8 kHz; an input thread that
// stopped reading for it would make the kernel drop the edges of the burst. Until it is there, the
// node stays the desktop's and the grab waits, as it waits for the keys to be up.
//
// A virtual device reaches the desktop only once the desktop opened it, a moment after udev handled
// it: what it passed on before would be lost. So when a watch of its opening comes with it, the grab
// waits for the watch's outcome too (an opening, or its bound), its descriptor standing in for the
// virtual device's as the one to wait on meanwhile; the node stays the desktop's until then.
//
// What the node gave before the grab was asked for, but was read after it, reached the desktop from
// the node already: it is not passed on again (told by the kernel's stamps, on the continuous clock).
//
// The virtual device carries the node's keys, axes and LEDs, and none of its miscellaneous events:
// the kernel hands a uinput device back every miscellaneous event written to it, so a scan forwarded
// with each key would cost the input thread a read a frame and crowd the 16 events the kernel keeps
// for the LEDs. No desktop reads a keyboard's scans: the receiver's own node has already turned them
// into key codes. The kernel drops the grab and the virtual device when the process dies, however
// it dies.
//
// Belongs to the input thread, which reads the node.

#include "Platform/Hid/Linux/InputNode.hpp"
#include "Platform/Hid/Linux/KeyCodeUsages.hpp"
#include "Platform/Input/EventNodeOpenWatch.hpp"
#include "Platform/Input/UinputDevice.hpp"

#include <bitset>
#include <cstdint>
#include <expected>
#include <linux/input.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace kestrune {

class NodeSuppression {
public:
    enum class Answer {
        applied,
        // Waits for the node's keys to be up.
        deferred,
        // Waits for the virtual device, asked for with `standInRequest`; `standInMade` answers.
        awaitsStandIn,
        // Another program holds the node.
        busy,
        failed,
    };

    explicit NodeSuppression(std::string virtualName);

    // The usages (page << 16 | usage, as the node's scans give them) to keep from the system; an
    // empty set gives the node back.
    Answer take(InputNode& node, std::unordered_set<std::uint32_t> usages);
    // Every batch the node gave, in order.
    void feed(InputNode& node, std::span<const InputEventRecord> events);
    // What to make the virtual device of, once after the grab came to wait for one; none otherwise.
    std::optional<UinputSetup> standInRequest(const InputNode& node);
    // The virtual device asked for, or why it could not be made, and the watch of its opening, if
    // any; grabs now unless a key is down, the watch waits or the node was given back meanwhile (the
    // device then goes).
    Answer standInMade(InputNode& node, std::expected<std::unique_ptr<UinputDevice>, std::string> made,
                       std::unique_ptr<EventNodeOpenWatch> openings = nullptr);

    // What to wait on beside the node: the virtual device while the node is grabbed, readable when
    // the desktop set LEDs on it; before, the watch of its opening while the grab waits for it; -1
    // otherwise.
    int companionDescriptor() const;
    // When that descriptor is readable: sets on the node the LEDs the desktop set on the virtual
    // device since the last call; or, once the watch has its outcome, tries the grab that waited for
    // it, whose answer is returned.
    std::optional<Answer> companionReadable(InputNode& node);

    bool isGrabbed() const { return virtual_ != nullptr; }
    // The usages kept from the system while the node is grabbed.
    const std::unordered_set<std::uint32_t>& takenUsages() const { return taken_; }

private:
    // Grabs unless the kernel says a key is down; deferred then.
    Answer grabOnceUp(InputNode& node);
    Answer grab(InputNode& node);
    void giveBack(InputNode& node);
    // Sets on the node the LEDs the desktop set on the virtual device since the last call.
    void passLedsBack(InputNode& node);
    // Appends one event to what is forwarded.
    void forward(std::uint16_t type, std::uint16_t code, std::int32_t value);
    void endFrame();
    // Writes the whole frames the batch forwards.
    void flush();

    enum class StandIn {
        none,
        wanted,
        beingMade,
    };

    std::string virtualName_;
    std::unordered_set<std::uint32_t> taken_;
    // The grab waits, for the keys to be up or for the virtual device.
    bool pending_ = false;
    StandIn standIn_ = StandIn::none;
    // Made for the grab that waits, and the watch of its opening while the grab waits for that.
    std::unique_ptr<UinputDevice> prepared_;
    std::unique_ptr<EventNodeOpenWatch> openings_;
    std::unique_ptr<UinputDevice> virtual_;
    // Just before the grab was asked for, on the clock the node stamps with: what is stamped
    // earlier the kernel gave the desktop as well.
    ContinuousClock::time_point grabbedAt_{};
    // By key code; sets of bits, so that a key's edge costs no allocation in a flood.
    std::bitset<KEY_CNT> physicalDown_;
    std::bitset<KEY_CNT> virtualDown_;
    KeyCodeUsages usageOfCode_;
    std::optional<std::uint32_t> pendingScan_;
    // What the batch being read forwards, built as the kernel takes it and written as it is: the
    // whole frames, each closed by its report, from `frameStart_` on what is forwarded of the frame
    // being read, which the next batch may continue.
    std::vector<input_event> forwarded_;
    std::size_t frameStart_ = 0;
};

} // namespace kestrune
