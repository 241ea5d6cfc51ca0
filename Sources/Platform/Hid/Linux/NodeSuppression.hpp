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
#include "Platform/Input/UinputDevice.hpp"

#include <bitset>
#include <cstdint>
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
        // Another program holds the node.
        busy,
        failed,
    };

    // `uinput` must outlive the suppression.
    NodeSuppression(UinputPort& uinput, std::string virtualName);

    // The usages (page << 16 | usage, as the node's scans give them) to keep from the system; an
    // empty set gives the node back.
    Answer take(InputNode& node, std::unordered_set<std::uint32_t> usages);
    // Every batch the node gave, in order.
    void feed(InputNode& node, std::span<const InputEventRecord> events);

    // Readable when the desktop set LEDs on the virtual device; -1 while the node is not grabbed.
    int virtualDescriptor() const { return virtual_ ? virtual_->pollDescriptor() : -1; }
    // Sets on the node the LEDs the desktop set on the virtual device since the last call.
    void passLedsBack(InputNode& node);

    bool isGrabbed() const { return virtual_ != nullptr; }
    // The usages kept from the system while the node is grabbed.
    const std::unordered_set<std::uint32_t>& takenUsages() const { return taken_; }
    bool isPending() const { return pending_; }

private:
    // Grabs unless the kernel says a key is down; deferred then.
    Answer grabOnceUp(InputNode& node);
    Answer grab(InputNode& node);
    void giveBack(InputNode& node);
    // Appends one event to what is forwarded.
    void forward(std::uint16_t type, std::uint16_t code, std::int32_t value);
    void endFrame();
    // Writes the whole frames the batch forwards.
    void flush();

    UinputPort& uinput_;
    std::string virtualName_;
    std::unordered_set<std::uint32_t> taken_;
    bool pending_ = false;
    std::unique_ptr<UinputDevice> virtual_;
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
