#include "HeadlessSway.hpp"

#include "HeadlessShellRelease.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Platform/Wayland/SwayIpc.hpp"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kestrune::test {

namespace fs = std::filesystem;

namespace {

// Made by `scripts/setup.sh --tests` (make test); only used when the tests run as root.
constexpr const char* unprivilegedUser = "kestrune-wayland";

} // namespace

HeadlessSway::HeadlessSway(HeadlessSwayOptions options) {
    const HeadlessShellRelease& release = HeadlessShellRelease::current();
    if (!fs::exists(release.file("/usr/bin/sway"))) {
        ADD_FAILURE() << "no sway in " << release.description();
        return;
    }
    const fs::path config = runtime_ / "sway.config";
    std::ofstream(config) << "output HEADLESS-1 resolution 1280x800 position 0 0\nxwayland "
                          << (options.xwayland ? "force" : "disable") << "\n";
    fs::permissions(runtime_.path(), fs::perms::owner_all);

    if (geteuid() == 0) {
        const passwd* user = getpwnam(unprivilegedUser);
        if (!user) {
            ADD_FAILURE() << "no user " << unprivilegedUser
                          << " to run sway as (run scripts/setup.sh --tests)";
            return;
        }
        if (chown(runtime_.path().c_str(), user->pw_uid, user->pw_gid) != 0 ||
            chown(config.c_str(), user->pw_uid, user->pw_gid) != 0) {
            ADD_FAILURE() << "cannot hand the runtime folder to " << unprivilegedUser;
            return;
        }
        unprivilegedIds_ = {user->pw_uid, user->pw_gid};
    }
    const std::string runtime = runtime_.path().string();
    std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime,
                                            "PATH=/usr/bin:/bin", "WLR_LIBINPUT_NO_DEVICES=1",
                                            "WLR_RENDERER=pixman"};
    if (options.keyboard) {
        keyboardDisplay_.emplace();
        if (!keyboardDisplay_->isRunning()) {
            return;
        }
        environment.insert(environment.end(),
                           {"WLR_BACKENDS=headless,x11", "DISPLAY=" + keyboardDisplay_->display()});
    } else {
        environment.emplace_back("WLR_BACKENDS=headless");
    }
    SpawnRequest sway = asSwaysUser({"/usr/bin/sway", "-c", config.string()}, std::move(environment));
    sway.arguments = release.command(sway.arguments);
    sway.path = sway.arguments.front();
    const auto pid = spawnProcess(sway);
    if (!pid) {
        ADD_FAILURE() << "sway did not start (install it with scripts/setup.sh)";
        return;
    }
    pid_ = *pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!isRunning() && std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(runtime_.path(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("sway-ipc.") && name.ends_with(".sock")) {
                swaySocket_ = entry.path().string();
            } else if (name.starts_with("wayland-") && !name.ends_with(".lock")) {
                waylandDisplay_ = entry.path().string();
            }
        }
        if (!isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (!isRunning()) {
        ADD_FAILURE() << "headless sway gave no sockets";
        return;
    }
    // The sockets appear before sway answers on them.
    while (!SwayIpc(swaySocket_).outputs() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

HeadlessSway::~HeadlessSway() {
    if (pid_ > 0) {
        // The group: setpriv became sway (inside the release's root, beside the bubblewrap that
        // entered it).
        kill(-pid_, SIGTERM);
        waitForExit(pid_);
        // A sway told to end while it starts Xwayland can fork the launcher after the signal; that
        // copy waits for Xwayland's signal, which never comes. Whatever is left of the group goes.
        kill(-pid_, SIGKILL);
    }
    // A terminal ends with its compositor's connection.
    for (const pid_t terminal : terminals_) {
        waitForExit(terminal);
    }
}

SpawnRequest HeadlessSway::asSwaysUser(std::vector<std::string> command,
                                       std::vector<std::string> environment) const {
    if (!unprivilegedIds_) {
        std::string program = command.front();
        return {.path = std::move(program),
                .arguments = std::move(command),
                .newProcessGroup = true,
                .environment = std::move(environment)};
    }
    // By number: the user is this machine's, unknown to a release's root.
    std::vector<std::string> arguments = {"/usr/bin/setpriv", "--reuid",
                                          std::to_string(unprivilegedIds_->first), "--regid",
                                          std::to_string(unprivilegedIds_->second), "--clear-groups", "--",
                                          // The tests' own folder may be closed to that user (a checkout in a
                                          // private scratch folder), and what sway starts would inherit it.
                                          "/usr/bin/env", "--chdir=" + runtime_.path().string()};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return {.path = "/usr/bin/setpriv",
            .arguments = std::move(arguments),
            .newProcessGroup = true,
            .environment = std::move(environment)};
}

// Started here, in the test's own session, rather than by sway's `exec`, which gives each program a
// session of its own. On a machine with the scheduler's autogroups (most desktops' kernels) and a
// loaded test session, such a terminal was left runnable but unscheduled for over a minute.
void HeadlessSway::openTerminal(const std::string& appId, std::vector<std::string> command) {
    const std::string runtime = runtime_.path().string();
    command.insert(command.begin(), {"/usr/bin/foot", "--app-id=" + appId});
    const auto pid = spawnProcess(
        asSwaysUser(std::move(command), {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime,
                                         "PATH=/usr/bin:/bin", "WAYLAND_DISPLAY=" + waylandDisplay_}));
    ASSERT_TRUE(pid.has_value()) << "foot did not start: " << std::strerror(pid.error());
    terminals_.push_back(*pid);
}

void HeadlessSway::command(const std::string& commands) const {
    const auto done = SwayIpc(swaySocket_).run(commands);
    EXPECT_TRUE(done.has_value()) << commands << ": " << (done ? "" : done.error());
}

std::map<std::string, std::string, std::less<>> HeadlessSway::programEnvironment() const {
    const fs::path written = runtime_ / "program.environment";
    const fs::path done = runtime_ / "program.environment.done";
    // Renamed once complete, so that a half-written file is never read.
    command("exec /usr/bin/sh -c 'env > " + written.string() + " && mv " + written.string() + " " +
            done.string() + "'");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(done) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::map<std::string, std::string, std::less<>> variables;
    std::ifstream lines(done);
    for (std::string line; std::getline(lines, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos) {
            variables.emplace(line.substr(0, equals), line.substr(equals + 1));
        }
    }
    return variables;
}

} // namespace kestrune::test
