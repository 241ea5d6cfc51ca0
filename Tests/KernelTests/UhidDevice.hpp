#pragma once

// One HID device made through /dev/uhid: the kernel gives it the drivers, hidraw and event nodes a
// plugged-in device of that identity and report descriptor would get. Its input reports are the
// test's to send; the output reports the kernel passes on (a hidraw write, the keyboard's LEDs) go
// to the handler, on a thread of the device's own. Destroying it unplugs it.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace kestrune::testing {

struct UhidIdentity {
    std::string name;
    // BUS_USB, BUS_BLUETOOTH…
    std::uint16_t bus = 0;
    std::uint32_t vendor = 0;
    std::uint32_t product = 0;
    std::vector<std::uint8_t> descriptor;
};

class UhidDevice {
public:
    // One output report, its report ID first when the descriptor numbers its reports.
    using OutputHandler = std::function<void(std::span<const std::uint8_t>)>;

    static std::expected<std::unique_ptr<UhidDevice>, std::string> create(const UhidIdentity& identity,
                                                                          OutputHandler onOutput = {});
    ~UhidDevice();

    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    // One input report, its report ID first when the descriptor numbers its reports; false when the
    // kernel refused it.
    bool input(std::span<const std::uint8_t> report);

private:
    UhidDevice(int descriptor, OutputHandler onOutput);
    void serve(std::stop_token stop);

    int descriptor_;
    OutputHandler onOutput_;
    std::jthread events_;
};

} // namespace kestrune::testing
