#include "Platform/Input/InotifyEventNodeOpenWatch.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <system_error>
#include <unistd.h>

namespace kestrune {

std::expected<std::unique_ptr<InotifyEventNodeOpenWatch>, std::string>
InotifyEventNodeOpenWatch::start(EventNodePlaces places) {
    const auto failed = [](const std::string& what, std::initializer_list<int> opened) {
        const std::string reason = what + ": " + std::strerror(errno);
        for (const int descriptor : opened) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
        return std::unexpected(reason);
    };
    const int openings = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (openings < 0) {
        return failed("inotify", {});
    }
    const int nodes = ::inotify_add_watch(openings, places.nodes.c_str(), IN_CREATE | IN_OPEN);
    if (nodes < 0) {
        return failed(places.nodes.string(), {openings});
    }
    // udev writes a record aside and renames it into place.
    if (::inotify_add_watch(openings, places.udevRecords.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        return failed(places.udevRecords.string(), {openings});
    }
    const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const int ready = ::epoll_create1(EPOLL_CLOEXEC);
    if (timer < 0 || ready < 0) {
        return failed("the bound's timer", {openings, timer, ready});
    }
    for (const int descriptor : {openings, timer}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        if (::epoll_ctl(ready, EPOLL_CTL_ADD, descriptor, &event) != 0) {
            return failed("epoll", {openings, timer, ready});
        }
    }
    return std::unique_ptr<InotifyEventNodeOpenWatch>(new InotifyEventNodeOpenWatch(
        std::move(places), {.ready = ready, .openings = openings, .timer = timer}, nodes));
}

InotifyEventNodeOpenWatch::InotifyEventNodeOpenWatch(EventNodePlaces places, Descriptors descriptors,
                                                     int nodesWatch)
    : places_(std::move(places))
    , ready_(descriptors.ready)
    , openings_(descriptors.openings)
    , timer_(descriptors.timer)
    , nodesWatch_(nodesWatch) {}

InotifyEventNodeOpenWatch::~InotifyEventNodeOpenWatch() {
    ::close(ready_);
    ::close(openings_);
    ::close(timer_);
}

void InotifyEventNodeOpenWatch::follow(const std::string& inputName, std::chrono::milliseconds bound) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(places_.inputDevices / inputName, error)) {
        const std::string name = entry.path().filename().string();
        std::ifstream numbers(entry.path() / "dev");
        std::string majorMinor;
        if (name.starts_with("event") && std::getline(numbers, majorMinor) && !majorMinor.empty()) {
            node_ = name;
            record_ = "c" + majorMinor;
            break;
        }
    }
    if (!node_) {
        outcome_ = Outcome::timedOut;
        return;
    }
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(bound).count();
    itimerspec expiry{};
    expiry.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    expiry.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    if (expiry.it_value.tv_sec == 0 && expiry.it_value.tv_nsec == 0) {
        expiry.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(timer_, 0, &expiry, nullptr);
}

EventNodeOpenWatch::Outcome InotifyEventNodeOpenWatch::outcome() {
    if (outcome_ != Outcome::waiting || !node_) {
        return outcome_;
    }
    if (readOpenings()) {
        outcome_ = Outcome::opened;
    } else if (std::uint64_t expirations = 0; ::read(timer_, &expirations, sizeof expirations) > 0) {
        outcome_ = Outcome::timedOut;
    }
    return outcome_;
}

bool InotifyEventNodeOpenWatch::readOpenings() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t bytes = ::read(openings_, buffer.data(), buffer.size());
        if (bytes <= 0) {
            return false;
        }
        for (ssize_t offset = 0; offset < bytes;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            const char* name = buffer.data() + offset + sizeof event;
            offset += static_cast<ssize_t>(sizeof event + event.len);
            if (event.len == 0) {
                continue;
            }
            // Taken in the order they happened: an opening counts only after both.
            if (event.wd != nodesWatch_) {
                recorded_ = recorded_ || (made_ && record_ == name);
            } else if (*node_ == name) {
                made_ = made_ || (event.mask & IN_CREATE) != 0;
                if (made_ && recorded_ && (event.mask & IN_OPEN) != 0) {
                    return true;
                }
            }
        }
    }
}

} // namespace kestrune
