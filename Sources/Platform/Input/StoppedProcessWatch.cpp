#include "Platform/Input/StoppedProcessWatch.hpp"

#include "Platform/Unix/PassedDescriptors.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <span>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kestrune {

namespace {

std::optional<bool> isProcessStopped(pid_t pid) {
    std::array<char, 32> path{};
    std::snprintf(path.data(), path.size(), "/proc/%d/stat", static_cast<int>(pid));
    const int file = ::open(path.data(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::array<char, 512> line{};
    const ssize_t size = ::read(file, line.data(), line.size());
    ::close(file);
    if (size <= 0) {
        return std::nullopt;
    }
    return StoppedProcessWatch::isStopLine({line.data(), static_cast<std::size_t>(size)});
}

// A release of every key code and the report that ends the frame: the kernel passes on only the
// releases of keys that are down on the device, and no frame at all when none is.
const std::vector<input_event>& everyKeyReleased() {
    static const std::vector<input_event> frame = [] {
        std::vector<input_event> events;
        for (std::uint16_t code = 1; code <= KEY_MAX; ++code) {
            events.push_back({.time = {}, .type = EV_KEY, .code = code, .value = 0});
        }
        events.push_back({.time = {}, .type = EV_SYN, .code = SYN_REPORT, .value = 0});
        return events;
    }();
    return frame;
}

} // namespace

bool StopWatchMessage::send(int link) const {
    // Never waits: a watcher that stopped reading must not hold up the thread that opens a device.
    const std::span<const int> device = kind == Kind::watch ? std::span(&name, 1) : std::span<const int>();
    return sendWithDescriptors(link, std::as_bytes(std::span(this, 1)), device, MSG_NOSIGNAL | MSG_DONTWAIT);
}

StoppedProcessWatch::StoppedProcessWatch(int link, pid_t watched, std::string x11Display)
    : link_(link)
    , watched_(watched)
    , x11Keyboard_(std::move(x11Display)) {}

StoppedProcessWatch::~StoppedProcessWatch() {
    for (const auto& [name, device] : devices_) {
        ::close(device);
    }
    ::close(link_);
}

std::optional<bool> StoppedProcessWatch::isStopLine(std::string_view statLine) {
    // The name in parentheses may hold anything, parentheses and spaces too: the state follows the
    // last closing one.
    const auto nameEnd = statLine.rfind(')');
    if (nameEnd == std::string_view::npos || nameEnd + 2 >= statLine.size() || statLine[nameEnd + 1] != ' ') {
        return std::nullopt;
    }
    const char state = statLine[nameEnd + 2];
    return state == 'T' || state == 't';
}

void StoppedProcessWatch::run() {
    for (;;) {
        pollfd waiting{.fd = link_, .events = POLLIN, .revents = 0};
        // With nothing held and no display there is nothing to look after.
        const bool looks = !devices_.empty() || x11Keyboard_.hasDisplay();
        const int timeout = looks ? static_cast<int>(lookInterval.count()) : -1;
        const int ready = ::poll(&waiting, 1, timeout);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (ready > 0 && !readMessage()) {
            return;
        }
        // At every look while it is stopped: it may have gone on and pressed keys again between
        // two looks, and while it is stopped nothing else writes to its devices.
        if (ready == 0 && isProcessStopped(watched_).value_or(false)) {
            releaseEveryKey();
        }
    }
}

bool StoppedProcessWatch::readMessage() {
    StopWatchMessage message;
    iovec content{.iov_base = &message, .iov_len = sizeof message};
    // Room for more descriptors than a message should bring: each that comes is this process's to
    // close. What does not fit the kernel closes itself.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(int) * mostDescriptorsRead)> control{};
    msghdr header{};
    header.msg_iov = &content;
    header.msg_iovlen = 1;
    header.msg_control = control.data();
    header.msg_controllen = control.size();
    const ssize_t size = ::recvmsg(link_, &header, MSG_CMSG_CLOEXEC);
    if (size < 0) {
        return errno == EINTR;
    }
    if (size == 0) {
        return false;
    }
    const std::vector<int> passed = passedDescriptors(header);
    if (const auto known = devices_.find(message.name); known != devices_.end()) {
        ::close(known->second);
        devices_.erase(known);
    }
    // A watch brings its one device; anything else a message brings is not kept.
    const bool wellFormed = size == sizeof message && message.kind == StopWatchMessage::Kind::watch &&
                            passed.size() == 1 && (header.msg_flags & MSG_CTRUNC) == 0;
    if (wellFormed) {
        devices_.emplace(message.name, passed.front());
    } else {
        for (const int descriptor : passed) {
            ::close(descriptor);
        }
    }
    return true;
}

void StoppedProcessWatch::releaseEveryKey() {
    const std::vector<input_event>& frame = everyKeyReleased();
    for (const auto& [name, device] : devices_) {
        // A device its process destroyed meanwhile refuses the write, which changes nothing.
        if (::write(device, frame.data(), frame.size() * sizeof(input_event)) < 0) {
            continue;
        }
    }
    // After the devices, which no X server can hold up: connecting waits for the server's answer.
    // Without the X libraries or the server, the devices' releases are all there is.
    (void)x11Keyboard_.releaseEveryKey();
}

} // namespace kestrune
