#pragma once

// The machine going to sleep and waking again, as events of the main loop. On Linux logind says
// so (PrepareForSleep); while we listen we hold a delay lock, so that the machine waits for the
// will-sleep handler (held keys released, the key guide hidden) before it sleeps.

#include "Platform/SystemEvents/MainLoopEvents.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <chrono>
#include <expected>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

class LoopChannel;

class DBusConnection;
class DBusSubscription;
class Executor;

KESTRUNE_ENUM(SleepTransition, willSleep, didWake);

using SystemSleepEvents = MainLoopEvents<SleepTransition>;
// For tests: the machine sleeps when the test says.
using ManualSystemSleepEvents = ManualMainLoopEvents<SleepTransition>;

// logind on the system bus. Without logind (or a bus) nothing ever arrives; that is logged once.
// The delay lock is given back right after the will-sleep handler ran, and taken again on waking.
class LogindSleepEvents final : public SystemSleepEvents {
public:
    static constexpr std::chrono::milliseconds callTimeout{1000};

    // `bus`: the system bus, unless a test names another. The delay lock is asked for off the main
    // loop, which takes it up when logind answers.
    LogindSleepEvents(Executor& mainLoop, std::shared_ptr<DBusConnection> bus);
    ~LogindSleepEvents() override;
    LogindSleepEvents(const LogindSleepEvents&) = delete;
    LogindSleepEvents& operator=(const LogindSleepEvents&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // Whether the machine now waits for us before it sleeps.
    bool holdsDelayLock() const { return delayLock_.has_value(); }

private:
    void takeDelayLock();
    // logind's lock, none when it gave none, or why the call failed.
    void delayLockAnswered(std::expected<std::optional<UniqueDescriptor>, std::string> answer);
    void prepareForSleep(bool sleeping);

    // Where logind's answers go: the main loop while these events live, nowhere afterwards. Both
    // are shared with a request still under way when this goes, which may outlast the loop too.
    std::shared_ptr<LoopChannel> answers_;
    std::shared_ptr<DBusConnection> bus_;
    std::unique_ptr<DBusSubscription> subscription_;
    std::optional<UniqueDescriptor> delayLock_;
    bool isAskingForLock_ = false;
    // Set while the machine is on its way to sleep: a lock that arrives then is let go at once.
    bool isSleeping_ = false;
    Handler handler_;
    bool reportedMissingLock_ = false;
};

} // namespace kestrune
