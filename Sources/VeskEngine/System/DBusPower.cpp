#include "VeskEngine/System/DBusPower.hpp"

#include "Platform/DBus/DBusConnection.hpp"
#include "Platform/Environment.hpp"
#include "Platform/LoopChannel.hpp"
#include "Platform/OffMainThread.hpp"

#include <span>

namespace kestrune {

namespace {

enum class Bus { session, system };

struct Target {
    Bus bus;
    DBusCall call;
};

constexpr std::string_view screenSaver = "org.freedesktop.ScreenSaver";
constexpr std::string_view screenSaverPath = "/org/freedesktop/ScreenSaver";
constexpr std::string_view logind = "org.freedesktop.login1";
constexpr std::string_view ownSession = "/org/freedesktop/login1/session/auto";
constexpr std::string_view logindSession = "org.freedesktop.login1.Session";

Target onScreenSaver(std::string method, std::vector<DBusValue> arguments = {}) {
    return {Bus::session,
            {std::string(screenSaver), std::string(screenSaverPath), std::string(screenSaver),
             std::move(method), std::move(arguments)}};
}

Target onOwnSession(std::string method) {
    return {Bus::system,
            {std::string(logind), std::string(ownSession), std::string(logindSession), std::move(method)}};
}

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

struct DBusPower::Connections {
    DBusConnection& on(Bus bus) { return bus == Bus::session ? *buses.session : *buses.system; }

    // The first target whose service answers; the later ones stand in for an absent one.
    SystemResult<std::vector<DBusValue>> first(std::span<const Target> targets) {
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

std::optional<std::string> DBusPower::environmentSeat() {
    const EnvironmentVariables variables = ProcessEnvironment().variables();
    if (const auto seat = variables.find("XDG_SEAT_PATH"); seat != variables.end() && !seat->second.empty()) {
        return seat->second;
    }
    return std::nullopt;
}

DBusPower::DBusPower(DBusBuses buses, std::optional<std::string> seatPath, Executor& mainLoop)
    : connections_(std::make_shared<Connections>(std::move(buses)))
    , seatPath_(std::move(seatPath))
    , replies_(std::make_shared<LoopChannel>(mainLoop)) {}

DBusPower::~DBusPower() {
    replies_->close();
}

namespace {

// Runs the targets off the main loop and posts the outcome back, unless the owner is gone.
template <class Value, class Read, class Done>
void request(std::shared_ptr<DBusPower::Connections> connections, std::vector<Target> targets,
             std::shared_ptr<LoopChannel> replies, Read read, Done done) {
    OffMainThread::background().post([connections = std::move(connections), targets = std::move(targets),
                                      replies = std::move(replies), read = std::move(read),
                                      done = std::move(done)]() mutable {
        auto reply = connections->first(targets);
        SystemResult<Value> outcome =
            reply ? read(*reply) : SystemResult<Value>(std::unexpected(std::move(reply.error())));
        replies->post(
            [done = std::move(done), outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
    });
}

void requestDone(std::shared_ptr<DBusPower::Connections> connections, std::vector<Target> targets,
                 std::shared_ptr<LoopChannel> replies, SystemDone done) {
    request<void>(
        std::move(connections), std::move(targets), std::move(replies),
        [](const std::vector<DBusValue>&) -> SystemResult<void> { return {}; }, std::move(done));
}

} // namespace

void DBusPower::sleepNow(SystemDone done) {
    requestDone(connections_,
                {{Bus::system,
                  {std::string(logind),
                   "/org/freedesktop/login1",
                   "org.freedesktop.login1.Manager",
                   "Suspend",
                   {true}}}},
                replies_, std::move(done));
}

void DBusPower::sleepDisplayNow(SystemDone done) {
    request<void>(
        connections_, {onScreenSaver("SetActive", {true})}, replies_,
        [](const std::vector<DBusValue>& reply) -> SystemResult<void> {
            if (reply.empty() || reply.front() != DBusValue(true)) {
                return std::unexpected(SystemCommandError::systemRefused("SetActive"));
            }
            return {};
        },
        std::move(done));
}

void DBusPower::lockScreen(SystemDone done) {
    requestDone(connections_, {onScreenSaver("Lock"), onOwnSession("Lock")}, replies_, std::move(done));
}

void DBusPower::logOut(SystemDone done) {
    // The desktop's session manager ends the session in order (apps may save); logind's end of
    // the session only stands in when none runs.
    requestDone(connections_,
                {{Bus::session,
                  {"org.gnome.SessionManager",
                   "/org/gnome/SessionManager",
                   "org.gnome.SessionManager",
                   "Logout",
                   {std::uint32_t(1)}}},
                 {Bus::session, {"org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout"}},
                 {Bus::session,
                  {"org.xfce.SessionManager",
                   "/org/xfce/SessionManager",
                   "org.xfce.Session.Manager",
                   "Logout",
                   {false, true}}},
                 onOwnSession("Terminate")},
                replies_, std::move(done));
}

void DBusPower::switchToLoginWindow(SystemDone done) {
    if (!seatPath_) {
        return done(std::unexpected(SystemCommandError::unsupportedOnThisMac()));
    }
    requestDone(connections_,
                {{Bus::system,
                  {"org.freedesktop.DisplayManager", *seatPath_, "org.freedesktop.DisplayManager.Seat",
                   "SwitchToGreeter"}}},
                replies_, std::move(done));
}

void DBusPower::createKeepAwakeAssertion(std::string reason, AssertionDone done) {
    request<std::uint32_t>(
        connections_, {onScreenSaver("Inhibit", {std::string("Kestrune"), std::move(reason)})}, replies_,
        [](const std::vector<DBusValue>& reply) -> SystemResult<std::uint32_t> {
            if (reply.empty() || !std::holds_alternative<std::uint32_t>(reply.front())) {
                return std::unexpected(SystemCommandError::systemRefused("Inhibit"));
            }
            return std::get<std::uint32_t>(reply.front());
        },
        std::move(done));
}

void DBusPower::releaseKeepAwakeAssertion(std::uint32_t assertion) {
    requestDone(connections_, {onScreenSaver("UnInhibit", {assertion})}, replies_, [](SystemResult<void>) {});
}

} // namespace kestrune
