/*
 * Asks for the runner's window with a single session-bus target, so an absent service is reported
 * as unsupported with no second one tried.
 */
#include "VeskEngine/System/DBusDesktopSearch.hpp"

namespace kestrune {

DBusDesktopSearch::DBusDesktopSearch(DBusBuses buses, Executor& mainLoop)
    : calls_(std::move(buses), mainLoop) {}

void DBusDesktopSearch::openSearch(SystemDone done) {
    calls_.request({{DesktopDBusCalls::Bus::session,
                     {std::string(runnerService), "/App", "org.kde.krunner.App", "display"}}},
                   std::move(done));
}

} // namespace kestrune
