#include "Platform/Hid/Linux/EvdevInputNode.hpp"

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
        , stampsContinuously_(stampsContinuously) {}

    ~EvdevInputNode() override {
        libevdev_free(device_);
        ::close(descriptor_);
    }

    EvdevInputNode(const EvdevInputNode&) = delete;
    EvdevInputNode& operator=(const EvdevInputNode&) = delete;

    int pollDescriptor() const override { return descriptor_; }

    ReadResult read(std::vector<InputEventRecord>& events) override {
        unsigned flags = LIBEVDEV_READ_FLAG_NORMAL;
        while (true) {
            input_event event{};
            const int status = libevdev_next_event(device_, flags, &event);
            if (status == LIBEVDEV_READ_STATUS_SUCCESS || status == LIBEVDEV_READ_STATUS_SYNC) {
                events.push_back(record(event));
                // The dropped marker comes in normal mode; the changes after it in sync mode, until
                // libevdev says the state is caught up.
                if (status == LIBEVDEV_READ_STATUS_SYNC) {
                    flags = LIBEVDEV_READ_FLAG_SYNC;
                }
                continue;
            }
            if (status == -EAGAIN) {
                if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                    flags = LIBEVDEV_READ_FLAG_NORMAL;
                    continue;
                }
                return ReadResult::drained;
            }
            if (status == -EINTR) {
                continue;
            }
            // ENODEV after an unplug, or a node that fails otherwise: either way it is done.
            return ReadResult::gone;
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
