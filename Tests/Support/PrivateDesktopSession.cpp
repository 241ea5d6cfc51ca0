/*
 * Builds a throwaway session in a fixed order: the folders, the environment that names them, the
 * bus started with that environment, and then the bus's address added for the programs that
 * follow. start() records each program's pid in programs_, and endsWithin() and end() act only on
 * pids found there and take them out. Both finish by killing the program's whole process group, so
 * helpers it left running go as well.
 */
#include "PrivateDesktopSession.hpp"

#include "HeadlessShellRelease.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrune::test {

namespace fs = std::filesystem;

namespace {

// A GTK window as an app shows one; its app id is its program name.
constexpr const char* windowScript = R"js(
imports.gi.versions.Gtk = '3.0';
const { GLib, Gtk } = imports.gi;
GLib.set_prgname(ARGV[0]);
Gtk.init(null);
const window = new Gtk.Window({ title: ARGV[0] });
window.set_default_size(320, 200);
window.connect('destroy', () => Gtk.main_quit());
window.show_all();
Gtk.main();
)js";

// How long end() waits after SIGTERM before it turns to SIGKILL.
constexpr auto endPatience = std::chrono::seconds(5);

// The folders made, and the environment that names them.
std::vector<std::string> preparedEnvironment(const testing::TemporaryFolder& folder) {
    for (const char* name : {"home", "config/glib-2.0/settings", "data", "cache", "runtime", "logs"}) {
        fs::create_directories(folder / name);
    }
    // The XDG base directory specification wants the runtime folder open to its owner alone, mode
    // 0700.
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    return {"HOME=" + (folder / "home").string(), "XDG_CONFIG_HOME=" + (folder / "config").string(),
            "XDG_DATA_HOME=" + (folder / "data").string(), "XDG_CACHE_HOME=" + (folder / "cache").string(),
            "XDG_RUNTIME_DIR=" + (folder / "runtime").string(), "XDG_DATA_DIRS=/usr/local/share:/usr/share",
            "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "GSETTINGS_BACKEND=keyfile",
            // The accessibility bus would be one more service to start and end.
            "NO_AT_BRIDGE=1", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=0"};
}

// Polls every 10 ms, since waitpid() has no timeout of its own. It returns 0 while the child runs;
// any other answer ends the loop as true, including the -1 for a pid that is no longer a child to
// reap.
bool reapWithin(pid_t program, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (::waitpid(program, &status, WNOHANG) == 0) {
        // Checked after waitpid(), so even a patience of zero gets one look at the program.
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

// The initializers rely on the members' order in the class: folder_, then environment_, then bus_.
// Moving one of them would read a member that is not built yet.
PrivateDesktopSession::PrivateDesktopSession()
    : environment_(preparedEnvironment(folder_))
    , bus_(environment_) {
    // The address exists only once the bus does. start() and commandFolder() read environment_
    // when they are called, so both pass it on.
    environment_.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus_.address());
}

PrivateDesktopSession::~PrivateDesktopSession() {
    // The last started first: windows before their compositor.
    while (!programs_.empty()) {
        // end() takes the pid out of programs_ before it signals anything, which is what lets this
        // loop finish.
        end(programs_.back());
    }
}

fs::path PrivateDesktopSession::commandFolder(const std::vector<std::string>& names) const {
    const fs::path folder = folder_ / "bin";
    fs::create_directories(folder);
    const HeadlessShellRelease& release = HeadlessShellRelease::current();
    for (const std::string& name : names) {
        // Only the commands the release has, as a desktop's PATH holds them.
        if (!fs::exists(release.file("/usr/bin/" + name))) {
            continue;
        }
        // env -i drops whatever environment the caller of the wrapper has, so the command sees the
        // session's variables as they stand now, written into the script.
        std::vector<std::string> command = {"/usr/bin/env", "-i"};
        command.insert(command.end(), environment_.begin(), environment_.end());
        command.push_back("/usr/bin/" + name);
        std::ofstream wrapper(folder / name);
        wrapper << "#!/bin/sh\nexec";
        for (const std::string& word : release.command(command)) {
            // Single quotes keep spaces and dollar signs in a word literal; no word may hold a
            // single quote itself.
            wrapper << " '" << word << "'";
        }
        wrapper << " \"$@\"\n";
        // Closing writes out the buffered text and leaves no writer on the script; executing a
        // file still open for writing can fail with ETXTBSY.
        wrapper.close();
        fs::permissions(folder / name, fs::perms::owner_all);
    }
    return folder;
}

pid_t PrivateDesktopSession::start(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& extra, const std::string& name) {
    const fs::path log = folder_ / "logs" / name;
    // Appending keeps the earlier text when a second program uses the same log name.
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // A copy, so that `extra` reaches this program and not the ones started later.
    std::vector<std::string> environment = environment_;
    environment.insert(environment.end(), extra.begin(), extra.end());
    const auto started = spawnProcess({.path = arguments.front(),
                                       .arguments = arguments,
                                       .standardOutput = output,
                                       .standardError = output,
                                       .newProcessGroup = true,
                                       .environment = std::move(environment)});
    if (output >= 0) {
        ::close(output);
    }
    if (!started) {
        // ADD_FAILURE marks the test failed but does not leave the function, so callers still have
        // to expect -1.
        ADD_FAILURE() << arguments.front() << " did not start (install it with scripts/setup.sh)";
        return -1;
    }
    programs_.push_back(*started);
    return *started;
}

// gjs hands the words after the script to it as ARGV, so `appId` becomes both the program name and
// the title. GDK_BACKEND keeps GTK from falling back to an X display.
pid_t PrivateDesktopSession::openWindow(const std::string& waylandDisplay, const std::string& appId) {
    return start({"/usr/bin/gjs", "-c", windowScript, appId},
                 {"WAYLAND_DISPLAY=" + waylandDisplay, "GDK_BACKEND=wayland"}, "window-" + appId);
}

bool PrivateDesktopSession::endsWithin(pid_t program, std::chrono::milliseconds patience) {
    // A pid the session does not hold gives false at once, without waiting. A program that
    // outlasts `patience` stays in programs_, for end() or the destructor to finish.
    if (std::ranges::find(programs_, program) == programs_.end() || !reapWithin(program, patience)) {
        return false;
    }
    std::erase(programs_, program);
    // What else the program's group holds ends with it.
    ::kill(-program, SIGKILL);
    return true;
}

void PrivateDesktopSession::end(pid_t program) {
    // This also stops the -1 of a failed start(): negated for the group it would be 1, the pid of
    // the init process.
    if (std::ranges::find(programs_, program) == programs_.end()) {
        return;
    }
    std::erase(programs_, program);
    ::kill(-program, SIGTERM);
    if (!reapWithin(program, endPatience)) {
        ::kill(-program, SIGKILL);
        // SIGKILL cannot be ignored, so this wait is for reaping the program, which would
        // otherwise stay a zombie.
        waitForExit(program);
    }
    // What else the group holds.
    ::kill(-program, SIGKILL);
}

std::string PrivateDesktopSession::logTail(const std::string& name) const {
    const std::string log = testing::contentOf(folder_ / "logs" / name);
    constexpr std::size_t tail = 2000;
    // Counted in bytes: a log of 5000 bytes is returned from offset 3000 on.
    return log.size() > tail ? log.substr(log.size() - tail) : log;
}

} // namespace kestrune::test
