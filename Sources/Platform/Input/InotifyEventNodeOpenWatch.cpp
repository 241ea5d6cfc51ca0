/*
 * Decides whether another program opened a freshly made input device's node by replaying two
 * inotify streams, the node folder and udev's records, in the order the kernel queued them.
 * `start` sets up the watches and must run before the device is made; `follow` then finds the
 * node's name in sysfs and arms the timer; `outcome` drains the queue and settles the answer. The
 * timer serves two waits in turn: first for udev's record, then, rearmed from `readOpenings`, for
 * the opening.
 */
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
    // Reads `errno`, so it has to be called straight after the call that failed.
    const auto failed = [](const std::string& what) {
        return std::unexpected(what + ": " + std::strerror(errno));
    };
    UniqueDescriptor openings(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!openings.isOpen()) {
        return failed("inotify");
    }
    const int nodes = ::inotify_add_watch(openings.get(), places.nodes.c_str(), IN_CREATE | IN_OPEN);
    if (nodes < 0) {
        return failed(places.nodes.string());
    }
    // udev writes a record aside and renames it into place.
    if (::inotify_add_watch(openings.get(), places.udevRecords.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
        return failed(places.udevRecords.string());
    }
    UniqueDescriptor timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    UniqueDescriptor ready(::epoll_create1(EPOLL_CLOEXEC));
    if (!timer.isOpen() || !ready.isOpen()) {
        return failed("the bound's timer");
    }
    // Epoll is level-triggered here, so the joint descriptor stays readable until `outcome` has
    // read what is pending.
    for (const int descriptor : {openings.get(), timer.get()}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = descriptor;
        if (::epoll_ctl(ready.get(), EPOLL_CTL_ADD, descriptor, &event) != 0) {
            return failed("epoll");
        }
    }
    return std::unique_ptr<InotifyEventNodeOpenWatch>(new InotifyEventNodeOpenWatch(
        std::move(places),
        {.ready = std::move(ready), .openings = std::move(openings), .timer = std::move(timer)}, nodes));
}

InotifyEventNodeOpenWatch::InotifyEventNodeOpenWatch(EventNodePlaces places, Descriptors descriptors,
                                                     int nodesWatch)
    : places_(std::move(places))
    , ready_(std::move(descriptors.ready))
    , openings_(std::move(descriptors.openings))
    , timer_(std::move(descriptors.timer))
    , nodesWatch_(nodesWatch) {}

void InotifyEventNodeOpenWatch::follow(const std::string& inputName, Bounds bounds) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(places_.inputDevices / inputName, error)) {
        const std::string name = entry.path().filename().string();
        std::ifstream numbers(entry.path() / "dev");
        std::string majorMinor;
        // Other handlers of the device can sit in the same folder; only the event node counts. Its
        // `dev` file holds "13:71", which gives the record name "c13:71".
        if (name.starts_with("event") && std::getline(numbers, majorMinor) && !majorMinor.empty()) {
            node_ = name;
            record_ = "c" + majorMinor;
            break;
        }
    }
    // With no event node to follow, or no such folder, the outcome is settled at once and the
    // timer is never armed.
    if (!node_) {
        outcome_ = Outcome::timedOut;
        return;
    }
    openingBound_ = bounds.opening;
    runOutIn(bounds.handling);
}

// Splits the bound because `tv_nsec` must stay below one second: 1500 ms becomes 1 s and
// 500,000,000 ns.
void InotifyEventNodeOpenWatch::runOutIn(std::chrono::milliseconds bound) const {
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(bound).count();
    itimerspec expiry{};
    expiry.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    expiry.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    // An expiry of zero would disarm the timer, and a bound of 0 ms would then never run out; one
    // nanosecond makes it expire at once.
    if (expiry.it_value.tv_sec == 0 && expiry.it_value.tv_nsec == 0) {
        expiry.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(timer_.get(), 0, &expiry, nullptr);
}

EventNodeOpenWatch::Outcome InotifyEventNodeOpenWatch::outcome() {
    // Before `follow` nothing is read, so events that came earlier stay queued for it. A settled
    // outcome is final.
    if (outcome_ != Outcome::waiting || !node_) {
        return outcome_;
    }
    // Openings are read before the timer, so one already queued wins over a bound that has passed
    // by the time anyone asks.
    if (readOpenings()) {
        outcome_ = Outcome::opened;
    } else if (std::uint64_t expirations = 0; ::read(timer_.get(), &expirations, sizeof expirations) > 0) {
        outcome_ = Outcome::timedOut;
    }
    return outcome_;
}

bool InotifyEventNodeOpenWatch::readOpenings() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t bytes = ::read(openings_.get(), buffer.data(), buffer.size());
        if (bytes <= 0) {
            return false;
        }
        for (ssize_t offset = 0; offset < bytes;) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            const char* name = buffer.data() + offset + sizeof event;
            offset += static_cast<ssize_t>(sizeof event + event.len);
            // Events without a name concern the watched folder itself, or a queue that overflowed.
            if (event.len == 0) {
                continue;
            }
            // Taken in the order they happened: an opening counts only after both.
            if (event.wd != nodesWatch_) {
                // A record counts only after the node's creation, since one of the same name may
                // belong to an earlier device. For example, create event7, open event7 (udev),
                // record c13:71, open event7: only the last opening answers true.
                if (!recorded_ && made_ && record_ == name) {
                    recorded_ = true;
                    // Setting the timer anew also forgets that the wait for udev ran out, if it did.
                    runOutIn(openingBound_);
                }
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
