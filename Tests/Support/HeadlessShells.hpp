#pragma once

// The desktops whose compositors run our add-ons, headless, in a session of the test's own: GNOME
// Shell with one virtual monitor, KWin with virtual outputs; this machine's, or another Debian
// release's (HeadlessShellRelease). Each constructor waits until its
// compositor is on the session bus and fails the calling test when it does not come up within a
// few seconds (check `isRunning()`); the destructor ends it. Each gets a system bus of its own,
// where no logind or other system service answers.

#include "Platform/Session/DesktopSession.hpp"
#include "PrivateDesktopSession.hpp"

#include <optional>
#include <string>
#include <sys/types.h>

namespace kestrune::test {

class HeadlessGnomeShell {
public:
    // Extensions enabled in the session's settings run from the start. The Shell opens in its
    // overview, where no window has focus: it is left before this returns. It runs in its unsafe
    // mode, so that a test reads its state through org.gnome.Shell.Eval.
    explicit HeadlessGnomeShell(PrivateDesktopSession& session);
    ~HeadlessGnomeShell();
    HeadlessGnomeShell(const HeadlessGnomeShell&) = delete;
    HeadlessGnomeShell& operator=(const HeadlessGnomeShell&) = delete;

    bool isRunning() const { return running_; }
    // Why the Shell cannot know the test for Kestrune's own program, as the extension asks of the
    // owner of Kestrune's bus name; none when it can. Where the test is not root, a Shell of
    // another release runs in a user namespace of bubblewrap's, from which the kernel lets it read
    // no process's program outside (/proc/PID/exe). A test that needs the extension to answer
    // skips there, saying why.
    static std::optional<std::string> whyKestruneGoesUnrecognised();
    static constexpr const char* waylandDisplay = "wayland-0";

    // The value of a JavaScript expression in the Shell, in JSON; "" when it could not be had.
    std::string evaluate(const std::string& expression) const;

    // The release of the Shell the tests start, as it tells it before it runs: the form of our
    // extension that it loads depends on it.
    static std::optional<DesktopVersion> version();
    // The program that is Kestrune for the extension: the test's own, whose bridge it talks to.
    static std::filesystem::path kestruneProgram();

private:
    PrivateDesktopSession& session_;
    PrivateBus systemBus_;
    pid_t shell_ = -1;
    bool running_ = false;
};

class HeadlessKWin {
public:
    // `outputs` screens of 1280×800 side by side.
    HeadlessKWin(PrivateDesktopSession& session, int outputs);
    ~HeadlessKWin();
    HeadlessKWin(const HeadlessKWin&) = delete;
    HeadlessKWin& operator=(const HeadlessKWin&) = delete;

    bool isRunning() const { return running_; }
    static constexpr const char* waylandDisplay = "kestrune-kwin";

private:
    PrivateDesktopSession& session_;
    PrivateBus systemBus_;
    pid_t kwin_ = -1;
    bool running_ = false;
};

} // namespace kestrune::test
