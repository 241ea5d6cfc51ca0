/*
 * Maps power, lock and session commands onto D-Bus calls, built as lists of targets and handed to
 * the shared caller. In a list of several, a later target is tried when the service before it is
 * absent, not when it refuses, so the order expresses preference. Two commands also read the
 * reply, because a call that succeeds can still carry a refusal or lack the value needed; for the
 * others a successful reply is enough.
 */
#include "VeskEngine/System/DBusPower.hpp"

#include "Platform/Session/Environment.hpp"

namespace kestrune {

namespace {

using Bus = DesktopDBusCalls::Bus;
using Target = DesktopDBusCalls::Target;

constexpr std::string_view screenSaver = "org.freedesktop.ScreenSaver";
constexpr std::string_view screenSaverPath = "/org/freedesktop/ScreenSaver";
constexpr std::string_view logind = "org.freedesktop.login1";
// logind resolves `auto` to a session of the caller, so no session id has to be looked up first.
constexpr std::string_view ownSession = "/org/freedesktop/login1/session/auto";
constexpr std::string_view logindSession = "org.freedesktop.login1.Session";

// The service name doubles as the interface name, which is why `screenSaver` is passed twice.
Target onScreenSaver(std::string method, std::vector<DBusValue> arguments = {}) {
    return {Bus::session,
            {std::string(screenSaver), std::string(screenSaverPath), std::string(screenSaver),
             std::move(method), std::move(arguments)}};
}

Target onOwnSession(std::string method) {
    return {Bus::system,
            {std::string(logind), std::string(ownSession), std::string(logindSession), std::move(method)}};
}

} // namespace

std::optional<std::string> DBusPower::environmentSeat() {
    const EnvironmentVariables variables = ProcessEnvironment().variables();
    // A variable set to an empty string counts as no seat, so no call is made to an empty object
    // path.
    if (const auto seat = variables.find("XDG_SEAT_PATH"); seat != variables.end() && !seat->second.empty()) {
        return seat->second;
    }
    return std::nullopt;
}

DBusPower::DBusPower(DBusBuses buses, std::optional<std::string> seatPath, Executor& mainLoop)
    : calls_(std::move(buses), mainLoop)
    , seatPath_(std::move(seatPath)) {}

// The boolean is logind's interactive flag, which lets the system ask the user for authorization
// where suspending needs it.
void DBusPower::sleepNow(SystemDone done) {
    calls_.request({{Bus::system,
                     {std::string(logind),
                      "/org/freedesktop/login1",
                      "org.freedesktop.login1.Manager",
                      "Suspend",
                      {true}}}},
                   std::move(done));
}

void DBusPower::sleepDisplayNow(SystemDone done) {
    calls_.requestReply({onScreenSaver("SetActive", {true})},
                        [done = std::move(done)](SystemResult<std::vector<DBusValue>>&& reply) mutable {
                            // `SetActive` answers with a boolean: true is success, false or an
                            // empty reply becomes a refusal, and a failed call passes its own
                            // error on.
                            if (reply && (reply->empty() || reply->front() != DBusValue(true))) {
                                return done(std::unexpected(SystemCommandError::systemRefused("SetActive")));
                            }
                            done(reply ? SystemResult<void>() : std::unexpected(std::move(reply.error())));
                        });
}

// logind's lock of the session is used when the session bus has no screen saver service; a screen
// saver that refuses ends the command with its error.
void DBusPower::lockScreen(SystemDone done) {
    calls_.request({onScreenSaver("Lock"), onOwnSession("Lock")}, std::move(done));
}

// The first service present settles the outcome: a refusal from a session manager does not fall
// through to `Terminate`. The 1 is spelled as `std::uint32_t` because a plain literal would be a
// signed int, a different type on the bus.
void DBusPower::logOut(SystemDone done) {
    // The desktop's session manager ends the session in order (apps may save); logind's end of
    // the session only stands in when none runs.
    calls_.request({{Bus::session,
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
                   std::move(done));
}

void DBusPower::switchToLoginWindow(SystemDone done) {
    // Without a seat path there is no object to address, so no bus is called and `done` runs
    // before this returns.
    if (!seatPath_) {
        return done(std::unexpected(SystemCommandError::unsupportedOnThisMac()));
    }
    calls_.request({{Bus::system,
                     {"org.freedesktop.DisplayManager", *seatPath_, "org.freedesktop.DisplayManager.Seat",
                      "SwitchToGreeter"}}},
                   std::move(done));
}

void DBusPower::createKeepAwakeAssertion(std::string reason, AssertionDone done) {
    calls_.requestReply({onScreenSaver("Inhibit", {std::string("Kestrune"), std::move(reason)})},
                        [done = std::move(done)](SystemResult<std::vector<DBusValue>>&& reply) mutable {
                            if (!reply) {
                                return done(std::unexpected(std::move(reply.error())));
                            }
                            // The number in the reply is what `releaseKeepAwakeAssertion` has to
                            // send back. A reply without it counts as a refusal, since the caller
                            // would hold an assertion it could not release.
                            if (reply->empty() || !std::holds_alternative<std::uint32_t>(reply->front())) {
                                return done(std::unexpected(SystemCommandError::systemRefused("Inhibit")));
                            }
                            done(std::get<std::uint32_t>(reply->front()));
                        });
}

// Takes the number that `createKeepAwakeAssertion` reported. The outcome is dropped, so the caller
// has nothing to wait for.
void DBusPower::releaseKeepAwakeAssertion(std::uint32_t assertion) {
    calls_.request({onScreenSaver("UnInhibit", {assertion})}, [](SystemResult<void>) {});
}

} // namespace kestrune
