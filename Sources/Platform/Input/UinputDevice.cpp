#include "Platform/Input/UinputDevice.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrune {

int LinuxUinputPort::open(const char* path, int flags) {
    return ::open(path, flags);
}

int LinuxUinputPort::ioctl(int fd, unsigned long request, unsigned long argument) {
    return ::ioctl(fd, request, argument);
}

int LinuxUinputPort::ioctl(int fd, unsigned long request, void* argument) {
    return ::ioctl(fd, request, argument);
}

ssize_t LinuxUinputPort::read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}

ssize_t LinuxUinputPort::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int LinuxUinputPort::close(int fd) {
    return ::close(fd);
}

std::expected<std::unique_ptr<UinputDevice>, std::string> UinputDevice::create(UinputPort& port,
                                                                               const UinputSetup& setup) {
    const int fd = port.open(devicePath, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(std::string("could not open ") + devicePath + ": " + std::strerror(errno));
    }
    // The reason is put together before the close, which may overwrite errno.
    auto fail = [&](const char* step) {
        const std::string reason = std::string(step) + " failed: " + std::strerror(errno);
        port.close(fd);
        return std::unexpected(reason);
    };
    // The kernel drops events whose type or code was not announced, so each code needs its own bit
    // besides the bit of its type. A type with no codes is not announced at all.
    if (!setup.keys.empty()) {
        if (port.ioctl(fd, UI_SET_EVBIT, static_cast<unsigned long>(EV_KEY)) < 0) {
            return fail("UI_SET_EVBIT EV_KEY");
        }
        for (std::uint16_t key : setup.keys) {
            if (port.ioctl(fd, UI_SET_KEYBIT, static_cast<unsigned long>(key)) < 0) {
                return fail("UI_SET_KEYBIT");
            }
        }
    }
    if (!setup.relativeAxes.empty()) {
        if (port.ioctl(fd, UI_SET_EVBIT, static_cast<unsigned long>(EV_REL)) < 0) {
            return fail("UI_SET_EVBIT EV_REL");
        }
        for (std::uint16_t axis : setup.relativeAxes) {
            if (port.ioctl(fd, UI_SET_RELBIT, static_cast<unsigned long>(axis)) < 0) {
                return fail("UI_SET_RELBIT");
            }
        }
    }
    if (!setup.leds.empty()) {
        if (port.ioctl(fd, UI_SET_EVBIT, static_cast<unsigned long>(EV_LED)) < 0) {
            return fail("UI_SET_EVBIT EV_LED");
        }
        for (std::uint16_t led : setup.leds) {
            if (port.ioctl(fd, UI_SET_LEDBIT, static_cast<unsigned long>(led)) < 0) {
                return fail("UI_SET_LEDBIT");
            }
        }
    }
    uinput_setup description{};
    description.id.bustype = BUS_VIRTUAL;
    description.id.vendor = setup.vendorID;
    description.id.product = setup.productID;
    // The description starts zeroed and its last byte is never copied over, so a name that is too
    // long is cut and still ends in a null.
    std::strncpy(description.name, setup.name.c_str(), UINPUT_MAX_NAME_SIZE - 1);
    if (port.ioctl(fd, UI_DEV_SETUP, &description) < 0) {
        return fail("UI_DEV_SETUP");
    }
    if (port.ioctl(fd, UI_DEV_CREATE, 0UL) < 0) {
        return fail("UI_DEV_CREATE");
    }
    return std::unique_ptr<UinputDevice>(new UinputDevice(port, fd));
}

UinputDevice::~UinputDevice() {
    port_.ioctl(fd_, UI_DEV_DESTROY, 0UL);
    port_.close(fd_);
}

std::optional<std::string> UinputDevice::inputName() const {
    std::array<char, 64> name{};
    if (port_.ioctl(fd_, UI_GET_SYSNAME(name.size() - 1), name.data()) < 0) {
        return std::nullopt;
    }
    return std::string(name.data());
}

bool UinputDevice::writeFrame(std::span<const UinputEvent> events) {
    // One slot more than the events, for the closing report. The slots are zeroed, which leaves
    // the times and the report's value at 0; an empty span still sends a report alone.
    written_.assign(events.size() + 1, input_event{});
    for (std::size_t index = 0; index < events.size(); ++index) {
        written_[index].type = events[index].type;
        written_[index].code = events[index].code;
        written_[index].value = events[index].value;
    }
    written_.back().type = EV_SYN;
    written_.back().code = SYN_REPORT;
    return writeFrames(written_);
}

bool UinputDevice::writeFrames(std::span<const input_event> frames) {
    // A short write and the -1 of a failed one both differ from the size, so both give false.
    return port_.write(fd_, frames.data(), frames.size_bytes()) == static_cast<ssize_t>(frames.size_bytes());
}

std::vector<LedState> UinputDevice::takeLedChanges() {
    std::vector<LedState> changes;
    // As many as the kernel keeps for the device: one call reads them all.
    std::array<input_event, 16> batch{};
    while (true) {
        const ssize_t bytes = port_.read(fd_, batch.data(), sizeof batch);
        // The node is non-blocking: with nothing queued the read fails at once instead of waiting,
        // and that ends the loop as a real error does.
        if (bytes <= 0) {
            break;
        }
        const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(input_event);
        for (std::size_t index = 0; index < count; ++index) {
            if (batch[index].type == EV_LED) {
                changes.push_back({.code = batch[index].code, .isOn = batch[index].value != 0});
            }
        }
        // A batch that is not full has emptied the queue: 3 events end the loop here, while 16
        // call for another read.
        if (count < batch.size()) {
            break;
        }
    }
    return changes;
}

} // namespace kestrune
