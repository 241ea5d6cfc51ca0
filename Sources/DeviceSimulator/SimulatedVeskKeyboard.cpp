/*
 * Builds a keyboard out of simulated HID devices, one for each interface, and plays key presses
 * and knob turns as values sent through the HID service it was given. The link chosen at
 * construction settles both the identity and how many interfaces there are. Plugging in and out
 * connects and disconnects those same device objects, so they are made once and keep their order,
 * on which the keyboard and consumer accessors rely. Presses and releases are separate values, and
 * pairing them is left to the script, except for knob turns.
 */
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"

#include <array>
#include <string>

namespace kestrune {

namespace {

// A usage number means something only together with its page: 0x01 stands below on the consumer
// page and again on the lighting page.
constexpr std::uint32_t genericDesktopPage = 0x01;
constexpr std::uint32_t keyboardPage = 0x07;
constexpr std::uint32_t consumerPage = 0x0C;

// The keyboard-page usage of each key, in the order of `SimulatedVeskKey`.
constexpr std::array<std::uint32_t, enumCount<SimulatedVeskKey>> keyUsages = {
    0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, // F1 to F12
    0x4C,                                                                   // Delete Forward
    0x4B,                                                                   // Page Up
    0x4E,                                                                   // Page Down
    0x4D,                                                                   // End
};

struct UsagePair {
    std::uint32_t page;
    std::uint32_t usage;
};

// One HID interface of the board: its usages, the first of them primary.
using InterfaceUsages = std::vector<UsagePair>;

// The receiver's interfaces; the cable shows the first two.
const std::vector<InterfaceUsages>& interfaceUsages(SimulatedVeskKeyboard::Link link) {
    // Both lists are built on the first call and live as long as the program, so the returned
    // reference stays valid. Keys must stay first and consumer keys second, because the interface
    // accessors go by index.
    static const std::vector<InterfaceUsages> receiver = {
        {{genericDesktopPage, 0x06}},                       // keys
        {{consumerPage, 0x01}, {genericDesktopPage, 0x80}}, // consumer keys and system control
        {{SimulatedVeskKeyboard::lightingUsagePage, 0x01}}, // lighting channel
    };
    // Copied from the front of the receiver's list, so a change to either of its first two
    // interfaces reaches the cable too.
    static const std::vector<InterfaceUsages> cable(receiver.begin(), receiver.begin() + 2);
    return link == SimulatedVeskKeyboard::Link::receiver ? receiver : cable;
}

HidProperties interfaceProperties(const SimulatedVeskKeyboard::Identity& identity,
                                  const InterfaceUsages& usages, std::int64_t locationID) {
    HidProperty::List pairs;
    for (const UsagePair& pair : usages) {
        pairs.emplace_back(HidProperty::Dictionary{{std::string(hid_key::deviceUsagePage), pair.page},
                                                   {std::string(hid_key::deviceUsage), pair.usage}});
    }
    HidProperties properties;
    properties.emplace(hid_key::vendorID, identity.vendorID);
    properties.emplace(hid_key::productID, identity.productID);
    properties.emplace(hid_key::product, std::string(identity.productName));
    properties.emplace(hid_key::manufacturer, std::string(SimulatedVeskKeyboard::manufacturer));
    properties.emplace(hid_key::transport, "USB");
    properties.emplace(hid_key::locationID, locationID);
    // The first pair is given a second time as the primary usage, so `usages` must not be empty.
    // For the second interface the primary is page 0x0C, usage 0x01, and system control appears
    // only among the pairs.
    properties.emplace(hid_key::primaryUsagePage, usages.front().page);
    properties.emplace(hid_key::primaryUsage, usages.front().usage);
    properties.emplace(hid_key::deviceUsagePairs, std::move(pairs));
    return properties;
}

} // namespace

// Makes the devices without connecting them. `identity()` reads `link_`, which is already set when
// the body runs.
SimulatedVeskKeyboard::SimulatedVeskKeyboard(SimulatedHidSystem& system, Link link)
    : system_(system)
    , link_(link) {
    // One USB device: every interface sits at the same location.
    constexpr std::int64_t locationID = 0x01100000;
    for (const InterfaceUsages& usages : interfaceUsages(link)) {
        interfaces_.push_back(
            std::make_shared<SimulatedHidDevice>(interfaceProperties(identity(), usages, locationID)));
    }
}

const SimulatedVeskKeyboard::Identity& SimulatedVeskKeyboard::identity() const {
    return link_ == Link::receiver ? receiverIdentity : cableIdentity;
}

void SimulatedVeskKeyboard::plugIn() {
    for (const auto& device : interfaces_) {
        system_.connect(device);
    }
}

void SimulatedVeskKeyboard::unplug() {
    for (const auto& device : interfaces_) {
        system_.disconnect(device);
    }
}

void SimulatedVeskKeyboard::refuseOpen(HidReturn answer) {
    for (const auto& device : interfaces_) {
        device->setOpenAnswer(answer);
    }
}

std::uint32_t SimulatedVeskKeyboard::keyboardUsage(SimulatedVeskKey key) {
    // The enumerator is the index into the table: `f1` gives 0x3A and `end`, the sixteenth, gives
    // 0x4D. A key added to the enum without an entry in the table would get usage 0.
    return keyUsages[static_cast<std::size_t>(key)];
}

// Sends the down value alone. A held key is this call, a move of the clock, then `release()` with
// the same key.
void SimulatedVeskKeyboard::press(SimulatedVeskKey key) {
    system_.sendValue(keyboardInterface(), keyboardPage, keyboardUsage(key), 1);
}

void SimulatedVeskKeyboard::release(SimulatedVeskKey key) {
    system_.sendValue(keyboardInterface(), keyboardPage, keyboardUsage(key), 0);
}

void SimulatedVeskKeyboard::pressKnob() {
    system_.sendValue(consumerInterface(), consumerPage, knobPressUsage, 1);
}

void SimulatedVeskKeyboard::releaseKnob() {
    system_.sendValue(consumerInterface(), consumerPage, knobPressUsage, 0);
}

// Three detents clockwise send usage 0xE9 as 1, 0, 1, 0, 1, 0; zero or fewer send nothing. The
// loop does not move the clock, so a script that wants detents apart in time makes one call for
// each.
void SimulatedVeskKeyboard::turnKnob(bool clockwise, int detents) {
    const std::uint32_t usage = clockwise ? knobClockwiseUsage : knobCounterClockwiseUsage;
    for (int detent = 0; detent < detents; ++detent) {
        system_.sendValue(consumerInterface(), consumerPage, usage, 1);
        system_.sendValue(consumerInterface(), consumerPage, usage, 0);
    }
}

} // namespace kestrune
