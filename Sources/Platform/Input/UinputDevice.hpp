#pragma once

// A virtual input device through /dev/uinput, behind a seam at the level of the system calls, so
// that what is set up and written can be checked without the device node.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <linux/input.h>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrune {

// The system calls a uinput device makes. Each returns what the call returns (-1 with errno set).
class UinputPort {
public:
    virtual ~UinputPort() = default;

    virtual int open(const char* path, int flags) = 0;
    virtual int ioctl(int fd, unsigned long request, unsigned long argument) = 0;
    virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual ssize_t read(int fd, void* data, std::size_t size) = 0;
    virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
    virtual int close(int fd) = 0;
};

// The real calls.
class LinuxUinputPort final : public UinputPort {
public:
    int open(const char* path, int flags) override;
    int ioctl(int fd, unsigned long request, unsigned long argument) override;
    int ioctl(int fd, unsigned long request, void* argument) override;
    ssize_t read(int fd, void* data, std::size_t size) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int close(int fd) override;
};

// What the device announces.
struct UinputSetup {
    std::string name;
    std::uint16_t vendorID = 0;
    std::uint16_t productID = 0;
    // evdev key codes it may send.
    std::vector<std::uint16_t> keys;
    // evdev relative axes it may send (REL_WHEEL, REL_WHEEL_HI_RES, …).
    std::vector<std::uint16_t> relativeAxes;
    // evdev LEDs the desktop may set on it (Caps Lock, Num Lock…).
    std::vector<std::uint16_t> leds = {};
};

// One event a device sends.
struct UinputEvent {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;

    bool operator==(const UinputEvent&) const = default;
};

// One LED as the desktop set it on the device.
struct LedState {
    std::uint16_t code = 0;
    bool isOn = false;

    bool operator==(const LedState&) const = default;
};

class UinputDevice {
public:
    static constexpr const char* devicePath = "/dev/uinput";

    // Opens the node close-on-exec, announces the setup and creates the device; the reason when
    // any step fails (nothing is left open then).
    static std::expected<std::unique_ptr<UinputDevice>, std::string> create(UinputPort& port,
                                                                            const UinputSetup& setup);
    // Destroys the device and closes the node.
    ~UinputDevice();
    UinputDevice(const UinputDevice&) = delete;
    UinputDevice& operator=(const UinputDevice&) = delete;

    // The events and the report that makes them one frame, in one write, so that a flood costs a
    // system call a frame and not one an event; false when the frame could not be written whole.
    bool writeFrame(std::span<const UinputEvent> events);
    // Whole frames as the kernel takes them, each closed by its own `SYN_REPORT`, in one write and
    // with no copy: what a batch read from a node forwards costs one system call however many
    // frames it holds. The events' times are the kernel's to set. False when not written whole.
    bool writeFrames(std::span<const input_event> frames);

    // The kernel's name of the input device ("input12"), as sysfs shows it; none when it will not
    // say.
    std::optional<std::string> inputName() const;

    // Readable when the desktop has set LEDs on the device; for the input thread's poll.
    int pollDescriptor() const { return fd_; }
    // The LEDs set since the last call, in order; what else the node says is dropped (the kernel
    // hands the device back each scan written to it).
    std::vector<LedState> takeLedChanges();

private:
    UinputDevice(UinputPort& port, int fd)
        : port_(port)
        , fd_(fd) {}

    UinputPort& port_;
    int fd_;
    // The frame `writeFrame` is writing, kept to spare an allocation a write.
    std::vector<input_event> written_;
};

} // namespace kestrune
