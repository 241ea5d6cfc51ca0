#pragma once

// A headless sway of the test's own, on a runtime folder of its own, with one 1280×800 output; its
// Wayland and IPC sockets are found in that folder. sway refuses to run as root: under root it
// runs as the unprivileged user that `scripts/setup.sh --tests` creates. Stopped when destroyed.

#include "Platform/Unix/ProcessSpawn.hpp"
#include "TemporaryFolder.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kestrune::test {

class HeadlessSway {
public:
    // Fails the calling test when sway does not come up within a few seconds; check `isRunning()`.
    // With Xwayland, sway starts it at once and gives its programs a DISPLAY, as a desktop does.
    explicit HeadlessSway(bool withXwayland = false);
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool isRunning() const { return !swaySocket_.empty() && !waylandDisplay_.empty(); }
    // Absolute paths, as WAYLAND_DISPLAY and SWAYSOCK take them.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    const std::string& swaySocket() const { return swaySocket_; }

    // Opens a foot terminal whose toplevel carries this app_id; fails the test when it cannot start.
    void openTerminal(const std::string& appId);
    // Runs a sway command list; fails the test when sway refuses it.
    void command(const std::string& commands) const;
    // The environment of a program sway starts ("NAME" → value); empty when none came.
    std::map<std::string, std::string, std::less<>> programEnvironment() const;

private:
    // Under root, what runs beside sway runs as sway's unprivileged user.
    SpawnRequest asSwaysUser(std::vector<std::string> command, std::vector<std::string> environment) const;

    testing::TemporaryFolder runtime_{"kestrune-sway"};
    std::optional<std::pair<uid_t, gid_t>> unprivilegedIds_;
    pid_t pid_ = -1;
    std::vector<pid_t> terminals_;
    std::string waylandDisplay_;
    std::string swaySocket_;
};

} // namespace kestrune::test
