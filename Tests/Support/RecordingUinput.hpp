#pragma once

// uinput calls recorded: what each device was set up with and every event it was given, with
// faults to inject. Thread-safe, as the input thread writes while tests read.
// Each device is readable through a real pipe, so that the input thread can wait for the LEDs a test
// sets on it. What a device's reader is handed is kept as the kernel keeps it: of what was not read,
// only the newest 15 events.

#include "Platform/Input/UinputDevice.hpp"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uinput.h>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>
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
    int open(const char* path, int flags) override {
        const std::scoped_lock lock(mutex_);
        openedPath_ = path;
        openFlags_ = flags;
        if (openFails_) {
            errno = openError_;
            return -1;
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return -1;
        }
        opened_.push_back(ends[0]);
        desktopEnds_.emplace(ends[0], ends[1]);
        handedBack_[ends[0]];
        return ends[0];
    }
    int ioctl(int, unsigned long request, unsigned long argument) override {
        const std::scoped_lock lock(mutex_);
        requests_.emplace_back(request, argument);
        return answer(request);
    }
    int ioctl(int, unsigned long request, void* argument) override {
        const std::scoped_lock lock(mutex_);
        requests_.emplace_back(request, 0);
        if (request == UI_DEV_SETUP) {
            setup_ = *static_cast<const uinput_setup*>(argument);
        }
        return answer(request);
    }
    ssize_t write(int, const void* data, std::size_t size) override {
        const std::scoped_lock lock(mutex_);
        ++writes_;
        for (std::size_t offset = 0; offset + sizeof(input_event) <= size; offset += sizeof(input_event)) {
            input_event event;
            std::memcpy(&event, static_cast<const char*>(data) + offset, sizeof event);
            written_.push_back({event.type, event.code, event.value});
        }
        return static_cast<ssize_t>(size);
    }
    ssize_t read(int fd, void* data, std::size_t size) override {
        const std::scoped_lock lock(mutex_);
        const auto queue = handedBack_.find(fd);
        if (queue == handedBack_.end() || queue->second.empty()) {
            errno = EAGAIN;
            return -1;
        }
        std::size_t count = 0;
        for (; count < size / sizeof(input_event) && !queue->second.empty(); ++count) {
            std::memcpy(static_cast<char*>(data) + count * sizeof(input_event), &queue->second.front(),
                        sizeof(input_event));
            queue->second.pop_front();
        }
        if (queue->second.empty()) {
            // Not readable again until something more is handed back.
            char drained[64];
            while (::read(fd, drained, sizeof drained) > 0) {
            }
        }
        return static_cast<ssize_t>(count * sizeof(input_event));
    }
    int close(int fd) override {
        const std::scoped_lock lock(mutex_);
        closed_.push_back(fd);
        if (const auto found = desktopEnds_.find(fd); found != desktopEnds_.end()) {
            ::close(found->second);
            desktopEnds_.erase(found);
        }
        handedBack_.erase(fd);
        return ::close(fd);
    }

    // Faults: opening fails with EACCES, or the one ioctl `request` fails with EINVAL.
    // `error` is what opening sets errno to: EACCES where the node refuses us, ENOENT where the
    // kernel has no uinput.
    void failOpening(int error = EACCES) {
        openError_ = error;
        const std::scoped_lock lock(mutex_);
        openFails_ = true;
    }
    void failRequest(unsigned long request) {
        const std::scoped_lock lock(mutex_);
        failRequest_ = request;
    }

    // The desktop sets an LED on every device, as it does on every keyboard.
    void setLedFromDesktop(std::uint16_t code, bool isOn) {
        const std::scoped_lock lock(mutex_);
        for (const auto& [device, desktopEnd] : desktopEnds_) {
            handBack(device, {{}, EV_LED, code, isOn ? 1 : 0});
            handBack(device, {{}, EV_SYN, SYN_REPORT, 0});
        }
    }

    std::string openedPath() const {
        const std::scoped_lock lock(mutex_);
        return openedPath_;
    }
    int openFlags() const {
        const std::scoped_lock lock(mutex_);
        return openFlags_;
    }
    // The descriptors handed out and those closed, in order.
    std::vector<int> opened() const {
        const std::scoped_lock lock(mutex_);
        return opened_;
    }
    std::vector<int> closed() const {
        const std::scoped_lock lock(mutex_);
        return closed_;
    }
    int opens() const { return static_cast<int>(opened().size()); }
    // Every ioctl as (request, argument); the argument of one that passes a structure is 0.
    std::vector<std::pair<unsigned long, unsigned long>> requests() const {
        const std::scoped_lock lock(mutex_);
        return requests_;
    }
    uinput_setup setup() const {
        const std::scoped_lock lock(mutex_);
        return setup_;
    }
    int destroys() const { return static_cast<int>(argumentsOf(UI_DEV_DESTROY).size()); }
    std::vector<std::uint16_t> eventTypes() const { return argumentsOf(UI_SET_EVBIT); }
    std::vector<std::uint16_t> keyBits() const { return argumentsOf(UI_SET_KEYBIT); }
    std::vector<std::uint16_t> ledBits() const { return argumentsOf(UI_SET_LEDBIT); }
    std::vector<WrittenEvent> written() const {
        const std::scoped_lock lock(mutex_);
        return written_;
    }
    void clearWritten() {
        const std::scoped_lock lock(mutex_);
        written_.clear();
        writes_ = 0;
    }
    // The write calls made since the last clearing.
    int writes() const {
        const std::scoped_lock lock(mutex_);
        return writes_;
    }

private:
    // The kernel keeps a device's reader 16 events in a ring and writes over the oldest.
    static constexpr std::size_t handedBackKept = 15;

    // Under the lock.
    void handBack(int fd, const input_event& event) {
        const auto queue = handedBack_.find(fd);
        const auto desktopEnd = desktopEnds_.find(fd);
        if (queue == handedBack_.end() || desktopEnd == desktopEnds_.end()) {
            return;
        }
        queue->second.push_back(event);
        if (queue->second.size() > handedBackKept) {
            queue->second.pop_front();
        }
        const char readable = 1;
        [[maybe_unused]] const auto written = ::write(desktopEnd->second, &readable, 1);
    }

    int answer(unsigned long request) const {
        if (request == failRequest_) {
            errno = EINVAL;
            return -1;
        }
        return 0;
    }
    std::vector<std::uint16_t> argumentsOf(unsigned long request) const {
        std::vector<std::uint16_t> arguments;
        for (const auto& [made, argument] : requests()) {
            if (made == request) {
                arguments.push_back(static_cast<std::uint16_t>(argument));
            }
        }
        return arguments;
    }

    mutable std::mutex mutex_;
    bool openFails_ = false;
    int openError_ = EACCES;
    unsigned long failRequest_ = 0;
    std::string openedPath_;
    int openFlags_ = 0;
    std::vector<int> opened_;
    std::vector<int> closed_;
    std::vector<std::pair<unsigned long, unsigned long>> requests_;
    uinput_setup setup_{};
    // Each device's read end, and the end the desktop writes to.
    std::map<int, int> desktopEnds_;
    // What each device's reader is handed and has not read yet.
    std::map<int, std::deque<input_event>> handedBack_;
    std::vector<WrittenEvent> written_;
    int writes_ = 0;
};

} // namespace kestrune::testing
