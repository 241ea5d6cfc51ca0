// Real shells, real signals: each run is awaited with a bounded deadline.

#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/Eventually.hpp"
#include "Support/TemporaryFolder.hpp"
#include "VeskEngine/ProcessCommandRunner.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::contentOf;
using Ending = CommandResult::Ending;

// Runs scripts through a real shell while the results arrive on a manual loop, so a test sees a
// result only while it waits. The loop is declared before the runner that refers to it and is
// therefore destroyed after it.
class ProcessCommandRunnerTest : public ::testing::Test {
protected:
    // Runs the script and waits for its result on the main loop, at most 10 s.
    CommandResult await(ProcessCommandRunner& runner, std::string script,
                        std::chrono::duration<double> timeout = 30s, bool cancelAtOnce = false) {
        std::optional<CommandResult> result;
        const CommandRunning::Cancel cancel =
            runner.run(std::move(script), timeout, [&](CommandResult value) { result = std::move(value); });
        // The loop has not run since the start, so this cancel comes before any result can have
        // been delivered.
        if (cancelAtOnce) {
            cancel();
        }
        // Taken after run() has returned, so elapsed() can come out slightly shorter than the run
        // itself; lower bounds on it need some slack.
        started = std::chrono::steady_clock::now();
        waitFor([&] { return result.has_value(); });
        // A wait that gave up shows as couldNotStart with a text of its own, which tells it from a
        // shell that really could not start: that one has an empty tail.
        return result.value_or(CommandResult{Ending::couldNotStart(), "no result in time"});
    }
    // Gives up silently after 10 s, so the caller has to check its condition again afterwards. The
    // loop runs on the test's own thread, between the 5 ms pauses.
    template <class Condition> void waitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            loop.runUntilIdle();
            std::this_thread::sleep_for(5ms);
        }
        finished = std::chrono::steady_clock::now();
    }
    std::chrono::duration<double> elapsed() const { return finished - started; }

    ManualExecutor loop;
    ProcessCommandRunner sh{{"/bin/sh", {"-c"}, 2s, 300ms, 4096}, loop};
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point finished;
};

TEST_F(ProcessCommandRunnerTest, EndingsAndExitCodes) {
    // The last two scripts kill the shell itself, and the runner reports such a death the way
    // shells do, as 128 plus the signal number: KILL is 9 and gives 137, TERM is 15 and gives 143.
    const std::pair<const char*, Ending> cases[] = {
        {"exit 3", Ending::exited(3)},
        {"true", Ending::exited(0)},
        {"kill -KILL $$", Ending::exited(137)},
        {"kill -TERM $$", Ending::exited(143)},
    };
    for (const auto& [script, ending] : cases) {
        const CommandResult result = await(sh, script);
        EXPECT_EQ(result.ending, ending) << script;
        EXPECT_EQ(result.outputTail, "") << script;
    }
    EXPECT_EQ(await(sh, "  echo '  padded  '  ").outputTail, "padded");

    ProcessCommandRunner missing{{"/nonexistent/shell", {"-c"}, 2s, 300ms, 4096}, loop};
    EXPECT_EQ(await(missing, "true"), (CommandResult{Ending::couldNotStart(), ""}));
}

TEST_F(ProcessCommandRunnerTest, TheChildStartsCleanWhateverTheApplicationIgnoresOrHolds) {
    const int stray = ::open("/dev/null", O_RDONLY); // without close-on-exec
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous{};
    // Ignored signals and the signal mask both survive exec. Unless the child resets them, the
    // shell would outlive its own kill and end with exit 0 after the sleep.
    sigaction(SIGTERM, &ignore, &previous);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);

    const CommandResult descriptors = await(sh, "ls /proc/$$/fd");
    const CommandResult terminated = await(sh, "kill -TERM $$; sleep 5");
    const CommandResult interrupted = await(sh, "kill -INT $$; sleep 5");

    // Both settings belong to the test process or its thread and would leak into later tests, so
    // they are put back before anything is checked.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGTERM, &previous, nullptr);
    ::close(stray);
    // The three standard streams are all the shell may hold; a further line would be a descriptor
    // inherited from the application, such as the stray one.
    EXPECT_EQ(descriptors, (CommandResult{Ending::exited(0), "0\n1\n2"}));
    EXPECT_EQ(terminated.ending, Ending::exited(143));
    EXPECT_EQ(interrupted.ending, Ending::exited(130));
}

TEST_F(ProcessCommandRunnerTest, ATimeLimitTerminatesThenKillsTheGroup) {
    // TERM at 1 s is enough here. Ending before 2.5 s shows that the runner does not sit out the 2
    // s it grants before KILL, which would take it to 3 s.
    const CommandResult polite = await(sh, "echo started; sleep 5", 1s);
    EXPECT_EQ(polite, (CommandResult{Ending::timedOut(), "started"}));
    EXPECT_LT(elapsed(), 2.5s);

    // An ignored TERM is inherited by the sleep as well, so neither process reacts and only KILL
    // can end the run.
    const CommandResult stubborn = await(sh, "trap '' TERM; sleep 5", 1s);
    EXPECT_EQ(stubborn.ending, Ending::timedOut());
    EXPECT_GE(elapsed(), 2.9s); // TERM at 1 s, KILL 2 s later
    EXPECT_LT(elapsed(), 4.5s);
}

TEST_F(ProcessCommandRunnerTest, ABackgroundProcessHoldingTheOutputEndsTheRunAfterTheDrain) {
    // The shell exits at once, but the sleep keeps the output open for 3 s. A result within 2 s
    // shows that the runner does not wait for the output to close.
    const CommandResult result = await(sh, "sleep 3 & echo done", 30s);
    EXPECT_EQ(result, (CommandResult{Ending::exited(0), "done"}));
    EXPECT_LT(elapsed(), 2s);
}

TEST_F(ProcessCommandRunnerTest, ABackgroundProgramOutlivesItsRunTheRunnerAndTheApplication) {
    const testing::TemporaryFolder folder{"kestrune-background"};
    const fs::path pidFile = folder / "pid";
    const fs::path ticks = folder / "ticks";
    // The application is a process of its own here, so that it can quit while the program lives.
    const pid_t application = ::fork();
    ASSERT_GE(application, 0);
    // The child makes its own loop and runner, because fork carries over only the calling thread.
    // It leaves through _exit, so that it neither runs the remaining tests nor tears down the
    // parent's test state.
    if (application == 0) {
        ManualExecutor childLoop;
        std::optional<CommandResult> result;
        {
            // The inner block destroys the runner before the process exits, so the background
            // program has to survive both steps.
            ProcessCommandRunner runner{{"/bin/sh", {"-c"}, 2s, 300ms, 4096}, childLoop};
            // Each round writes to the run's output before it writes to the file. If a closed
            // output stopped the program, the ticks in the file would stop too.
            runner.run("(while :; do echo tick; echo tick >>'" + ticks.native() +
                           "'; sleep 0.05; done) & echo $! >'" + pidFile.native() + "'",
                       30s, [&](CommandResult value) { result = std::move(value); });
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (!result && std::chrono::steady_clock::now() < deadline) {
                childLoop.runUntilIdle();
                std::this_thread::sleep_for(5ms);
            }
        }
        ::_exit(result && result->ending == Ending::exited(0) ? 0 : 1);
    }
    ASSERT_EQ(waitForExit(application), 0) << "the run ended with exit 0 and the runner went away";
    const pid_t background = std::stoi(contentOf(pidFile));
    const auto tickCount = [&] { return std::ranges::count(contentOf(ticks), '\n'); };
    // Only ticks added after the application has gone count as proof. Twenty more, with a pause of
    // 0.05 s in each round, mean about a second of further life.
    const auto ticksAtQuit = tickCount();
    EXPECT_TRUE(testing::eventually([&] { return tickCount() >= ticksAtQuit + 20; }, [] {}, 10s))
        << "it went on writing to its output after the run, the runner and the application ended";
    // Signal 0 delivers nothing and only checks that the process exists. The loop has no end of
    // its own, so the test has to kill it.
    EXPECT_EQ(::kill(background, 0), 0);
    ::kill(background, SIGKILL);
}

// Points HOME elsewhere while it lives.
class ScopedHome final {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty saved_ means that HOME was not set, so the destructor removes it instead of setting it
    // to an empty text.
    explicit ScopedHome(const std::filesystem::path& home) {
        if (const char* current = std::getenv("HOME")) {
            saved_ = current;
        }
        ::setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() {
        if (saved_) {
            ::setenv("HOME", saved_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    // A copy would restore HOME a second time, possibly in the middle of another scope.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(CommandShellTest, TheUsersLoginShellElseSh) {
    struct Case {
        std::optional<std::string> account;
        std::optional<std::string> variable;
        std::string shell;
        std::vector<std::string> arguments;
    };
    const std::vector<std::string> login = {"-l", "-c"};
    // The account's shell comes first, then the variable, then /bin/sh without -l. A path that
    // cannot be run falls through to the variable, but a runnable program that is no known shell
    // goes straight to /bin/sh: /bin/false does not give way to /bin/bash.
    std::vector<Case> cases = {
        {"/bin/bash", "/bin/dash", "/bin/bash", login},
        {"/bin/dash", std::nullopt, "/bin/dash", login},
        {"/nonexistent/shell", "/bin/bash", "/bin/bash", login},
        {std::nullopt, "/nonexistent/shell", "/bin/sh", {"-c"}},
        {"bash", std::nullopt, "/bin/sh", {"-c"}},      // not a full path
        {"/etc", "/bin/bash", "/bin/bash", login},      // not a file
        {"/bin/false", "/bin/bash", "/bin/sh", {"-c"}}, // a program that is no known shell
        {std::nullopt, std::nullopt, "/bin/sh", {"-c"}},
    };
    for (const char* zsh : {"/usr/bin/zsh", "/bin/zsh"}) {
        if (::access(zsh, X_OK) == 0) {
            cases.push_back({zsh, std::nullopt, zsh, login});
        }
    }
    // A login shell runs the profile of whoever runs the tests, which may take its time or wait on
    // tools of its own: an empty home keeps this test about the choice of shell.
    const testing::TemporaryFolder home{"kestrune-home"};
    // Declared after the folder, so HOME is restored before the folder object is destroyed.
    const ScopedHome emptyHome{home.path()};
    ManualExecutor loop;
    for (const Case& c : cases) {
        const auto configuration = ProcessCommandRunner::standardConfiguration(c.account, c.variable);
        EXPECT_EQ(configuration.shellPath, c.shell) << c.account.value_or("none");
        EXPECT_EQ(configuration.shellArguments, c.arguments) << c.account.value_or("none");

        ProcessCommandRunner runner{configuration, loop};
        std::optional<CommandResult> result;
        runner.run("echo ran", 30s, [&](CommandResult value) { result = std::move(value); });
        ASSERT_TRUE(
            testing::eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }, 10s));
        EXPECT_EQ(result->ending, Ending::exited(0)) << c.shell;
        // Only the end is compared, since a login shell may print something from the system's
        // profile first.
        EXPECT_TRUE(result->outputTail.ends_with("ran")) << c.shell << ": " << result->outputTail;
    }

    ProcessCommandRunner bash{ProcessCommandRunner::standardConfiguration("/bin/bash", std::nullopt), loop};
    std::optional<CommandResult> result;
    bash.run("shopt -q login_shell && echo login", 30s,
             [&](CommandResult value) { result = std::move(value); });
    ASSERT_TRUE(testing::eventually([&] { return result.has_value(); }, [&] { loop.runUntilIdle(); }, 10s));
    EXPECT_TRUE(result->outputTail.ends_with("login")) << result->outputTail;
}

TEST_F(ProcessCommandRunnerTest, CancellationBeforeAndDuringTheRun) {
    EXPECT_EQ(await(sh, "sleep 5", 30s, true).ending, Ending::cancelled());
    EXPECT_LT(elapsed(), 2s);

    std::optional<CommandResult> result;
    // The pause lets the script print before the cancel. What it had written by then must still
    // come with the cancelled result.
    const auto cancel =
        sh.run("echo going; sleep 5", 30s, [&](CommandResult value) { result = std::move(value); });
    std::this_thread::sleep_for(200ms);
    cancel();
    waitFor([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (CommandResult{Ending::cancelled(), "going"}));
    cancel(); // after the end: nothing
}

TEST_F(ProcessCommandRunnerTest, ARunnerDestroyedMidRunEndsItsRunsAndDeliversNothing) {
    bool delivered = false;
    {
        // The destructor runs with the script still asleep. Running the loop afterwards would
        // deliver anything left queued there, so the flag shows that the callback was dropped.
        ProcessCommandRunner shortLived{{"/bin/sh", {"-c"}, 2s, 300ms, 4096}, loop};
        shortLived.run("sleep 5", 30s, [&](CommandResult) { delivered = true; });
        std::this_thread::sleep_for(100ms);
    }
    loop.runUntilIdle();
    EXPECT_FALSE(delivered);
}

TEST_F(ProcessCommandRunnerTest, OnlyTheEndOfLongOutputIsKept) {
    // The script prints 7890 bytes: 10 lines of 6, 90 of 7 and 900 of 8, line breaks included. At
    // most 400 of them may be left, taken from the end.
    const CommandResult result = await(sh, "i=0; while [ $i -lt 1000 ]; do echo line$i; i=$((i+1)); done");
    EXPECT_EQ(result.ending, Ending::exited(0));
    EXPECT_LE(result.outputTail.size(), 400U);
    EXPECT_TRUE(result.outputTail.ends_with("line998\nline999"));
}

TEST(CommandOutputTest, ShortenedKeepsTheCleanEnd) {
    // Blank lines and outer spaces go, and so do control characters, but only the escape byte of a
    // colour code is one, so "[31m" stays. The line separator U+2028 becomes a line break, while a
    // tab or no-break space inside a line is kept.
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\n\n  b  ", "a\nb"},
        {"\x1b[31mred\x1b[0m", "[31mred[0m"},
        {"x\u200by\u00a0\tz\u3000", "xy\u00a0\tz"},
        {"one\u2028two\x0bthree", "one\ntwothree"}, // a vertical tab is a control character
        {"", ""},
    };
    for (const auto& [output, tail] : cases) {
        EXPECT_EQ(ProcessCommandRunner::shortened(output), tail) << output;
    }
    std::string many;
    for (int index = 0; index < 500; ++index) {
        many += "é";
    }
    // The limit counts characters rather than bytes: 400 of the 500 letters stay, at two bytes
    // each in UTF-8.
    EXPECT_EQ(ProcessCommandRunner::shortened(many).size(), 800U);
}

} // namespace
} // namespace kestrune
