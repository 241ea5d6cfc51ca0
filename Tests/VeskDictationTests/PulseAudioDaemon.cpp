/*
 * Runs a private PulseAudio server as a child process and makes speech files for it to play. The
 * constructor starts the server and polls it until it answers, play() sends it a file through a
 * client program, and the destructor ends it. The external programs are given a fixed environment
 * whose home and runtime folders are the test's own, which keeps them apart from the user's sound
 * session.
 */
#include "PulseAudioDaemon.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"
#include "SpeechTestSupport.hpp"
#include "Support/Eventually.hpp"

#include <csignal>
#include <gtest/gtest.h>

namespace kestrune::testing {
namespace {

std::vector<std::string> environmentIn(const std::filesystem::path& folder) {
    return {"HOME=" + folder.string(), "XDG_RUNTIME_DIR=" + folder.string(), "PATH=/usr/bin:/bin",
            "LANG=C.UTF-8"};
}

// Waits for the program to end. The first argument is the program's own name, as the callers pass
// it, and a failed launch gives -1 so that it cannot be taken for exit code 0.
int run(const std::string& path, std::vector<std::string> arguments, const std::filesystem::path& folder) {
    const auto pid =
        spawnProcess({.path = path, .arguments = std::move(arguments), .environment = environmentIn(folder)});
    return pid ? waitForExit(*pid) : -1;
}

} // namespace

PulseAudioDaemon::PulseAudioDaemon(bool withMicrophone)
    : server_("unix:" + (folder_ / "native").string()) {
    // With -n the default startup script is skipped, so only the modules listed here are loaded.
    // Staying in the foreground keeps the server under the pid that was spawned, and an idle time
    // of -1 stops it from quitting while no client is connected.
    std::vector<std::string> arguments = {"pulseaudio",
                                          "--daemonize=no",
                                          "--exit-idle-time=-1",
                                          "-n",
                                          "--use-pid-file=no",
                                          "--disable-shm=yes",
                                          "--log-target=stderr",
                                          "--log-level=error",
                                          "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                              (folder_ / "native").string(),
                                          "--load=module-null-sink sink_name=speaker"};
    if (withMicrophone) {
        // Wraps the speaker's monitor in a source of its own, which is then listed as an ordinary
        // input. It must come after the sink, whose monitor it names as master.
        arguments.push_back("--load=module-remap-source master=speaker.monitor source_name=microphone");
    }
    const auto pid = spawnProcess({.path = "/usr/bin/pulseaudio",
                                   .arguments = std::move(arguments),
                                   .standardError = 2,
                                   .environment = environmentIn(folder_.path())});
    if (!pid) {
        ADD_FAILURE() << "pulseaudio did not start (install it with scripts/setup.sh)";
        return;
    }
    // Stored before the wait, so the destructor also ends a server that never answers.
    pid_ = *pid;
    isRunning_ = eventually([this] { return speech().listInputs(server_).has_value(); }, [] {},
                            std::chrono::seconds(10));
    // ADD_FAILURE lets the constructor return normally, so callers have to check isRunning()
    // before they use the server.
    if (!isRunning_) {
        ADD_FAILURE() << "pulseaudio did not answer on " << server_;
    }
}

PulseAudioDaemon::~PulseAudioDaemon() {
    // Without a started server pid_ is -1, and kill() with -1 would signal every process the user
    // may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // The server must be gone before folder_, which holds its socket, is destroyed.
        waitForExit(pid_);
    }
}

bool PulseAudioDaemon::play(const std::filesystem::path& wav) const {
    return run("/usr/bin/paplay", {"paplay", "--server=" + server_, "--device=speaker", wav.string()},
               folder_.path()) == 0;
}

std::filesystem::path speak(const std::string& sentence, const std::filesystem::path& wav) {
    // The raw speech needs a name of its own because sox reads it while writing the result:
    // spoken.wav is made from spoken-spoken.wav.
    const std::filesystem::path spoken = wav.parent_path() / (wav.stem().string() + "-spoken.wav");
    const auto folder = wav.parent_path();
    EXPECT_EQ(run("/usr/bin/espeak-ng",
                  {"espeak-ng", "-v", "en-us", "-s", "140", "-w", spoken.string(), sentence}, folder),
              0)
        << "espeak-ng could not speak (install it with scripts/setup.sh)";
    EXPECT_EQ(run("/usr/bin/sox",
                  {"sox", spoken.string(), "-r", "16000", "-c", "1", "-b", "16", wav.string()}, folder),
              0)
        << "sox could not convert the speech";
    return wav;
}

} // namespace kestrune::testing
