#pragma once

// uinput calls recorded, for the stand-in devices that forward untaken keys: what each device was set
// up with and every event it was given. Thread-safe, as the input thread writes while tests read.
// Each device is a real pipe, so that the input thread can wait for the LEDs a test sets on it.

#include "Platform/Input/UinputDevice.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace kestrune::testing {

struct WrittenEvent {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
    bool operator==(const WrittenEvent&) const = default;
};

class RecordingUinput final : public UinputPort {
public:
    int open(const char*, int) override {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return -1;
        }
        const std::scoped_lock lock(mutex_);
        ++opens_;
        desktopEnds_.emplace(ends[0], ends[1]);
        return ends[0];
    }
    int ioctl(int, unsigned long request, unsigned long argument) override {
        const std::scoped_lock lock(mutex_);
        if (request == UI_DEV_DESTROY) {
            ++destroys_;
        } else if (request == UI_SET_KEYBIT) {
            keyBits_.push_back(static_cast<std::uint16_t>(argument));
        } else if (request == UI_SET_LEDBIT) {
            ledBits_.push_back(static_cast<std::uint16_t>(argument));
        }
        return 0;
    }
    int ioctl(int, unsigned long, void*) override { return 0; }
    ssize_t write(int, const void* data, std::size_t size) override {
        input_event event;
        std::memcpy(&event, data, sizeof event);
        const std::scoped_lock lock(mutex_);
        written_.push_back({event.type, event.code, event.value});
        return static_cast<ssize_t>(size);
    }
    ssize_t read(int fd, void* data, std::size_t size) override { return ::read(fd, data, size); }
    int close(int fd) override {
        const std::scoped_lock lock(mutex_);
        if (const auto found = desktopEnds_.find(fd); found != desktopEnds_.end()) {
            ::close(found->second);
            desktopEnds_.erase(found);
        }
        return ::close(fd);
    }

    // The desktop sets an LED on every device, as it does on every keyboard.
    void setLedFromDesktop(std::uint16_t code, bool isOn) {
        const std::scoped_lock lock(mutex_);
        const input_event events[] = {{{}, EV_LED, code, isOn ? 1 : 0}, {{}, EV_SYN, SYN_REPORT, 0}};
        for (const auto& [device, desktopEnd] : desktopEnds_) {
            [[maybe_unused]] const auto written = ::write(desktopEnd, events, sizeof events);
        }
    }

    int opens() const {
        const std::scoped_lock lock(mutex_);
        return opens_;
    }
    int destroys() const {
        const std::scoped_lock lock(mutex_);
        return destroys_;
    }
    std::vector<std::uint16_t> keyBits() const {
        const std::scoped_lock lock(mutex_);
        return keyBits_;
    }
    std::vector<std::uint16_t> ledBits() const {
        const std::scoped_lock lock(mutex_);
        return ledBits_;
    }
    std::vector<WrittenEvent> written() const {
        const std::scoped_lock lock(mutex_);
        return written_;
    }
    void clearWritten() {
        const std::scoped_lock lock(mutex_);
        written_.clear();
    }

private:
    mutable std::mutex mutex_;
    int opens_ = 0;
    int destroys_ = 0;
    std::vector<std::uint16_t> keyBits_;
    std::vector<std::uint16_t> ledBits_;
    // Each device's read end, and the end the desktop writes to.
    std::map<int, int> desktopEnds_;
    std::vector<WrittenEvent> written_;
};

} // namespace kestrune::testing
