#pragma once

// The Vesk R38 as the HID service sees it, on a simulated HID service: its interfaces over the 2.4G
// receiver or over the cable, with their identities and usages, and a script of key presses, knob
// turns, plugging in and out, and refused opens. Values are stamped at the service's tick clock,
// so a script moves that clock between values to space them in time.
//
// Belongs to the thread of the executor that the service's managers are scheduled on.

#include "Platform/Hid/SimulatedHidSystem.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrune {

// The keys of the board that send keyboard-page usages.
KESTRUNE_ENUM(SimulatedVeskKey, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, forwardDelete, pageUp,
              pageDown, end);

class SimulatedVeskKeyboard {
public:
    enum class Link { receiver, cable };

    struct Identity {
        std::int64_t vendorID;
        std::int64_t productID;
        std::string_view productName;
    };

    static constexpr Identity receiverIdentity{0x3554, 0xFA09, "Vesk R38 Receiver"};
    static constexpr Identity cableIdentity{0x3554, 0xFA0A, "Vesk R38"};
    static constexpr std::string_view manufacturer = "Vesk";
    // The page of the lighting channel, which only the receiver shows.
    static constexpr std::uint32_t lightingUsagePage = 0xFF02;

    // Unplugged until `plugIn()`.
    SimulatedVeskKeyboard(SimulatedHidSystem& system, Link link);

    Link link() const { return link_; }
    const Identity& identity() const;
    // Keys, consumer keys and (over the receiver) the lighting channel, in the order the keyboard
    // shows them.
    const std::vector<std::shared_ptr<SimulatedHidDevice>>& interfaces() const { return interfaces_; }
    const std::shared_ptr<SimulatedHidDevice>& keyboardInterface() const { return interfaces_[0]; }
    const std::shared_ptr<SimulatedHidDevice>& consumerInterface() const { return interfaces_[1]; }

    // Every interface arrives, or leaves.
    void plugIn();
    void unplug();
    // From now on every interface answers an open with `answer` (success undoes it).
    void refuseOpen(HidReturn answer);

    void press(SimulatedVeskKey key);
    void release(SimulatedVeskKey key);
    void pressKnob();
    void releaseKnob();
    // Each detent is a press and a release of the turn's consumer key.
    void turnKnob(bool clockwise, int detents = 1);

    // The usages the board sends.
    static std::uint32_t keyboardUsage(SimulatedVeskKey key);
    static constexpr std::uint32_t knobPressUsage = 0xE2;
    static constexpr std::uint32_t knobClockwiseUsage = 0xE9;
    static constexpr std::uint32_t knobCounterClockwiseUsage = 0xEA;

private:
    SimulatedHidSystem& system_;
    Link link_;
    std::vector<std::shared_ptr<SimulatedHidDevice>> interfaces_;
};

} // namespace kestrune
