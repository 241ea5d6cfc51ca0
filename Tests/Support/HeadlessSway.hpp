#pragma once

// A headless sway of the test's own, on a runtime folder of its own, with one 1280×800 output; its
// Wayland and IPC sockets are found in that folder. sway refuses to run as root: under root it
// runs as the unprivileged user that `scripts/setup.sh --tests` creates. It is this machine's sway,
// or that of the Debian release KESTRUNE_DESKTOP_RELEASE names (HeadlessShellRelease). Stopped when
// destroyed.

#include "Platform/Unix/ProcessSpawn.hpp"
#include "TemporaryFolder.hpp"
#include "XvfbServer.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace kestrune::test {

struct HeadlessSwayOptions {
    // sway starts Xwayland at once and gives its programs a DISPLAY, as a desktop does.
    bool xwayland = false;
    // A keyboard that sway owns and configures as it does the user's own (its keymap from sway's
    // `input` settings), where a virtual keyboard's client brings its own keymap: sway reads it
    // from a window of its own on an Xvfb of the test's, beside its headless output.
    bool keyboard = false;
};

class HeadlessSway {
public:
    // Fails the calling test when sway does not come up within a few seconds; check `isRunning()`.
    explicit HeadlessSway(HeadlessSwayOptions options = {});
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool isRunning() const { return !swaySocket_.empty() && !waylandDisplay_.empty(); }
    // Absolute paths, as WAYLAND_DISPLAY and SWAYSOCK take them.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    const std::string& swaySocket() const { return swaySocket_; }

    // Opens a foot terminal whose toplevel carries this app_id, running `command` (a program that
    // waits, by default); fails the test when it cannot start.
    void openTerminal(const std::string& appId, std::vector<std::string> command = {"sleep", "600"});
    // sway's runtime folder, which what runs beside sway may write to.
    const std::filesystem::path& runtimeFolder() const { return runtime_.path(); }
    // Runs a sway command list; fails the test when sway refuses it.
    void command(const std::string& commands) const;
    // The environment of a program sway starts ("NAME" → value); empty when none came.
    std::map<std::string, std::string, std::less<>> programEnvironment() const;

private:
    // Under root, what runs beside sway runs as sway's unprivileged user.
    SpawnRequest asSwaysUser(std::vector<std::string> command, std::vector<std::string> environment) const;

    testing::TemporaryFolder runtime_{"kestrune-sway"};
    std::optional<XvfbServer> keyboardDisplay_;
    std::optional<std::pair<uid_t, gid_t>> unprivilegedIds_;
    pid_t pid_ = -1;
    std::vector<pid_t> terminals_;
    std::string waylandDisplay_;
    std::string swaySocket_;
};

} // namespace kestrune::test
