/*
 * Presents a simulated keyboard to the kernel as three uhid devices with one identity, and joins
 * the vendor device to the model in both directions. Output reports reach the model through one
 * handle from the vendor device's handler; a thread reads replies from a second handle and sends
 * them in as input. Keys and consumer presses bypass the model and go straight to their devices.
 * `vendor_` is set last while plugging in and doubles as the mark of being plugged in.
 */
#include "EmulatedReceiver.hpp"

#include <array>
#include <linux/input.h>

namespace kestrune::testing {

namespace {

// The interfaces differ in their descriptor alone, so a search by name, vendor or product matches
// all three.
UhidIdentity receiverInterface(std::vector<std::uint8_t> descriptor) {
    return {.name = EmulatedReceiver::name,
            .bus = BUS_USB,
            .vendor = SimulatedReceiver::vendorID,
            .product = SimulatedReceiver::productID,
            .descriptor = std::move(descriptor)};
}

} // namespace

// `holdKeys` builds its eight bytes to this layout: modifiers, a reserved byte, six keys. Change
// the two together.
std::vector<std::uint8_t> EmulatedReceiver::keysDescriptor() {
    return {
        0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,                                     // keyboard
        0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, // modifiers
        0x95, 0x08, 0x81, 0x02,                                                 //
        0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                     // reserved
        0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x95, 0x05, 0x75, 0x01, 0x91, 0x02, // LEDs
        0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                     //
        0x05, 0x07, 0x19, 0x00, 0x2A, 0xFF, 0x00, 0x15, 0x00, 0x26, 0xFF, 0x00, // six keys
        0x95, 0x06, 0x75, 0x08, 0x81, 0x00,                                     //
        0xC0,
    };
}

// `holdConsumerKey` fills report 1 of this descriptor, a 16-bit usage after the report's number.
std::vector<std::uint8_t> EmulatedReceiver::consumerDescriptor() {
    return {
        0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x01,                         // consumer control
        0x19, 0x00, 0x2A, 0x3C, 0x02, 0x15, 0x00, 0x26, 0x3C, 0x02, 0x75, 0x10, //
        0x95, 0x01, 0x81, 0x00, 0xC0,                                           //
        0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, 0x02,                         // system control
        0x19, 0x81, 0x29, 0x83, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x03, //
        0x81, 0x02, 0x95, 0x05, 0x81, 0x01, 0xC0,
    };
}

std::vector<std::uint8_t> EmulatedReceiver::vendorDescriptor() {
    return {
        0x06, 0x02, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x13, // vendor page 0xFF02, report 0x13
        0x09, 0x02, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x13, 0x81, 0x02, // 19 bytes in
        0x09, 0x03, 0x95, 0x13, 0x91, 0x02,                                           // 19 bytes out
        0xC0,
    };
}

EmulatedReceiver::EmulatedReceiver(SimulatedReceiver& model)
    : model_(model) {}

EmulatedReceiver::~EmulatedReceiver() {
    unplug();
}

// Does nothing and succeeds when already plugged in. After a failure nothing stays plugged in, and
// it may be called again.
std::expected<void, std::string> EmulatedReceiver::plugIn() {
    if (vendor_) {
        return {};
    }
    auto writer = model_.open(SimulatedReceiver::vendorPath());
    auto reader = model_.open(SimulatedReceiver::vendorPath());
    if (!writer || !reader) {
        return std::unexpected("the simulated keyboard's channel did not open");
    }
    // Set before the vendor device exists, because its handler uses `writer_` without a check.
    writer_ = std::move(*writer);
    reader_ = std::move(*reader);
    auto keys =
        UhidDevice::create(receiverInterface(keysDescriptor()), [this](std::span<const std::uint8_t> report) {
            // The keys interface numbers no report: its one output report is the LEDs' byte.
            if (!report.empty()) {
                keyboardLeds_ = report.back();
            }
        });
    // Each step hands on the error of the one before, so the single check of `vendor` below covers
    // all three, and devices already created go with their locals.
    auto consumer =
        keys ? UhidDevice::create(receiverInterface(consumerDescriptor())) : std::unexpected(keys.error());
    auto vendor = consumer ? UhidDevice::create(receiverInterface(vendorDescriptor()),
                                                [this](std::span<const std::uint8_t> report) {
                                                    // Counted before the limit is looked at, so dropped
                                                    // reports count too.
                                                    ++reportsReceived_;
                                                    if (passesLeft_ == 0) {
                                                        return;
                                                    }
                                                    if (passesLeft_ > 0) {
                                                        --passesLeft_;
                                                    }
                                                    writer_->write(report);
                                                })
                           : std::unexpected(consumer.error());
    if (!vendor) {
        writer_.reset();
        reader_.reset();
        return std::unexpected(vendor.error());
    }
    keys_ = std::move(*keys);
    consumer_ = std::move(*consumer);
    vendor_ = std::move(*vendor);
    // Started last: the thread uses `reader_` and `vendor_` unchecked.
    replies_ = std::jthread([this](std::stop_token stop) { answer(std::move(stop)); });
    return {};
}

// May be repeated, or called when never plugged in. The counters, the LEDs' state and the pass
// limit survive it.
void EmulatedReceiver::unplug() {
    // Assigning an empty thread asks the old one to stop and joins it, before the devices and
    // handles it uses go.
    replies_ = {};
    // The vendor channel first: its output handler writes to the model.
    vendor_.reset();
    consumer_.reset();
    keys_.reset();
    writer_.reset();
    reader_.reset();
}

// Each report is the whole state: a usage left out is let go of, and an empty list releases
// everything. {0x2C, 0x3A} is sent as 00 00 2C 3A 00 00 00 00. False when unplugged or given more
// than six.
bool EmulatedReceiver::holdKeys(const std::vector<std::uint8_t>& usages) {
    std::array<std::uint8_t, 8> report{};
    if (!keys_ || usages.size() > 6) {
        return false;
    }
    std::ranges::copy(usages, report.begin() + 2);
    return keys_->input(report);
}

// The usage goes low byte first: 0x0123 is sent as 01 23 01, and 0 as 01 00 00.
bool EmulatedReceiver::holdConsumerKey(std::uint16_t usage) {
    const std::array<std::uint8_t, 3> report{0x01, static_cast<std::uint8_t>(usage & 0xFF),
                                             static_cast<std::uint8_t>(usage >> 8)};
    return consumer_ && consumer_->input(report);
}

// With 2, the next two reports pass, counting down to 0, where the rest are dropped; a negative
// value is never counted down.
void EmulatedReceiver::passOnOnly(int reports) {
    passesLeft_ = reports;
}

void EmulatedReceiver::answer(std::stop_token stop) {
    std::array<std::uint8_t, 64> reply{};
    while (!stop.stop_requested()) {
        // The short wait lets the loop notice a stop request even when the model is silent.
        const int count = reader_->read(reply, std::chrono::milliseconds(20));
        if (count > 0) {
            vendor_->input(std::span(reply).first(static_cast<std::size_t>(count)));
        }
    }
}

} // namespace kestrune::testing
