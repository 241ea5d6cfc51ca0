/*
 * Relays logind's PrepareForSleep signal to the handler and holds a delay lock from start to sleep
 * and again from each wake. The lock is asked for with a direct call, so the constructor and the
 * handling of a wake wait for logind's answer, with callTimeout as the limit. The subscription
 * comes first, and without it no lock is taken.
 */
#include "Platform/SystemSleepEvents.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Log.hpp"

#include <spdlog/spdlog.h>

namespace kestrune {

namespace {

constexpr const char* logind = "org.freedesktop.login1";
constexpr const char* managerPath = "/org/freedesktop/login1";
constexpr const char* managerInterface = "org.freedesktop.login1.Manager";

} // namespace

LogindSleepEvents::LogindSleepEvents(Executor& mainLoop, const std::string& busAddress)
    : bus_(std::make_unique<DBusConnection>(busAddress)) {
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
        // Returning here leaves the lock untaken: with no signal to say when to release it, it
        // would only delay each sleep.
        reportedMissingLock_ = true;
        return;
    }
    subscription_ = std::make_unique<DBusSubscription>(std::move(*subscription));
    takeDelayLock();
}

LogindSleepEvents::~LogindSleepEvents() {
    // Unsubscribed before the connection goes.
    subscription_.reset();
}

void LogindSleepEvents::takeDelayLock() {
    // A lock still held is kept, so a wake with no sleep before it asks for nothing.
    if (delayLock_) {
        return;
    }
    auto reply =
        bus_->call({.service = logind,
                    .path = managerPath,
                    .interface = managerInterface,
                    .method = "Inhibit",
                    .arguments = {std::string("sleep"), std::string("Kestrune"),
                                  std::string("Releasing held keys before sleep"), std::string("delay")}},
                   callTimeout);
    // An error, or a reply with any number of values but one, leaves delayLock_ empty and falls
    // through to the warning below.
    if (reply && reply->values.size() == 1) {
        delayLock_ = reply->takeDescriptor(reply->values[0]);
    }
    // Warned of once only; later wakes still try for the lock.
    if (!delayLock_ && !reportedMissingLock_) {
        reportedMissingLock_ = true;
        if (reply) {
            logger(LogCategory::desktop).warn("sleep will not wait for Kestrune: logind gave no lock");
        } else {
            logger(LogCategory::desktop)
                .warn("sleep will not wait for Kestrune, and may go unnoticed: {} ({})",
                      reply.error().message, reply.error().name);
        }
    }
}

void LogindSleepEvents::prepareForSleep(bool sleeping) {
    if (sleeping) {
        if (handler_) {
            handler_(SleepTransition::willSleep);
        }
        // Released after the handler returns, because the lock is what makes the machine wait for
        // it.
        delayLock_.reset();
        return;
    }
    // Taken before the handler hears of the wake, so whatever the handler does next is already
    // covered if the machine turns back to sleep.
    takeDelayLock();
    if (handler_) {
        handler_(SleepTransition::didWake);
    }
}

} // namespace kestrune
