/*
 * Starts a program with an environment whose home, XDG folders and buses all lie under one
 * temporary folder, and follows it until it ends. Both ways of starting go through launch, which
 * builds the arguments and environment, applies the switches set so far and sends the output to a
 * log file. A pid from start is kept in process_, which exitWithin and kill act on; a pid from
 * launch alone belongs to the caller, who hands it to exitOf. Both waits share endWithin, which
 * reaps the child, so a pid must not be used again once a code came back.
 */
#include "SandboxedApplication.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"
#include "XvfbDesktop.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune::testing {

namespace fs = std::filesystem;

SandboxedApplication::SandboxedApplication(std::string executable, std::string display, std::string prefix)
    : folder_(prefix)
    , executable_(std::move(executable))
    , display_(std::move(display)) {
    for (const char* folder : {"home", "config", "data/applications", "cache", "state", "runtime"}) {
        fs::create_directories(folder_ / folder);
    }
    // The XDG base directory specification wants the runtime folder open to its owner only, mode
    // 0700.
    fs::permissions(folder_ / "runtime", fs::perms::owner_all);
}

SandboxedApplication::~SandboxedApplication() {
    // Runs before folder_ is destroyed, so the run is killed while its folders still exist.
    // Processes from a bare launch are not covered.
    kill();
}

fs::path SandboxedApplication::applicationsFolder() const {
    return folder_ / "data" / "applications";
}

// The constructor makes only the parent, config; this folder exists once something creates it.
fs::path SandboxedApplication::supportFolder() const {
    return folder_ / "config" / "Kestrune-simulated";
}

fs::path SandboxedApplication::machineSupportFolder() const {
    return folder_ / "config" / "Kestrune";
}

std::expected<pid_t, int> SandboxedApplication::start(const std::vector<std::string>& arguments,
                                                      const std::optional<std::string>& sessionBus) {
    auto started = launch(arguments, "kestrune.log", sessionBus);
    // A failed start leaves process_ as it was.
    if (started) {
        process_ = *started;
    }
    return started;
}

std::expected<pid_t, int> SandboxedApplication::launch(const std::vector<std::string>& arguments,
                                                       const std::string& logName,
                                                       const std::optional<std::string>& sessionBus) {
    // O_TRUNC empties the file on each launch, so a launch beside a going run needs a log name of
    // its own.
    const int log = ::open((folder_ / logName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string root = folder_.path().string();
    // An address where no bus listens: the run reaches no bus of the developer's or the machine's.
    const std::string noBus = "unix:path=" + root + "/no-bus";
    std::vector<std::string> argv{"kestrune"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // XDG_DATA_DIRS names a folder that the constructor does not make, in place of the usual
    // system folders. The system bus is the dead address even when the caller gives a session bus.
    std::vector<std::string> environment{"PATH=/usr/bin:/bin",
                                         "HOME=" + root + "/home",
                                         "XDG_CONFIG_HOME=" + root + "/config",
                                         "XDG_DATA_HOME=" + root + "/data",
                                         "XDG_DATA_DIRS=" + root + "/no-system-data",
                                         "XDG_CACHE_HOME=" + root + "/cache",
                                         "XDG_STATE_HOME=" + root + "/state",
                                         "XDG_RUNTIME_DIR=" + root + "/runtime",
                                         "DISPLAY=" + display_,
                                         "QT_QPA_PLATFORM=xcb",
                                         "XDG_SESSION_TYPE=x11",
                                         "KESTRUNE_LANGUAGE=en",
                                         "DBUS_SESSION_BUS_ADDRESS=" + sessionBus.value_or(noBus),
                                         "DBUS_SYSTEM_BUS_ADDRESS=" + noBus};
    if (leaveOutRuntimeFolder_) {
        // Erasing compares whole entries, so this text must match the one in the list above
        // exactly.
        std::erase(environment, "XDG_RUNTIME_DIR=" + root + "/runtime");
    }
    if (showToScreenReaders_) {
        environment.insert(environment.end(), {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1", "QT_ACCESSIBILITY=1"});
    }
    if (!waylandSession_.empty()) {
        // The old entry goes first, so that the name does not stand in the list twice.
        std::erase(environment, "XDG_SESSION_TYPE=x11");
        environment.emplace_back("XDG_SESSION_TYPE=wayland");
        environment.insert(environment.end(), waylandSession_.begin(), waylandSession_.end());
    }
    std::string path = executable_;
    if (hideUinput_) {
        // The host's /dev stays reachable under the sandbox, for the nodes bound back.
        const std::string hostDevices = root + "/host-dev";
        fs::create_directories(hostDevices);
        // The order matters: /dev is bound aside before the tmpfs covers it, as the nodes are
        // bound back from that copy. Each step replaces itself by exec, so the pid spawned ends up
        // as the application's and signals and exit codes are its own.
        const std::string hide =
            "set -e; mount --rbind /dev '" + hostDevices +
            "'; mount -t tmpfs kestrune-dev /dev; "
            "for node in null zero full random urandom tty; do touch /dev/$node; mount --bind '" +
            hostDevices +
            "'/$node /dev/$node; done; "
            "for folder in shm pts; do if [ -d '" +
            hostDevices +
            "'/$folder ]; then mkdir /dev/$folder; "
            "mount --rbind '" +
            hostDevices +
            "'/$folder /dev/$folder; fi; done; "
            "exec setpriv --inh-caps=-all --ambient-caps=-all -- \"$0\" \"$@\"";
        // The shell takes the first word after its script as $0 and the rest as $@, so the
        // program's path must stand here in place of the plain name.
        argv.front() = executable_;
        // A user other than root keeps the namespace's capabilities past the shell's start only when
        // asked to (root has them by its user id); the application is then started without them, as
        // the user starts it.
        argv.insert(argv.begin(), {"unshare", "--user", "--map-current-user", "--keep-caps", "--mount", "--",
                                   "/bin/sh", "-c", hide});
        path = "/usr/bin/unshare";
    }
    // A sanitized build's application reports as its tests are told to.
    for (const char* sanitizerOptions : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        // A variable that is not set here is left out, not passed on as empty.
        if (const char* value = std::getenv(sanitizerOptions); value != nullptr) {
            environment.push_back(std::string(sanitizerOptions) + "=" + value);
        }
    }
    auto started = spawnProcess(SpawnRequest{.path = std::move(path),
                                             .arguments = std::move(argv),
                                             .standardOutput = log,
                                             .standardError = log,
                                             .environment = std::move(environment)});
    // Only this process's copy is closed; it is -1 when the log could not be opened.
    if (log >= 0) {
        ::close(log);
    }
    return started;
}

std::string SandboxedApplication::log(const std::string& logName) const {
    return contentOf(folder_ / logName);
}

std::optional<int> SandboxedApplication::exitWithin(std::chrono::milliseconds limit) {
    // With -1, waitpid would take any child and could reap one that someone else waits for.
    if (process_ <= 0) {
        return std::nullopt;
    }
    const std::optional<int> code = endWithin(process_, limit);
    if (code) {
        // Once reaped, the pid may be given to another process, which a later kill would hit.
        process_ = -1;
    }
    return code;
}

std::optional<int> SandboxedApplication::exitOf(pid_t launched, std::chrono::milliseconds limit) {
    const std::optional<int> code = endWithin(launched, limit);
    // The result stays empty after the kill, so a launch that ran out of time is not mistaken for
    // one that ended with 137.
    if (!code) {
        ::kill(launched, SIGKILL);
        waitForExit(launched);
    }
    return code;
}

std::optional<int> SandboxedApplication::endWithin(pid_t child, std::chrono::milliseconds limit) {
    std::optional<int> code;
    XvfbDesktop::waitUntil(
        [&] {
            int status = 0;
            // WNOHANG returns 0 while the child runs; that and an error both count as not ended,
            // so the polling goes on until the limit.
            if (::waitpid(child, &status, WNOHANG) != child) {
                return false;
            }
            // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        limit);
    return code;
}

void SandboxedApplication::kill() {
    // The check also guards the call itself: kill with -1 would signal every process this user may
    // signal.
    if (process_ > 0) {
        ::kill(process_, SIGKILL);
        waitForExit(process_);
        process_ = -1;
    }
}

} // namespace kestrune::testing
