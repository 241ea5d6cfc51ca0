/*
 * Checks the shell script and arguments that CrashWatchdog builds, the input it refuses, and the
 * life of the processes it starts. The process tests watch a sleeping child and use a small
 * restore script that leaves its arguments in a file, so the file shows whether and how often the
 * command ran. Killing the child must trigger the command, while stopping or swapping the watchdog
 * must not. Most process changes are awaited by polling, since signals and exits take effect some
 * time after the call.
 */
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskDevice/Suppression/CrashWatchdog.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace kestrune {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Signal 0 delivers nothing and only tests whether the process can be signalled. An ended child
// still counts as existing until its parent has waited for it.
bool exists(pid_t pid) {
    return ::kill(pid, 0) == 0;
}

// Whether the process has set `signal` to be ignored, from the mask the kernel shows for it.
bool ignores(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigIgn:")) {
            // Signal numbers start at 1 and mask bits at 0: SIGHUP (1) is bit 0 and SIGINT (2) is
            // bit 1, so a mask of 3 means both are ignored. The substring skips the seven
            // characters of "SigIgn:", and stoull skips the whitespace after it.
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signal - 1)) & 1;
        }
    }
    return false;
}

TEST(CrashWatchdogScriptTest, ShellArgumentsCarryTheScriptTheNameThePidTheIntervalAndTheCommand) {
    // The script polls until the process is gone, then exec replaces the shell with the command
    // under the same process ID. After "shift 2" only the command and its arguments are left in
    // "$@".
    EXPECT_EQ(CrashWatchdog::script(),
              "trap '' HUP INT\n"
              "pid=\"$1\"; interval=\"$2\"; shift 2\n"
              "while kill -0 \"$pid\" 2>/dev/null; do /bin/sleep \"$interval\"; done\n"
              "exec \"$@\"");
    const std::vector<std::string> restore = {
        "/usr/bin/kestrune-key-mapping", "property", "--matching", "{}", "--set", "{}"};
    // With -c, the shell takes the word after the script as $0. The name therefore has to stand
    // there for "123" to become $1 and "1.0" to become $2.
    EXPECT_THAT(CrashWatchdog::shellArguments(123, 1.0s, restore),
                ElementsAre("-c", CrashWatchdog::script(), "vesk-watchdog", "123", "1.0",
                            "/usr/bin/kestrune-key-mapping", "property", "--matching", "{}", "--set", "{}"));
    // Index 4 is the interval, after -c, the script, the name and the process ID. Its fraction
    // must survive formatting, or the loop would poll at another rate.
    EXPECT_EQ(CrashWatchdog::shellArguments(1, 0.05s, {"/bin/true"})[4], "0.05");
}

TEST(CrashWatchdogScriptTest, RefusesWhatCannotBeWatchedOrRun) {
    CrashWatchdog watchdog(1.0s);
    EXPECT_EQ(watchdog.ensureRunning(0, {"/bin/true"}).error(), CrashWatchdogError::invalidPID(0));
    // Both arguments are invalid here, and the empty command is the one reported.
    EXPECT_EQ(watchdog.ensureRunning(0, {}).error(), CrashWatchdogError::emptyCommand());
    // A bare name is refused, not searched for in PATH; the next case is a file that exists but is
    // not executable.
    EXPECT_EQ(watchdog.ensureRunning(1, {"kestrune-key-mapping"}).error(),
              CrashWatchdogError::commandNotExecutable("kestrune-key-mapping"));
    EXPECT_EQ(watchdog.ensureRunning(1, {"/etc/passwd"}).error(),
              CrashWatchdogError::commandNotExecutable("/etc/passwd"));
    EXPECT_FALSE(watchdog.isRunning());
    watchdog.stop();
}

// Real watchdog processes, watching a child of the test that sleeps until it is killed.
class CrashWatchdogTest : public ::testing::Test {
protected:
    CrashWatchdogTest() {
        const fs::path script = folder_ / "restore";
        // Appends a line on each run, so a command run twice would show up as two lines.
        std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> " << (folder_ / "restored").string() << "\n";
        fs::permissions(script, fs::perms::owner_all);
        watched_ = *spawnProcess({.path = "/bin/sleep", .arguments = {"sleep", "600"}});
        // The child must be waited for as soon as it dies. As a zombie it would still answer "kill
        // -0", and the watchdog would never see it leave.
        reaper_ = std::thread([pid = watched_] { waitForExit(pid); });
    }
    ~CrashWatchdogTest() override {
        // Stop the watchdog before killing the child, or it could take the kill for a crash and
        // run the restore script. The kill must in turn come before join(), as the reaper thread
        // returns only once the child has ended.
        watchdog_.stop();
        ::kill(watched_, SIGKILL);
        reaper_.join();
    }

    std::vector<std::string> command(const std::string& word) const {
        return {(folder_ / "restore").string(), word};
    }
    bool restored() const { return fs::exists(folder_ / "restored"); }
    std::string restoredText() const {
        std::ifstream stream(folder_ / "restored");
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    testing::TemporaryFolder folder_;
    pid_t watched_ = -1;
    std::thread reaper_;
    CrashWatchdog watchdog_{0.05s};
};

TEST_F(CrashWatchdogTest, RunsTheCommandOnceTheWatchedProcessIsGone) {
    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("first")).has_value());
    EXPECT_TRUE(watchdog_.isRunning());
    EXPECT_EQ(watchdog_.runningCommand(), command("first"));
    ::kill(watched_, SIGKILL);
    // The watchdog became the restore command: once it has ended, the command has written all it
    // writes (the file alone may exist, still empty, while the command runs).
    ASSERT_TRUE(testing::eventually([&] { return !watchdog_.isRunning(); }));
    EXPECT_EQ(restoredText(), "first\n");
}

TEST_F(CrashWatchdogTest, SwapsOnlyForADifferentCommandAndEndsTheOldOneAfter) {
    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("first")).has_value());
    const pid_t first = *watchdog_.processID();
    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("first")).has_value());
    // The same process ID shows that asking again for the same command keeps the running watchdog.
    EXPECT_EQ(watchdog_.processID(), first);

    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("second")).has_value());
    const pid_t second = *watchdog_.processID();
    EXPECT_NE(second, first);
    EXPECT_TRUE(testing::eventually([&] { return watchdog_.retiringCount() == 0; }));
    // The first watchdog has ended and been waited for, and it went without running its command.
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(restored());

    watchdog_.stop();
    EXPECT_FALSE(watchdog_.isRunning());
    EXPECT_EQ(watchdog_.runningCommand(), std::nullopt);
    // The state is cleared as soon as stop() returns, but the process may take a moment longer to
    // end.
    EXPECT_TRUE(testing::eventually([&] { return !exists(second); }));
    ::kill(watched_, SIGKILL);
    // Four polling intervals of 0.05 s, enough for a surviving watchdog to notice the death and
    // run its command.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(restored());
}

TEST_F(CrashWatchdogTest, HangUpAndInterruptAreIgnoredAndAKilledWatchdogIsReplaced) {
    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("first")).has_value());
    const pid_t first = *watchdog_.processID();
    // The shell sets its traps as it starts: wait for that moment.
    ASSERT_TRUE(testing::eventually([&] { return ignores(first, SIGHUP) && ignores(first, SIGINT); }));
    ::kill(first, SIGHUP);
    ::kill(first, SIGINT);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(watchdog_.isRunning());

    ::kill(first, SIGKILL);
    ASSERT_TRUE(testing::eventually([&] { return !watchdog_.isRunning(); }));
    // The command is unchanged, so a new process is started only because the old one is no longer
    // running.
    ASSERT_TRUE(watchdog_.ensureRunning(watched_, command("first")).has_value());
    EXPECT_NE(watchdog_.processID(), first);
    // The watched process is still alive, so neither the signals nor the replacement may trigger
    // the restore.
    EXPECT_FALSE(restored());
}

} // namespace
} // namespace kestrune
