/*
 * Relays logind's PrepareForSleep signal to the handler and holds logind's delay lock between
 * sleeps, as a descriptor whose closing lets the machine go on to sleep. The lock is asked for on
 * a background thread, and the answer returns to the main loop through answers_, where
 * delayLockAnswered() keeps or drops it. Because sleep and wake can come while a request is under
 * way, isAskingForLock_ and isSleeping_ decide what becomes of a late answer.
 */
#include "Platform/SystemEvents/SystemSleepEvents.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Executors/LoopChannel.hpp"
#include "Platform/Executors/OffMainThread.hpp"
#include "Platform/Logging/Log.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

constexpr const char* logind = "org.freedesktop.login1";
constexpr const char* managerPath = "/org/freedesktop/login1";
constexpr const char* managerInterface = "org.freedesktop.login1.Manager";

} // namespace

LogindSleepEvents::LogindSleepEvents(Executor& mainLoop, std::shared_ptr<DBusConnection> bus)
    : answers_(std::make_shared<LoopChannel>(mainLoop))
    , bus_(std::move(bus)) {
    // Signals only from logind itself: anyone else on the bus could send one of that name.
    auto subscription = bus_->subscribe(
        {.sender = logind, .path = managerPath, .interface = managerInterface, .member = "PrepareForSleep"},
        mainLoop, [this](const DBusSignal& signal) {
            const bool* sleeping =
                signal.arguments.empty() ? nullptr : std::get_if<bool>(&signal.arguments[0]);
            if (sleeping != nullptr) {
                prepareForSleep(*sleeping);
            }
        });
    if (!subscription) {
        logger(LogCategory::desktop)
            .warn("sleep and wake will go unnoticed: {} ({})", subscription.error().message,
                  subscription.error().name);
        // No lock is asked for without the signal: nothing would tell us when to give it back, and
        // each sleep would be held up for nothing.
        reportedMissingLock_ = true;
        return;
    }
    subscription_ = std::make_unique<DBusSubscription>(std::move(*subscription));
    takeDelayLock();
}

LogindSleepEvents::~LogindSleepEvents() {
    // Closed first, because a request still under way carries a plain pointer to this object in
    // its answer.
    answers_->close();
    // Unsubscribed before the connection goes.
    subscription_.reset();
}

void LogindSleepEvents::takeDelayLock() {
    // One request at a time. If the machine sleeps and wakes before logind answers, the second
    // call returns here, and the first answer is still kept, as isSleeping_ is false again by
    // then.
    if (delayLock_ || isAskingForLock_) {
        return;
    }
    isAskingForLock_ = true;
    // The call may take as long as callTimeout, which would hold up the main loop. The background
    // thread works on its own copies of bus and answers, and merely carries this along for the
    // answer.
    OffMainThread::background().post([this, bus = bus_, answers = answers_] {
        auto reply =
            bus->call({.service = logind,
                       .path = managerPath,
                       .interface = managerInterface,
                       .method = "Inhibit",
                       .arguments = {std::string("sleep"), std::string("Kestrune"),
                                     std::string("Releasing held keys before sleep"), std::string("delay")}},
                      callTimeout);
        // A reply with any number of values but one counts as no lock, not as a failed call.
        std::expected<std::optional<UniqueDescriptor>, std::string> answer =
            reply ? (reply->values.size() == 1 ? reply->takeDescriptor(reply->values[0]) : std::nullopt)
                  : std::expected<std::optional<UniqueDescriptor>, std::string>(
                        std::unexpected(fmt::format("{} ({})", reply.error().message, reply.error().name)));
        answers->post([this, answer = std::move(answer)]() mutable { delayLockAnswered(std::move(answer)); });
    });
}

void LogindSleepEvents::delayLockAnswered(
    std::expected<std::optional<UniqueDescriptor>, std::string> answer) {
    isAskingForLock_ = false;
    if (answer && *answer && !isSleeping_) {
        delayLock_ = std::move(**answer);
        return;
    }
    if (answer && *answer) {
        // Already on its way to sleep: holding the lock now would only keep the machine waiting.
        return;
    }
    // Logged once, but each later wake still asks again.
    if (!reportedMissingLock_) {
        reportedMissingLock_ = true;
        if (answer) {
            logger(LogCategory::desktop).warn("sleep will not wait for Kestrune: logind gave no lock");
        } else {
            logger(LogCategory::desktop)
                .warn("sleep will not wait for Kestrune, and may go unnoticed: {}", answer.error());
        }
    }
}

void LogindSleepEvents::prepareForSleep(bool sleeping) {
    // Set before anything else: on waking, an answer that finds this still true would throw the
    // new lock away.
    isSleeping_ = sleeping;
    if (sleeping) {
        if (handler_) {
            handler_(SleepTransition::willSleep);
        }
        // After the handler, since the machine waits only as long as the lock is held.
        delayLock_.reset();
        return;
    }
    takeDelayLock();
    if (handler_) {
        handler_(SleepTransition::didWake);
    }
}

} // namespace kestrune
