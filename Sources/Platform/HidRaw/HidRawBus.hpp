#pragma once

// The machine's raw HID nodes, one per USB interface, as the kernel's hidraw driver offers them: a
// list of the interfaces of one device with the usages their report descriptors declare, and open
// nodes that read and write whole reports. Implementations: `HidApiBus` (the machine's nodes) and
// the simulated receiver.

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kestrune {

struct HidRawUsage {
    int page = 0;
    int usage = 0;

    bool operator==(const HidRawUsage&) const = default;
};

// One interface node of a device, with every usage its report descriptor declares, in its order.
struct HidRawInterfaceInfo {
    std::string path;
    int vendorID = 0;
    int productID = 0;
    std::string productName;
    // The interface's number on its USB device; negative when the bus does not say.
    int interfaceNumber = -1;
    std::vector<HidRawUsage> usages;

    bool operator==(const HidRawInterfaceInfo&) const = default;
};

// One open node. A handle is used by one thread at a time (its owner): the backend's error state is
// per handle and not thread-safe, so a channel that reads and writes at once opens the node twice.
class HidRawHandle {
public:
    virtual ~HidRawHandle() = default;

    // Sends one output report whose first byte is the report ID. Answers 0, or the error number
    // (errno) of the refusal.
    virtual int write(std::span<const std::uint8_t> report) = 0;

    // Waits up to `timeout` for one input report and copies it into `buffer`, the report ID first.
    // Answers the number of bytes, 0 when nothing came in time, or minus the error number when the
    // node can no longer be read (the device went away).
    virtual int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;
};

class HidRawBus {
public:
    virtual ~HidRawBus() = default;

    // The interfaces whose device has these USB identifiers, in the bus's own order.
    virtual std::vector<HidRawInterfaceInfo> enumerate(int vendorID, int productID) = 0;

    // Opens one node for reading and writing, shared with other programs. Fails with the error
    // number (EACCES when the user may not open it).
    virtual std::expected<std::unique_ptr<HidRawHandle>, int> open(const std::string& path) = 0;
};

} // namespace kestrune
