#include "Platform/Hid/Linux/EvdevInputNode.hpp"

#include <array>
#include <bitset>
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
        , stampsContinuously_(stampsContinuously) {
        // What libevdev asked the kernel on opening: the keys down then.
        for (unsigned code = 0; code <= KEY_MAX; ++code) {
            down_[code] = libevdev_get_event_value(device_, EV_KEY, code) != 0;
        }
    }

    ~EvdevInputNode() override {
        libevdev_free(device_);
        ::close(descriptor_);
    }

    EvdevInputNode(const EvdevInputNode&) = delete;
    EvdevInputNode& operator=(const EvdevInputNode&) = delete;

    int pollDescriptor() const override { return descriptor_; }

    // Read straight from the node, as many events as wait in one call: libevdev would make a call
    // an event on a descriptor that does not block, which in a flood costs more than the events.
    ReadResult read(std::vector<InputEventRecord>& events) override {
        std::array<input_event, batchCapacity> batch{};
        while (true) {
            const ssize_t bytes = ::read(descriptor_, batch.data(), sizeof batch);
            if (bytes < 0 && errno == EINTR) {
                continue;
            }
            if (bytes < 0 && errno == EAGAIN) {
                return ReadResult::drained;
            }
            if (bytes <= 0) {
                // ENODEV after an unplug, or a node that fails otherwise: either way it is done.
                return ReadResult::gone;
            }
            const auto count = static_cast<std::size_t>(bytes) / sizeof(input_event);
            for (std::size_t index = 0; index < count; ++index) {
                if (!take(batch[index], events)) {
                    // The rest of the batch is older than the state the resynchronisation read.
                    break;
                }
            }
            if (count < batch.size()) {
                return ReadResult::drained;
            }
        }
    }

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
        collect(EV_MSC, MSC_MAX, capabilities.miscCodes);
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
        struct stat ours {};
        struct stat theirs {};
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
    static constexpr std::size_t batchCapacity = 256;

    // Appends the event, or after lost events what brings the keys up to date; false when the
    // rest of the batch is to be dropped.
    bool take(const input_event& event, std::vector<InputEventRecord>& events) {
        if (event.type == EV_SYN && event.code == SYN_DROPPED) {
            events.push_back(record(event));
            isResynchronising_ = true;
            return true;
        }
        if (isResynchronising_) {
            // The kernel says to drop what follows the loss up to the next report, and to ask it
            // for the state then; asking drops the key events still queued, which the answer holds.
            if (event.type == EV_SYN && event.code == SYN_REPORT) {
                isResynchronising_ = false;
                resynchronise(events);
                return false;
            }
            return true;
        }
        if (event.type == EV_KEY && event.code <= KEY_MAX && event.value != 2) {
            down_[event.code] = event.value != 0;
        }
        events.push_back(record(event));
        return true;
    }

    void resynchronise(std::vector<InputEventRecord>& events) {
        constexpr std::size_t bitsPerWord = CHAR_BIT * sizeof(unsigned long);
        std::array<unsigned long, KEY_MAX / bitsPerWord + 1> bits{};
        if (::ioctl(descriptor_, EVIOCGKEY(sizeof bits), bits.data()) == 0) {
            const auto now = ContinuousClock::now();
            for (unsigned code = 0; code <= KEY_MAX; ++code) {
                const bool isDown = (bits[code / bitsPerWord] >> (code % bitsPerWord) & 1UL) != 0;
                if (isDown != down_[code]) {
                    down_[code] = isDown;
                    events.push_back({.type = EV_KEY,
                                      .code = static_cast<std::uint16_t>(code),
                                      .value = isDown ? 1 : 0,
                                      .time = now});
                }
            }
        }
        events.push_back({.type = EV_SYN, .code = SYN_REPORT, .value = 0, .time = ContinuousClock::now()});
    }

    InputEventRecord record(const input_event& event) const {
        const auto time = stampsContinuously_
                              ? ContinuousClock::time_point(std::chrono::seconds(event.input_event_sec) +
                                                            std::chrono::microseconds(event.input_event_usec))
                              : ContinuousClock::now();
        return {.type = event.type, .code = event.code, .value = event.value, .time = time};
    }

    std::filesystem::path path_;
    int descriptor_;
    libevdev* device_;
    bool stampsContinuously_;
    // The keys down as the events read so far say.
    std::bitset<KEY_MAX + 1> down_;
    bool isResynchronising_ = false;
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
