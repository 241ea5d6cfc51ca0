/*
 * Checks what a spawned child inherits and how its end is reported, using real shells. The fixture
 * runs a shell line, waits for it to end and returns what it wrote to a file, so a test can have
 * the child describe its own signals, descriptors and environment. The tests of exit codes spawn
 * directly and look at waitForExit alone.
 */
#include "Platform/Unix/ProcessSpawn.hpp"
#include "Support/TemporaryFolder.hpp"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class ProcessSpawnTest : public ::testing::Test {
protected:
    // Runs a shell line whose output goes to a file, since the child's own output is discarded.
    std::string run(const std::string& line,
                    std::optional<std::vector<std::string>> environment = std::nullopt) {
        const fs::path output = folder_ / "output";
        // The argument after the script becomes $0, so the output path reaches the shell without
        // having to be quoted inside the script.
        const auto child =
            spawnProcess({.path = "/bin/sh",
                          .arguments = {"sh", "-c", "{ " + line + "; } > \"$0\"", output.string()},
                          .environment = std::move(environment)});
        EXPECT_TRUE(child.has_value());
        // The wait comes before the read because the file is complete only once the shell has
        // ended.
        EXPECT_EQ(waitForExit(*child), 0);
        return testing::contentOf(output);
    }

    testing::TemporaryFolder folder_{"kestrune-spawn"};
};

TEST_F(ProcessSpawnTest, ChildStartsWithDefaultSignalsAnEmptyMaskAndNoInheritedDescriptors) {
    // What the parent ignores, blocks or leaves open without close-on-exec must not reach the child.
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousTerm{};
    struct sigaction previousInt{};
    sigaction(SIGTERM, &ignore, &previousTerm);
    sigaction(SIGINT, &ignore, &previousInt);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGHUP);
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
    // Opened without O_CLOEXEC, so a plain fork and exec would hand it to the child.
    const int leaked = ::open("/dev/null", O_RDONLY);

    const std::string status =
        run("grep -E '^Sig(Ign|Blk):' /proc/self/status; ls /proc/self/fd | sort -n | tr '\\n' ' '");

    ::close(leaked);
    // Everything is put back before the checks, since a failing ASSERT returns at once and would
    // leave later tests with these settings.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);

    EXPECT_NE(status.find("SigBlk:\t0000000000000000"), std::string::npos) << status;
    const auto ignoredAt = status.find("SigIgn:\t");
    ASSERT_NE(ignoredAt, std::string::npos) << status;
    // "SigIgn:" and its tab take 8 characters; the mask follows as 16 hexadecimal digits.
    const std::uint64_t ignored = std::stoull(status.substr(ignoredAt + 8, 16), nullptr, 16);
    // Signal n is bit n - 1 of the mask: SIGTERM, 15, is 0x4000 and SIGINT, 2, is 0x2, so the bits
    // tested are 0x4002.
    EXPECT_EQ(ignored & ((1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1))), 0U) << status;
    // The shell's standard three, the output file it opened, and the descriptor `ls` reads with.
    EXPECT_EQ(status.substr(status.rfind('\n') + 1), "0 1 2 3 ") << status;
}

TEST_F(ProcessSpawnTest, TheGivenEnvironmentIsTheWholeEnvironment) {
    // PWD is not in the list given: the shell adds it. A variable leaking from the parent would
    // show as a further line.
    EXPECT_EQ(run("env | sort", std::vector<std::string>{"PATH=/usr/bin:/bin", "ONLY=this"}),
              "ONLY=this\nPATH=/usr/bin:/bin\nPWD=" + fs::current_path().string() + "\n");
}

TEST(WaitForExitTest, ExitCodesAndSignals) {
    const auto failing = spawnProcess({.path = "/bin/sh", .arguments = {"sh", "-c", "exit 3"}});
    ASSERT_TRUE(failing.has_value());
    EXPECT_EQ(waitForExit(*failing), 3);
    const auto killed = spawnProcess({.path = "/bin/sh", .arguments = {"sh", "-c", "kill -KILL $$"}});
    ASSERT_TRUE(killed.has_value());
    // A death by signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(waitForExit(*killed), 128 + SIGKILL);
    // The first wait already reaped the child, so a second one finds nothing to wait for.
    EXPECT_EQ(waitForExit(*killed), -1);
}

} // namespace
} // namespace kestrune
