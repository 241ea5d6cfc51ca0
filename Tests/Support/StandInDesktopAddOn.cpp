/*
 * Owns a compositor's name on the given bus and calls the desktop bridge from two sides. A test
 * reports windows directly, while serve() starts a thread that asks for the next request, records
 * it, passes it to the answerer and sends the result back. The recorded requests are shared under
 * the mutex, and the stop flag and the idle count are atomic.
 */
#include "StandInDesktopAddOn.hpp"

#include "Platform/DBus/DesktopBridge.hpp"

#include <gtest/gtest.h>

namespace kestrune::test {

StandInDesktopAddOn::StandInDesktopAddOn(const std::string& address, const std::string& compositorName)
    : connection_(address) {
    auto owned = connection_.ownName(compositorName);
    if (!owned) {
        ADD_FAILURE() << "the stand-in add-on cannot own " << compositorName << ": " << owned.error().message;
        return;
    }
    name_ = std::move(*owned);
}

StandInDesktopAddOn::~StandInDesktopAddOn() {
    stopServing();
}

// The thread reads the flag only between rounds, so the join can wait for calls in progress, each
// with a timeout of five seconds. The joinable() check lets the destructor call this again after a
// test did. The flag is not set back, so a later serve() would end its thread at once.
void StandInDesktopAddOn::stopServing() {
    stopping_ = true;
    if (poller_.joinable()) {
        poller_.join();
    }
}

DBusCall StandInDesktopAddOn::onBridge(std::string method, std::vector<DBusValue> arguments) const {
    return {std::string(DesktopBridge::busName), std::string(DesktopBridge::objectPath),
            std::string(DesktopBridge::interfaceName), std::move(method), std::move(arguments)};
}

std::expected<DBusReply, DBusError> StandInDesktopAddOn::reportActiveWindow(const DBusDictionary& window) {
    return connection_.call(onBridge("ActiveWindowChanged", {window}), std::chrono::seconds(5));
}

void StandInDesktopAddOn::serve(Answerer answer) {
    // Set before the thread starts, which is why the thread can read it without the lock.
    answer_ = std::move(answer);
    poller_ = std::thread([this] {
        while (!stopping_) {
            const auto polled = connection_.call(onBridge("NextRequest"), std::chrono::seconds(5));
            // A failed call, a reply without values and a first value of another type all become
            // null, which ends the thread.
            const DBusDictionary* request = polled && !polled->values.empty()
                                                ? std::get_if<DBusDictionary>(&polled->values.front())
                                                : nullptr;
            if (!request) {
                return;
            }
            if (request->empty()) {
                ++idlePolls_;
                continue;
            }
            {
                const std::lock_guard lock(mutex_);
                // Recorded before the answer goes out, so a request that has been answered is
                // already in requests().
                requests_.push_back(*request);
            }
            DBusDictionary answered = answer_(*request);
            answered.emplace("serial", request->at("serial"));
            // An answer lost on the way shows as the caller's timeout, which its test reports.
            (void)connection_.call(onBridge("Answer", {answered}), std::chrono::seconds(5));
        }
    });
}

std::vector<DBusDictionary> StandInDesktopAddOn::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

} // namespace kestrune::test
