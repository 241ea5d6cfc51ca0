#pragma once

// uinput calls recorded, for the stand-in devices that forward untaken keys: what each device was set
// up with and every event it was given. Thread-safe, as the input thread writes while tests read.

#include "Platform/Input/UinputDevice.hpp"

#include <cstring>
#include <linux/input.h>
#include <linux/uinput.h>
#include <mutex>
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
        const std::scoped_lock lock(mutex_);
        return ++opens_, 9;
    }
    int ioctl(int, unsigned long request, unsigned long argument) override {
        const std::scoped_lock lock(mutex_);
        if (request == UI_DEV_DESTROY) {
            ++destroys_;
        } else if (request == UI_SET_KEYBIT) {
            keyBits_.push_back(static_cast<std::uint16_t>(argument));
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
    int close(int) override { return 0; }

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
    std::vector<WrittenEvent> written_;
};

} // namespace kestrune::testing
