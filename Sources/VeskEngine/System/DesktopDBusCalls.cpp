/*
 * Runs a list of D-Bus targets in the background and returns one outcome to the main loop. The
 * task shares ownership of the connections and the reply channel, so it can finish after its owner
 * is destroyed; the destructor closes the channel, which keeps a late outcome from being
 * delivered.
 */
#include "VeskEngine/System/DesktopDBusCalls.hpp"

#include "Platform/Executors/LoopChannel.hpp"
#include "Platform/Executors/OffMainThread.hpp"

namespace kestrune {

namespace {

// A denial is kept apart and names the service, while other failures carry the D-Bus error name.
SystemCommandError failureOf(const DBusError& error, const std::string& service) {
    if (error.isAbsent()) {
        return SystemCommandError::unsupportedOnThisMac();
    }
    if (error.isDenied()) {
        return SystemCommandError::automationDenied(service);
    }
    return SystemCommandError::systemRefused(error.name);
}

} // namespace

struct DesktopDBusCalls::Connections {
    DBusConnection& on(Bus bus) { return bus == Bus::session ? *buses.session : *buses.system; }

    // The time limit applies to each target, so a list can take longer than 5 s. If the first of
    // two is absent, the second one's reply counts; if the first denies the call, the second is
    // not tried. An empty list ends as unsupported.
    SystemResult<std::vector<DBusValue>> first(const std::vector<Target>& targets) {
        for (const Target& target : targets) {
            auto reply = on(target.bus).call(target.call, callTimeout);
            if (reply) {
                return std::move(reply->values);
            }
            if (!reply.error().isAbsent()) {
                return std::unexpected(failureOf(reply.error(), target.call.service));
            }
        }
        return std::unexpected(SystemCommandError::unsupportedOnThisMac());
    }

    DBusBuses buses;
};

DesktopDBusCalls::DesktopDBusCalls(DBusBuses buses, Executor& mainLoop)
    : connections_(std::make_shared<Connections>(std::move(buses)))
    , replies_(std::make_shared<LoopChannel>(mainLoop)) {}

DesktopDBusCalls::~DesktopDBusCalls() {
    replies_->close();
}

void DesktopDBusCalls::requestReply(std::vector<Target> targets, ReplyDone done) {
    OffMainThread::background().post([connections = connections_, targets = std::move(targets),
                                      replies = replies_, done = std::move(done)]() mutable {
        auto outcome = connections->first(targets);
        replies->post(
            [done = std::move(done), outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
    });
}

void DesktopDBusCalls::request(std::vector<Target> targets, SystemDone done) {
    requestReply(std::move(targets),
                 [done = std::move(done)](SystemResult<std::vector<DBusValue>> reply) mutable {
                     done(reply ? SystemResult<void>() : std::unexpected(std::move(reply.error())));
                 });
}

} // namespace kestrune
