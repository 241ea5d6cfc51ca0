#pragma once

// A PulseAudio server of the test's own, in a private runtime folder, with one null sink ("speaker")
// and, when asked, an input that hears what the speaker plays ("microphone"). Stopped when destroyed.

#include "Support/TemporaryFolder.hpp"

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace kestrune::testing {

class PulseAudioDaemon {
public:
    // Fails the calling test when the server does not answer within a few seconds.
    explicit PulseAudioDaemon(bool withMicrophone);
    ~PulseAudioDaemon();
    PulseAudioDaemon(const PulseAudioDaemon&) = delete;
    PulseAudioDaemon& operator=(const PulseAudioDaemon&) = delete;

    bool isRunning() const { return isRunning_; }
    // "unix:<folder>/native".
    const std::string& server() const { return server_; }
    // Plays a WAV file on the speaker and waits until it has been played; false when it could not.
    bool play(const std::filesystem::path& wav) const;

private:
    TemporaryFolder folder_{"kestrune-pulse"};
    std::string server_;
    pid_t pid_ = -1;
    bool isRunning_ = false;
};

// Speaks `sentence` in US English into a 16 kHz mono WAV file; fails the calling test if it cannot.
std::filesystem::path speak(const std::string& sentence, const std::filesystem::path& wav);

} // namespace kestrune::testing
