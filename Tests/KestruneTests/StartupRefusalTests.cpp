/*
 * Starts the real application in a child process under conditions where it must refuse to run, and
 * checks how it ends and what it writes to stderr. The tests hand runApplication a complete
 * environment, so nothing of the test runner's own session, such as its display, reaches the
 * child. Stderr goes through a file in the fixture's temporary folder, which is read back once the
 * child has ended. A missing or unreachable display must give status 1, a usage error status 2.
 */
#include "Support/TemporaryFolder.hpp"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrune {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Exit {
    bool exited = false; // false: ended by a signal, or still running at the deadline
    int status = -1;
    std::string errorOutput;
};

// Runs the application with exactly `environment` and `arguments` and waits a bounded time for it
// to end.
Exit runApplication(const std::vector<std::string>& environment, const fs::path& folder,
                    const std::vector<std::string>& arguments = {}) {
    // Opened with "w" in the child, so a test that runs the application several times in one
    // folder reads only the latest run's output.
    const fs::path errorFile = folder / "stderr.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        // These pointers borrow the strings' own storage, which stays valid in the child until
        // execve replaces its memory. Both arrays must end with a null pointer.
        std::vector<char*> variables;
        for (const std::string& each : environment) {
            variables.push_back(const_cast<char*>(each.c_str()));
        }
        variables.push_back(nullptr);
        // Reopening stderr puts the file in place before execve, so the application inherits it. A
        // failure here ends with 126 and a failed execve with 127, neither of which a test
        // expects.
        if (std::freopen(errorFile.c_str(), "w", stderr) == nullptr) {
            ::_exit(126);
        }
        std::vector<char*> argv{const_cast<char*>(KESTRUNE_APPLICATION)};
        for (const std::string& each : arguments) {
            argv.push_back(const_cast<char*>(each.c_str()));
        }
        argv.push_back(nullptr);
        ::execve(KESTRUNE_APPLICATION, argv.data(), variables.data());
        ::_exit(127);
    }
    Exit result;
    int status = 0;
    // Counts the sleeps, not the clock: at most 2000 polls of 10 ms, so the real wait can run
    // somewhat past 20 s.
    for (auto waited = 0ms; waited < 20s; waited += 10ms) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            result.exited = WIFEXITED(status);
            result.status = result.exited ? WEXITSTATUS(status) : -1;
            std::ifstream file(errorFile);
            std::stringstream text;
            text << file.rdbuf();
            result.errorOutput = text.str();
            return result;
        }
        std::this_thread::sleep_for(10ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // Past the deadline the defaults stand: exited false, status -1 and no error output.
    return result;
}

class StartupRefusal : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary{"kestrune-start"};
    // Refers into `temporary`, so it must be declared after it.
    const fs::path& folder = temporary.path();
};

TEST_F(StartupRefusal, WithoutADisplayTheApplicationSaysSoInTheSystemsLanguageAndExits) {
    // Before the settings are read, the sentence follows the system's languages.
    const struct {
        const char* language;
        const char* sentence;
    } cases[] = {
        {"KESTRUNE_LANGUAGE=en", "Kestrune needs a graphical session and found no display to open on."},
        {"LANG=en_US.UTF-8", "Kestrune needs a graphical session and found no display to open on."},
        {"LANG=es_ES.UTF-8",
         "Kestrune necesita una sesión gráfica y no encontró ninguna pantalla donde abrirse."},
        {"LANGUAGE=pt_BR:en",
         "O Kestrune precisa de uma sessão gráfica e não encontrou nenhuma tela para abrir."},
    };
    for (const auto& each : cases) {
        const Exit result = runApplication(
            {"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string(), each.language}, folder);
        ASSERT_TRUE(result.exited) << "ended by a signal or still running";
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.errorOutput, std::string("kestrune: ") + each.sentence + "\n") << each.language;
    }
}

TEST_F(StartupRefusal, AnUnreachableDisplayEndsWithTheSameSentenceAndNoCrash) {
    const Exit result = runApplication({"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string(),
                                        "DISPLAY=:9876", "QT_QPA_PLATFORM=xcb", "LANG=pt_BR.UTF-8"},
                                       folder);
    ASSERT_TRUE(result.exited) << "ended by a signal or still running";
    EXPECT_EQ(result.status, 1);
    // Searches instead of comparing the whole output, so other lines on stderr do not fail the
    // test.
    EXPECT_NE(
        result.errorOutput.find(
            "kestrune: O Kestrune precisa de uma sessão gráfica e não encontrou nenhuma tela para abrir.\n"),
        std::string::npos)
        << result.errorOutput;
}

TEST_F(StartupRefusal, AnUnknownOptionIsAUsageErrorBeforeAnythingStarts) {
    // No display is given here either, yet the status must be 2, not 1: the options are judged
    // before a display is sought.
    const Exit result = runApplication({"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string()},
                                       folder, {"a.veskpreset", "--bogus"});
    ASSERT_TRUE(result.exited) << "ended by a signal or still running";
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errorOutput, "kestrune: unknown option \"--bogus\"\nTry \"kestrune --help\".\n");
}

} // namespace
} // namespace kestrune
