#pragma once

// Whether this user's session is the one in front and unlocked: only then may the application keep
// the keyboard's keys and act on them. A locked screen, or a switch to another user's session,
// must never reach the actions of this one.

#include "Platform/SystemEvents/MainLoopEvents.hpp"

#include <memory>
#include <string>

namespace kestrune {

class DBusSubscription;
class Executor;
struct DBusBuses;

struct SessionState {
    bool isLocked = false;
    // The session is the one on the seat's screen (not switched away from).
    bool isActive = true;

    bool isInFront() const { return isActive && !isLocked; }
    bool operator==(const SessionState&) const = default;
};

// The handler hears each change of the state.
class SessionStateEvents : public MainLoopEvents<SessionState> {
public:
    virtual SessionState current() const = 0;
};

// For tests: the session changes when the test says.
class ManualSessionStateEvents final : public SessionStateEvents {
public:
    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    SessionState current() const override { return state_; }
    void deliver(SessionState state) {
        state_ = state;
        if (handler_) {
            handler_(state);
        }
    }

private:
    Handler handler_;
    SessionState state_;
};

// The desktop's word, from whichever of these it has: logind's session (`LockedHint`, `Active`, and
// its `Lock` and `Unlock` signals) on the system bus, and the screen saver (`org.freedesktop.ScreenSaver`
// or `org.gnome.ScreenSaver`, `ActiveChanged`) on the session bus. The session is locked when logind
// says so or a screen saver is active. Until they answer, and with none of them, the session counts
// as in front, unlocked; when none answers, that is logged once.
class DesktopSessionState final : public SessionStateEvents {
public:
    // On the system's and the session's buses, unless a test names others.
    DesktopSessionState(Executor& mainLoop, const DBusBuses& buses);
    ~DesktopSessionState() override;
    DesktopSessionState(const DesktopSessionState&) = delete;
    DesktopSessionState& operator=(const DesktopSessionState&) = delete;

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    SessionState current() const override;

    struct Sources;

private:
    void followLogindSession(Executor& mainLoop, const std::string& path);
    void changed();

    std::unique_ptr<Sources> sources_;
    Handler handler_;
    SessionState reported_;
};

} // namespace kestrune
