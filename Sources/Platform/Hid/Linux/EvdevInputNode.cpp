#include "Platform/Hid/Linux/EvdevInputNode.hpp"

#include "Platform/Hid/Linux/EvdevEventStream.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrune {

namespace {

class EvdevInputNode final : public InputNode {
public:
    EvdevInputNode(int descriptor, int askingDescriptor, libevdev* device, bool stampsContinuously)
        : descriptor_(descriptor)
        , askingDescriptor_(askingDescriptor)
        , device_(device)
        , stampsContinuously_(stampsContinuously)
        , stream_(streamSource(), keysDownWhenOpened(device)) {}

    ~EvdevInputNode() override {
        libevdev_free(device_);
        ::close(descriptor_);
        if (askingDescriptor_ >= 0) {
            ::close(askingDescriptor_);
        }
    }

    EvdevInputNode(const EvdevInputNode&) = delete;
    EvdevInputNode& operator=(const EvdevInputNode&) = delete;

    int pollDescriptor() const override { return descriptor_; }

    // Read straight from the node, as many events as wait in one call: libevdev would make a call
    // an event on a descriptor that does not block, which in a flood costs more than the events.
    ReadResult read(std::vector<InputEventRecord>& events) override { return stream_.read(events); }

    int setGrabbed(bool grabbed) override {
        return -libevdev_grab(device_, grabbed ? LIBEVDEV_GRAB : LIBEVDEV_UNGRAB);
    }

    int setLed(std::uint16_t code, bool isOn) override {
        return -libevdev_kernel_set_led_value(device_, code, isOn ? LIBEVDEV_LED_ON : LIBEVDEV_LED_OFF);
    }

    InputNodeCapabilities capabilities() const override {
        InputNodeCapabilities capabilities;
        const auto collect = [this](unsigned type, unsigned last, std::vector<std::uint16_t>& codes) {
            for (unsigned code = 0; code <= last; ++code) {
                if (libevdev_has_event_code(device_, type, code)) {
                    codes.push_back(static_cast<std::uint16_t>(code));
                }
            }
        };
        collect(EV_KEY, KEY_MAX, capabilities.keys);
        collect(EV_REL, REL_MAX, capabilities.relativeAxes);
        collect(EV_LED, LED_MAX, capabilities.leds);
        return capabilities;
    }

    std::expected<std::vector<std::uint16_t>, int> keysDown() const override {
        if (askingDescriptor_ < 0) {
            return std::unexpected(askingError_);
        }
        constexpr std::size_t bitsPerWord = CHAR_BIT * sizeof(unsigned long);
        std::array<unsigned long, KEY_MAX / bitsPerWord + 1> bits{};
        if (::ioctl(askingDescriptor_, EVIOCGKEY(sizeof bits), bits.data()) < 0) {
            return std::unexpected(errno);
        }
        std::vector<std::uint16_t> down;
        for (unsigned code = 0; code <= KEY_MAX; ++code) {
            if ((bits[code / bitsPerWord] >> (code % bitsPerWord) & 1UL) != 0) {
                down.push_back(static_cast<std::uint16_t>(code));
            }
        }
        return down;
    }

    // Why the node has no descriptor to ask the keys down on.
    void setAskingError(int error) { askingError_ = error; }

private:
    // What libevdev asked the kernel on opening: the keys down then.
    static EvdevEventStream::KeyState keysDownWhenOpened(const libevdev* device) {
        EvdevEventStream::KeyState down;
        for (unsigned code = 0; code <= KEY_MAX; ++code) {
            down[code] = libevdev_get_event_value(device, EV_KEY, code) != 0;
        }
        return down;
    }

    EvdevEventStream::Source streamSource() {
        return {.read = [this](std::span<input_event> batch) -> std::expected<std::size_t, int> {
                    const ssize_t bytes = ::read(descriptor_, batch.data(), batch.size_bytes());
                    if (bytes < 0) {
                        return std::unexpected(errno);
                    }
                    if (bytes == 0) {
                        return std::unexpected(ENODEV);
                    }
                    return static_cast<std::size_t>(bytes) / sizeof(input_event);
                },
                // On the node's own descriptor, so that the key events still queued go with the
                // answer that holds them.
                .keysDown = [this]() -> std::optional<EvdevEventStream::KeyState> {
                    constexpr std::size_t bitsPerWord = CHAR_BIT * sizeof(unsigned long);
                    std::array<unsigned long, KEY_MAX / bitsPerWord + 1> bits{};
                    if (::ioctl(descriptor_, EVIOCGKEY(sizeof bits), bits.data()) < 0) {
                        return std::nullopt;
                    }
                    EvdevEventStream::KeyState down;
                    for (unsigned code = 0; code <= KEY_MAX; ++code) {
                        down[code] = (bits[code / bitsPerWord] >> (code % bitsPerWord) & 1UL) != 0;
                    }
                    return down;
                },
                .record = [this](const input_event& event) { return record(event); }};
    }

    InputEventRecord record(const input_event& event) const {
        if (stampsContinuously_) {
            return EvdevEventStream::stampedByTheKernel(event);
        }
        return {.type = event.type, .code = event.code, .value = event.value, .time = ContinuousClock::now()};
    }

    int descriptor_;
    int askingDescriptor_;
    int askingError_ = 0;
    libevdev* device_;
    bool stampsContinuously_;
    EvdevEventStream stream_;
};

// The keys down are asked on a descriptor of their own: asked on the node's reading one, the kernel
// would drop the key events still waiting there along with the answer (the answer holds them). It is
// opened with the node and kept, not opened for each question, because closing an event node's
// descriptor waits for the kernel's readers of the device to be done with it, some milliseconds:
// longer than the node's queue lasts in a burst, and the input thread asks while one may be arriving.
// Checked to be the same device as the reading one, as the path may name another by then.
std::expected<int, int> askingDescriptorOf(const std::filesystem::path& node, int reading) {
    const int asking = ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (asking < 0) {
        return std::unexpected(errno);
    }
    struct stat ours{};
    struct stat theirs{};
    if (::fstat(reading, &ours) != 0 || ::fstat(asking, &theirs) != 0 || ours.st_rdev != theirs.st_rdev) {
        ::close(asking);
        return std::unexpected(ENODEV);
    }
    return asking;
}

} // namespace

std::expected<std::unique_ptr<InputNode>, int> EvdevNodeOpener::open(const std::filesystem::path& node) {
    // Writing is only for the LEDs: a node this account may only read still gives its keys.
    int descriptor = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS)) {
        descriptor = ::open(node.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (descriptor < 0) {
        return std::unexpected(errno);
    }
    // Stamps on the clock the rest of the program measures with; an old kernel that refuses keeps
    // wall time, and the values are then stamped when read. Set before anything is read of the
    // node: set later, it would drop what came meanwhile.
    int clock = CLOCK_BOOTTIME;
    const bool stampsContinuously = ::ioctl(descriptor, EVIOCSCLOCKID, &clock) == 0;
    const auto asking = askingDescriptorOf(node, descriptor);
    // The last step before the input thread reads the node: from the keys down that libevdev asks
    // for here (which drops the key events queued before the answer) until the first read, the
    // node's queue must not fill.
    libevdev* device = nullptr;
    if (const int status = libevdev_new_from_fd(descriptor, &device); status < 0) {
        ::close(descriptor);
        if (asking) {
            ::close(*asking);
        }
        return std::unexpected(-status);
    }
    auto opened =
        std::make_unique<EvdevInputNode>(descriptor, asking.value_or(-1), device, stampsContinuously);
    if (!asking) {
        opened->setAskingError(asking.error());
    }
    return opened;
}

} // namespace kestrune
