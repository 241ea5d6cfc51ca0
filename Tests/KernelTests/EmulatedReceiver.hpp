#pragma once

// The Vesk R38's 2.4G receiver as the kernel meets it: three HID devices on the USB bus with the
// receiver's identity, one per interface of the real one — its keys (a boot keyboard), its consumer
// and system keys (the knob), and its vendor channel of 20-byte reports with report ID 0x13. The
// keyboard behind it is the simulated one: what the vendor channel is sent goes to `model`, and the
// model's replies come back as the channel's input reports. Keys and knob are the test's to press.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "UhidDevice.hpp"

#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kestrune::testing {

class EmulatedReceiver {
public:
    static constexpr const char* name = "Vesk R38 Receiver";
    // The kernel names each of its HID devices "<this>.<instance>": bus, vendor, product.
    static constexpr const char* hidName = "0003:3554:FA09";

    // `model` must outlive the receiver, which starts unplugged.
    explicit EmulatedReceiver(SimulatedReceiver& model);
    ~EmulatedReceiver();

    EmulatedReceiver(const EmulatedReceiver&) = delete;
    EmulatedReceiver& operator=(const EmulatedReceiver&) = delete;

    std::expected<void, std::string> plugIn();
    void unplug();

    // The keys interface's report: the keyboard-page usages down now, at most six.
    bool holdKeys(const std::vector<std::uint8_t>& usages);
    // The consumer interface's report: the consumer usage down now, 0 for none.
    bool holdConsumerKey(std::uint16_t usage);
    // From now on the vendor channel passes on only so many more reports and drops the rest, as a
    // receiver whose keyboard went out of reach; negative passes on everything.
    void passOnOnly(int reports);

    // How many output reports the vendor channel was sent, passed on or not.
    int reportsReceived() const { return reportsReceived_; }
    // The LEDs the keys interface was last told to light (bit 0 Num Lock, bit 1 Caps Lock…); -1
    // before it was told any.
    int keyboardLeds() const { return keyboardLeds_; }

    // The report descriptors of the three interfaces.
    static std::vector<std::uint8_t> keysDescriptor();
    static std::vector<std::uint8_t> consumerDescriptor();
    static std::vector<std::uint8_t> vendorDescriptor();

private:
    void answer(std::stop_token stop);

    SimulatedReceiver& model_;
    std::unique_ptr<HidRawHandle> writer_;
    std::unique_ptr<HidRawHandle> reader_;
    std::atomic<int> passesLeft_ = -1;
    std::atomic<int> reportsReceived_ = 0;
    std::atomic<int> keyboardLeds_ = -1;
    std::unique_ptr<UhidDevice> keys_;
    std::unique_ptr<UhidDevice> consumer_;
    std::unique_ptr<UhidDevice> vendor_;
    std::jthread replies_;
};

} // namespace kestrune::testing
