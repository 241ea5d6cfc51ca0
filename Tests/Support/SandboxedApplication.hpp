#pragma once

// The real application run from outside, as a user's session would start it but touching nothing
// of the user's or the machine's: its own home and XDG folders under a temporary folder (so no
// configuration of the user's own), the given X display,
// English texts, and a session bus of the caller's or none at all. Its output goes to a log file.
// A run still going when the sandbox goes is killed.

#include "TemporaryFolder.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrune::testing {

class SandboxedApplication {
public:
    // `executable`: the application's path. Makes the folders; starts nothing yet.
    SandboxedApplication(std::string executable, std::string display,
                         std::string prefix = "kestrune-sandbox");
    ~SandboxedApplication();
    SandboxedApplication(const SandboxedApplication&) = delete;
    SandboxedApplication& operator=(const SandboxedApplication&) = delete;

    const std::filesystem::path& root() const { return folder_.path(); }
    // Where the desktop entries of the sandbox's own apps go.
    std::filesystem::path applicationsFolder() const;
    // The simulated keyboard's support folder (--simulated-keyboard).
    std::filesystem::path supportFolder() const;
    // The support folder of a run on the machine's own keyboard.
    std::filesystem::path machineSupportFolder() const;
    // The runs from now on show their windows on the session bus's accessibility bus, as to a
    // screen reader, whether or not one asked for them.
    void showToScreenReaders() { showToScreenReaders_ = true; }
    // The runs from now on are in a Wayland desktop's session: these variables ("WAYLAND_DISPLAY=…",
    // "SWAYSOCK=…") with XDG_SESSION_TYPE=wayland, their windows still on the X display given (as
    // an Xwayland app's are).
    void joinWaylandSession(std::vector<std::string> variables) { waylandSession_ = std::move(variables); }
    // The runs from now on see no /dev/uinput, as on a host whose kernel lacks the module: a mount
    // namespace of their own holds a /dev with only the common nodes.
    void hideUinput() { hideUinput_ = true; }
    // The runs and launches from now on have no XDG_RUNTIME_DIR, as a launch from a shell outside
    // the session may.
    void leaveOutRuntimeFolder() { leaveOutRuntimeFolder_ = true; }

    // Starts one run with these arguments after the program's name (the log starts afresh). With
    // no `sessionBus` address, the run has no bus of the session's, nor of the system's.
    std::expected<pid_t, int> start(const std::vector<std::string>& arguments,
                                    const std::optional<std::string>& sessionBus = std::nullopt);
    // Another launch in the same session while the run goes on, as the desktop starts the
    // application a second time; its output goes to the sandbox's file `logName`. Its caller waits
    // for it (`exitOf`).
    std::expected<pid_t, int> launch(const std::vector<std::string>& arguments, const std::string& logName,
                                     const std::optional<std::string>& sessionBus = std::nullopt);
    // The running run, or -1.
    pid_t process() const { return process_; }
    // What the last run wrote so far, or the launch that wrote to `logName`.
    std::string log(const std::string& logName = "kestrune.log") const;
    // The run's exit code (128 + the signal that ended it) once it ended within `limit`; none while
    // it still runs.
    std::optional<int> exitWithin(std::chrono::milliseconds limit);
    // The same for a launch; one still going after `limit` is killed.
    static std::optional<int> exitOf(pid_t launched, std::chrono::milliseconds limit);
    // Ends the run with SIGKILL, if one is going.
    void kill();

private:
    // The child's exit code once it ended within `limit`, reaped; none while it still runs.
    static std::optional<int> endWithin(pid_t child, std::chrono::milliseconds limit);

    TemporaryFolder folder_;
    std::string executable_;
    std::string display_;
    pid_t process_ = -1;
    bool showToScreenReaders_ = false;
    std::vector<std::string> waylandSession_;
    bool hideUinput_ = false;
    bool leaveOutRuntimeFolder_ = false;
};

} // namespace kestrune::testing
