#pragma once

// A desktop session of the test's own: a home, the XDG folders and a runtime folder inside one
// temporary folder, and a session bus whose services get them too, so that nothing a desktop
// starts reaches the real user's files. GSettings keep to a key file there. Every program started
// in the session runs in a process group of its own; the session ends each group (and reaps it)
// before its bus, which takes the services it started with it.

#include "DBusStandIn.hpp"
#include "TemporaryFolder.hpp"

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrune::test {

class PrivateDesktopSession {
public:
    PrivateDesktopSession();
    ~PrivateDesktopSession();
    PrivateDesktopSession(const PrivateDesktopSession&) = delete;
    PrivateDesktopSession& operator=(const PrivateDesktopSession&) = delete;

    std::filesystem::path dataHome() const { return folder_ / "data"; }
    std::filesystem::path configHome() const { return folder_ / "config"; }
    std::filesystem::path runtimeFolder() const { return folder_ / "runtime"; }
    // GSettings' key file, as the keyfile backend keeps it.
    std::filesystem::path settingsFile() const { return configHome() / "glib-2.0/settings/keyfile"; }
    const std::string& busAddress() const { return bus_.address(); }

    // A folder of commands that run the desktop's own (`/usr/bin/<name>` of the release the shells
    // come from, HeadlessShellRelease) inside this session; those of `names` the release lacks are
    // left out.
    std::filesystem::path commandFolder(const std::vector<std::string>& names) const;

    // Starts `arguments` (an absolute path first) with the session's environment and `extra`
    // ("NAME=value"), its output going to the log `name`. Fails the test when it does not start.
    pid_t start(const std::vector<std::string>& arguments, const std::vector<std::string>& extra,
                const std::string& name);
    // Opens a GTK window whose Wayland app id is `appId`, on the compositor of that display; the
    // window's process ends when the window is closed.
    pid_t openWindow(const std::string& waylandDisplay, const std::string& appId);
    // Whether the program ended by itself within `patience`; reaped if so.
    bool endsWithin(pid_t program, std::chrono::milliseconds patience);
    // Ends the program's group (killed after a few seconds without ending) and reaps it.
    void end(pid_t program);
    // The end of that program's log, for a failure's message.
    std::string logTail(const std::string& name) const;

private:
    testing::TemporaryFolder folder_{"kestrune-desktop"};
    std::vector<std::string> environment_;
    PrivateBus bus_;
    std::vector<pid_t> programs_;
};

} // namespace kestrune::test
