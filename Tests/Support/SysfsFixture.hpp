#pragma once

// A small sysfs and /dev in a temporary folder, laid out as the kernel lays out HID interfaces: the
// USB device with its names, the `hid` bus entries as links to the interfaces below it, each with its
// `uevent` and `report_descriptor`, and the event nodes' entries under `input/`. Removed on
// destruction.

#include "Platform/Hid/Linux/SysfsHidTree.hpp"
#include "TemporaryFolder.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestrune::testing {

struct FixtureInterface {
    // "0003:3554:FA09.0001"
    std::string id;
    std::string hidName;
    std::vector<std::uint8_t> descriptor;
    // Node names such as "event3".
    std::vector<std::string> eventNodes;
};

// Report descriptors of the kinds of interface the tests use.
namespace descriptors {
std::vector<std::uint8_t> keyboard();
std::vector<std::uint8_t> consumerAndSystem();
std::vector<std::uint8_t> vendorChannel();
std::vector<std::uint8_t> mouse();
// A keyboard collection that is never closed.
std::vector<std::uint8_t> unclosed();
} // namespace descriptors

// The Vesk R38 receiver's keys, consumer keys and lighting channel, named from "0003:3554:FA09.<first>"
// on, with the event nodes "event<first>" and "event<first + 1>".
std::vector<FixtureInterface> receiverInterfaces(int first);

class SysfsFixture {
public:
    SysfsFixture();

    SysfsFixture(const SysfsFixture&) = delete;
    SysfsFixture& operator=(const SysfsFixture&) = delete;

    // A USB device (`usbPath` like "1-2") with its names and its interfaces below it.
    void addUsbDevice(const std::string& usbPath, std::uint32_t vendor, std::uint32_t product,
                      const std::string& productName, const std::string& manufacturer,
                      const std::vector<FixtureInterface>& interfaces);
    // An interface with no USB device above it (Bluetooth, I2C).
    void addInterface(const FixtureInterface& interface);
    // A receiver at `usbPath` (see `receiverInterfaces`).
    void addReceiver(const std::string& usbPath, int first);
    // The interface leaves the `hid` bus, as on unplugging.
    void removeInterface(const std::string& id);

    SysfsLayout layout() const { return {root_ / "sys", root_ / "dev"}; }
    const std::filesystem::path& root() const { return root_; }

private:
    void writeInterface(const std::filesystem::path& folder, const FixtureInterface& interface);

    TemporaryFolder folder_{"kestrune-sysfs"};
    std::filesystem::path root_ = folder_.path();
};

} // namespace kestrune::testing
