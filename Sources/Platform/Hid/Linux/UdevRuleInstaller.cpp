#include "Platform/Hid/Linux/UdevRuleInstaller.hpp"

#include "Platform/Files/InstallPrefix.hpp"
#include "Platform/Logging/Log.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fmt/format.h>
#include <mutex>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace kestrune {

namespace {

constexpr std::string_view rule =
    "# Kestrune: lets the logged-in user read the Vesk R38 receiver's keys and knob, talk to its\n"
    "# lighting channel and post keys through uinput. No other device is opened up.\n"
    "# The match is on the receiver's HID devices (\"0003:3554:FA09.<n>\"), a parent of its event and\n"
    "# hidraw nodes alike; a USB device's attributes are not there when no USB device is (uhid).\n"
    "SUBSYSTEM==\"input\", KERNEL==\"event*\", KERNELS==\"0003:3554:FA09.*\", TAG+=\"uaccess\"\n"
    "SUBSYSTEM==\"hidraw\", KERNELS==\"0003:3554:FA09.*\", TAG+=\"uaccess\"\n"
    "SUBSYSTEM==\"misc\", KERNEL==\"uinput\", TAG+=\"uaccess\", OPTIONS+=\"static_node=uinput\"\n";

constexpr const char* helperName = "kestrune-install-udev-rule";

// Runs the program with `input` on its standard input and waits for it: its exit code, or the errno
// of a start that failed, negated (ECANCELED when a stop ended it).
int runWithInput(const SpawnRequest& request, std::string_view input, std::stop_token stop) {
    // A socket pair rather than a pipe, so that a program that stops reading cannot end us with
    // SIGPIPE.
    int channel[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
        return -errno;
    }
    SpawnRequest withInput = request;
    withInput.standardInput = channel[0];
    const auto child = spawnProcess(withInput);
    ::close(channel[0]);
    if (!child) {
        ::close(channel[1]);
        return -child.error();
    }
    while (!input.empty()) {
        const ssize_t written = ::send(channel[1], input.data(), input.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        input.remove_prefix(static_cast<std::size_t>(written));
    }
    ::close(channel[1]);
    // A stop ends the program (its password dialog with it). The child is waited for without being
    // reaped first, so that the stop can never signal another process that took its number.
    std::mutex exitGuard;
    bool hasExited = false;
    const std::stop_callback end(stop, [&] {
        const std::scoped_lock lock(exitGuard);
        if (!hasExited) {
            ::kill(*child, SIGTERM);
        }
    });
    siginfo_t exited{};
    while (::waitid(P_PID, static_cast<id_t>(*child), &exited, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        const std::scoped_lock lock(exitGuard);
        hasExited = true;
    }
    const int status = waitForExit(*child);
    return stop.stop_requested() ? -ECANCELED : status;
}

} // namespace

std::filesystem::path UdevRuleInstaller::helperOf(const std::filesystem::path& program) {
    if (const auto prefix = installPrefixOf(program)) {
        return *prefix / "lib" / "kestrune" / helperName;
    }
    return program.parent_path() / helperName;
}

std::string_view UdevRuleInstaller::ruleText() {
    return rule;
}

std::string UdevRuleInstaller::manualSteps(const std::filesystem::path& destination) {
    return fmt::format("sudo install -m 0644 packaging/udev/70-kestrune.rules {}\n"
                       "sudo udevadm control --reload-rules\n"
                       "sudo udevadm trigger --action=change --subsystem-match=input "
                       "--subsystem-match=hidraw --subsystem-match=misc\n",
                       destination.string());
}

bool UdevRuleInstaller::isInstalled() const {
    std::error_code error;
    for (const auto& place : options_.installedPlaces) {
        if (std::filesystem::is_regular_file(place, error)) {
            return true;
        }
    }
    return false;
}

bool UdevRuleInstaller::install(std::stop_token stop) const {
    if (::access(options_.pkexec.c_str(), X_OK) != 0) {
        logger(LogCategory::device)
            .warn("pkexec is not available, so the udev rule that opens the receiver cannot be installed "
                  "from here. Run, from Kestrune's source folder:\n{}",
                  manualSteps(options_.destination));
        return false;
    }
    // The helper of our own, not a shell with a script: pkexec's prompt names the program it runs,
    // and this one's name says what is asked.
    const int status = runWithInput(
        {.path = options_.pkexec.string(),
         .arguments = {options_.pkexec.string(), options_.helper.string(), options_.destination.string()}},
        rule, std::move(stop));
    if (status == -ECANCELED) {
        logger(LogCategory::device).info("The udev rule's installation was called off");
        return false;
    }
    if (status < 0) {
        logger(LogCategory::device).error("pkexec could not be started: {}", std::strerror(-status));
        return false;
    }
    if (status != 0) {
        logger(LogCategory::device)
            .warn("The udev rule was not installed (pkexec ended with {}). To install it by hand, run, "
                  "from Kestrune's source folder:\n{}",
                  status, manualSteps(options_.destination));
        return false;
    }
    return true;
}

} // namespace kestrune
