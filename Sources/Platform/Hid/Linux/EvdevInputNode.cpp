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
    EvdevInputNode(std::filesystem::path path, int descriptor, libevdev* device, bool stampsContinuously)
        : path_(std::move(path))
        , descriptor_(descriptor)
        , device_(device)
        , stampsContinuously_(stampsContinuously)
        , stream_(streamSource(), keysDownWhenOpened(device)) {}

    ~EvdevInputNode() override {
        libevdev_free(device_);
        ::close(descriptor_);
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
        // Asked on the node's own descriptor, the kernel would drop the key events still waiting
        // there along with the answer (the answer holds them): a descriptor of its own asks
        // instead, checked to be the same device.
        const int asking = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (asking < 0) {
            return std::unexpected(errno);
        }
        struct stat ours{};
        struct stat theirs{};
        constexpr std::size_t bitsPerWord = CHAR_BIT * sizeof(unsigned long);
        std::array<unsigned long, KEY_MAX / bitsPerWord + 1> bits{};
        const bool isSameDevice = ::fstat(descriptor_, &ours) == 0 && ::fstat(asking, &theirs) == 0 &&
                                  ours.st_rdev == theirs.st_rdev;
        int error = isSameDevice ? 0 : ENODEV;
        if (isSameDevice && ::ioctl(asking, EVIOCGKEY(sizeof bits), bits.data()) < 0) {
            error = errno;
        }
        ::close(asking);
        if (error != 0) {
            return std::unexpected(error);
        }
        std::vector<std::uint16_t> down;
        for (unsigned code = 0; code <= KEY_MAX; ++code) {
            if ((bits[code / bitsPerWord] >> (code % bitsPerWord) & 1UL) != 0) {
                down.push_back(static_cast<std::uint16_t>(code));
            }
        }
        return down;
    }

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

    std::filesystem::path path_;
    int descriptor_;
    libevdev* device_;
    bool stampsContinuously_;
    EvdevEventStream stream_;
};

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
    libevdev* device = nullptr;
    if (const int status = libevdev_new_from_fd(descriptor, &device); status < 0) {
        ::close(descriptor);
        return std::unexpected(-status);
    }
    // Stamps on the clock the rest of the program measures with; an old kernel that refuses keeps
    // wall time, and the values are then stamped when read.
    const bool stampsContinuously = libevdev_set_clock_id(device, CLOCK_BOOTTIME) == 0;
    return std::make_unique<EvdevInputNode>(node, descriptor, device, stampsContinuously);
}

} // namespace kestrune
