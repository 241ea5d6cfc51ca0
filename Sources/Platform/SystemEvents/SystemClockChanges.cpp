/*
 * Notices a clock set through a timer that the kernel cancels, and a zone change through inotify,
 * with both descriptors gathered in one epoll descriptor. The constructor sets up the two halves
 * separately, so one can fail while the other still works; -1 marks a half that is off, which
 * readPending() and the destructor skip. readPending() drains both sources before it reports, so a
 * burst of events becomes at most one call of the handler for each kind.
 */
#include "Platform/SystemEvents/SystemClockChanges.hpp"

#include "Platform/Logging/Log.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <spdlog/spdlog.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unicode/timezone.h>
#include <unistd.h>

namespace kestrune {

namespace {

// Far enough never to fire, near enough for every kernel's range of timer values.
constexpr std::time_t clockTimerHorizon = std::time_t{100} * 365 * 24 * 3600;

// IN_MOVED_TO catches a rename over the old file, IN_CREATE a new symbolic link, for which no
// close after writing would follow.
constexpr std::uint32_t folderEvents = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE;
constexpr std::uint32_t fileEvents = IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

void closeIfOpen(int descriptor) {
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

bool addToEpoll(int epoll, int descriptor) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = descriptor;
    return epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event) == 0;
}

// The C library and the Unicode library each keep the zone they read at start; both read it again.
void forgetCachedTimeZone() {
    ::tzset();
    icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
}

} // namespace

LinuxSystemClockChanges::LinuxSystemClockChanges(std::filesystem::path zoneFile)
    : zoneFile_(std::move(zoneFile)) {
    auto& log = logger(LogCategory::desktop);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) {
        log.warn("clock and time-zone changes will go unnoticed: no epoll descriptor: {}",
                 std::strerror(errno));
        return;
    }
    timer_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer_ < 0 || !armClockTimer() || !addToEpoll(epoll_, timer_)) {
        log.warn("clock changes will go unnoticed: {}", std::strerror(errno));
        closeIfOpen(timer_);
        timer_ = -1;
    }
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0) {
        folderWatch_ =
            inotify_add_watch(inotify_, zoneFile_.parent_path().c_str(), folderEvents | IN_ONLYDIR);
    }
    // Unlike the folder's watch, the file's own may fail: a zone file that does not exist yet is
    // still seen through its folder once it appears.
    if (inotify_ < 0 || folderWatch_ < 0 || !addToEpoll(epoll_, inotify_)) {
        log.warn("time-zone changes will go unnoticed: cannot watch {}: {}", zoneFile_.parent_path().string(),
                 std::strerror(errno));
        closeIfOpen(inotify_);
        inotify_ = -1;
    } else {
        watchZoneFile();
    }
    if (timer_ < 0 && inotify_ < 0) {
        ::close(epoll_);
        epoll_ = -1;
    }
}

LinuxSystemClockChanges::~LinuxSystemClockChanges() {
    closeIfOpen(timer_);
    closeIfOpen(inotify_);
    closeIfOpen(epoll_);
}

void LinuxSystemClockChanges::readPending() {
    const bool clockWasSet = timer_ >= 0 && drainClockTimer();
    const bool zoneChanged = inotify_ >= 0 && drainZoneEvents();
    if (clockWasSet) {
        report(SystemClockChange::clock);
    }
    if (zoneChanged) {
        // Before the report, so that a handler working out local times already gets the new zone.
        forgetCachedTimeZone();
        report(SystemClockChange::timeZone);
    }
}

bool LinuxSystemClockChanges::armClockTimer() {
    itimerspec deadline{};
    // Absolute and counted from the clock as it stands now, so arming again after a clock set
    // moves the deadline along with the new time.
    deadline.it_value.tv_sec = std::time(nullptr) + clockTimerHorizon;
    return timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr) == 0;
}

bool LinuxSystemClockChanges::drainClockTimer() {
    std::uint64_t expirations = 0;
    // A clock set makes the read fail with ECANCELED; with nothing to report the non-blocking read
    // fails with EAGAIN, which is no change either.
    if (::read(timer_, &expirations, sizeof expirations) >= 0) {
        // The far deadline came after all: arm it again, nothing was set.
        armClockTimer();
        return false;
    }
    if (errno != ECANCELED) {
        return false;
    }
    // A cancelled timer stays cancelled until it is armed again.
    armClockTimer();
    return true;
}

// Reads until the non-blocking descriptor is empty and folds all events into one answer. The
// folder's events count only when they carry the zone file's name, since other files in that
// folder change too.
bool LinuxSystemClockChanges::drainZoneEvents() {
    const std::string name = zoneFile_.filename().string();
    bool changed = false;
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        if (length <= 0) {
            break;
        }
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            // A record is the fixed header plus len bytes of padded name: with a 16-byte header
            // and len 16, the next one starts 32 bytes further on.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->wd == fileWatch_) {
                changed = changed || (event->mask & fileEvents) != 0;
                // The kernel has already dropped this watch, as it does once the file is gone;
                // forgetting the number keeps watchZoneFile() from removing it a second time.
                if ((event->mask & IN_IGNORED) != 0) {
                    fileWatch_ = -1;
                }
            } else if (event->wd == folderWatch_ && event->len > 0 && name == event->name) {
                changed = true;
            }
        }
    }
    if (changed) {
        watchZoneFile();
    }
    return changed;
}

// The file itself is watched for writes in place; a new file under the same name means a new watch.
void LinuxSystemClockChanges::watchZoneFile() {
    // Adding a watch for a file already watched returns the same number, so a file written in
    // place keeps its watch. Another number means another file, and the old watch is removed. When
    // the path cannot be watched, fileWatch_ becomes -1 until a later change in the folder leads
    // here again.
    const int watch = inotify_add_watch(inotify_, zoneFile_.c_str(), fileEvents);
    if (fileWatch_ >= 0 && watch != fileWatch_) {
        inotify_rm_watch(inotify_, fileWatch_);
    }
    fileWatch_ = watch;
}

void LinuxSystemClockChanges::report(SystemClockChange change) {
    if (handler_) {
        handler_(change);
    }
}

} // namespace kestrune
