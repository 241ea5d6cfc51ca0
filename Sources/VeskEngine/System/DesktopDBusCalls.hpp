#pragma once

#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/DBus/DBusConnection.hpp"
#include "VeskEngine/System/SystemServices.hpp"

#include <chrono>
#include <memory>
#include <vector>

namespace kestrune {

class Executor;
class LoopChannel;

// Calls to the desktop's services on the session and system buses. Each request runs away from the
// main loop, within a time limit, and its outcome is posted back; requests still running when the
// owner is destroyed hand nothing back.
class DesktopDBusCalls {
public:
    enum class Bus { session, system };
    struct Target {
        Bus bus;
        DBusCall call;
    };
    using ReplyDone = std::move_only_function<void(SystemResult<std::vector<DBusValue>>)>;

    static constexpr std::chrono::milliseconds callTimeout{5000};

    DesktopDBusCalls(DBusBuses buses, Executor& mainLoop);
    ~DesktopDBusCalls();
    DesktopDBusCalls(const DesktopDBusCalls&) = delete;
    DesktopDBusCalls& operator=(const DesktopDBusCalls&) = delete;

    // The reply of the first target whose service answers: the later ones stand in for an absent
    // one. A service that refuses or fails ends the request with its error; none there at all makes
    // it unsupported.
    void requestReply(std::vector<Target> targets, ReplyDone done);
    // The same for calls whose reply carries nothing to read.
    void request(std::vector<Target> targets, SystemDone done);

    struct Connections;

private:
    std::shared_ptr<Connections> connections_;
    std::shared_ptr<LoopChannel> replies_;
};

} // namespace kestrune
