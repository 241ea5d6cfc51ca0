#pragma once

// The machine's own services that the coordinator runs on: the keyboard input chosen at start,
// posting through XTest or uinput, opening through the desktop, commands in processes, the
// desktop's frontmost app and windows, the system commands, lighting over the receiver (or the
// simulated one), preferences in the support folder, sleep and clock changes read on the main
// loop, and, with the simulated keyboard, the control that drives it from outside.
//
// Main loop only.

#include "Kestrune/AppCoordinator.hpp"
#include "Kestrune/AppPanels.hpp"
#include "Platform/DBus/DBusBuses.hpp"
#include "Platform/Session/DesktopSession.hpp"

#include <memory>

namespace kestrune {

class DesktopBridge;
class KeyboardInputChoice;
class SignalFdQuitSignals;
class SignalFdStopSignals;
struct UserFolders;

// The process's signals read on the main loop, made before any thread started.
struct ProcessSignals {
    SignalFdQuitSignals& quit;
    SignalFdStopSignals& stop;
};

class LiveParts {
public:
    // `mainLoop`, the keyboard input, the session's folders and the signals must outlive the parts;
    // every part that talks to the desktop over D-Bus does so on `buses`, and each is made for
    // `desktop`, its version asked.
    LiveParts(Executor& mainLoop, KeyboardInputChoice& keyboard, const UserFolders& folders,
              ProcessSignals processSignals, DBusBuses buses, DesktopSession desktop);
    ~LiveParts();
    LiveParts(const LiveParts&) = delete;
    LiveParts& operator=(const LiveParts&) = delete;

    // The coordinator's parts on these services; what the window and the tray answer is left for
    // the caller to fill in. Once only: the parts carry the one key suppression.
    AppCoordinator::Parts coordinatorParts();

    // Once the coordinator exists, before it starts: the system and window commands on its
    // dispatcher, the frontmost app it knows for the poster, and the descriptors read on the main
    // loop. The coordinator must outlive the parts' use of it (until the parts go).
    void hookUp(AppCoordinator& coordinator);
    // Takes all of that away again, before the coordinator goes.
    void unhook();

    // What the application's panels run on: the desktop's look, dictation typing through the
    // poster, and the battery read over the receiver's lighting channel (the simulated one's with
    // the simulated keyboard).
    AppPanels::Backends panelBackends();
    // The clock the coordinator's parts run on.
    const Clock& clock() const;
    // The desktop the application runs on, with the release of the one whose add-on it needs.
    const DesktopSession& desktopSession() const;
    // Kestrune's side of the desktop's add-on; none where the desktop needs no add-on.
    std::shared_ptr<DesktopBridge> desktopBridge() const;

    struct Machine;
    struct Hookups;

private:
    std::unique_ptr<Machine> machine_;
    ProcessSignals signals_;
    std::unique_ptr<Hookups> hookups_;
};

} // namespace kestrune
