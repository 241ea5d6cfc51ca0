#pragma once

// Moments when the wall clock stops meaning what it meant: someone set the clock, or the machine's
// time zone changed. Anything planned on wall-clock times re-plans then. Both arrive as ordinary
// events of the main loop.

#include "Platform/SystemEvents/MainLoopEvents.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <filesystem>

namespace kestrune {

KESTRUNE_ENUM(SystemClockChange, clock, timeZone);

using SystemClockChanges = MainLoopEvents<SystemClockChange>;
// For tests: changes happen when the test says.
using ManualSystemClockChanges = ManualMainLoopEvents<SystemClockChange>;

// The real source. A clock set cancels a far-off timer armed on the wall clock with
// TFD_TIMER_CANCEL_ON_SET; a zone change replaces or rewrites the zone file, seen through inotify
// on the file and on its folder (tools put a new file in place by renaming over the old one). Both
// descriptors sit in one epoll descriptor, which the main loop watches: it calls `readPending()`
// when `descriptor()` becomes readable.
class LinuxSystemClockChanges final : public SystemClockChanges {
public:
    static constexpr const char* systemZoneFile = "/etc/localtime";

    // Whatever cannot be watched is logged once and then simply never reported.
    explicit LinuxSystemClockChanges(std::filesystem::path zoneFile = systemZoneFile);
    ~LinuxSystemClockChanges() override;
    LinuxSystemClockChanges(const LinuxSystemClockChanges&) = delete;
    LinuxSystemClockChanges& operator=(const LinuxSystemClockChanges&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // -1 when neither change can be watched.
    int descriptor() const { return epoll_; }
    // Reports what happened since the last call, at most one change of each kind, without waiting.
    void readPending();

private:
    bool armClockTimer();
    bool drainClockTimer();
    bool drainZoneEvents();
    void watchZoneFile();
    void report(SystemClockChange change);

    Handler handler_;
    std::filesystem::path zoneFile_;
    int epoll_ = -1;
    int timer_ = -1;
    int inotify_ = -1;
    int folderWatch_ = -1;
    int fileWatch_ = -1;
};

} // namespace kestrune
