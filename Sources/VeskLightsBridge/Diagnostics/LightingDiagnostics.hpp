#pragma once

// The lights' diagnostic commands over the lighting client: the receivers found and whether the
// lighting channel answers, the lighting block and the per-key table as the keyboard holds them,
// the two returns to the snapshot that the application keeps, and the per-key mode switch. Every
// command opens its own channel to the receiver and closes it when done; what it finds is worded
// in the language in force, failures as the lights' sentences word them.

#include "Platform/HidRaw/HidRawBus.hpp"
#include "VeskLighting/Channel/HIDLightingTransport.hpp"
#include "VeskLighting/Client/LightingClient.hpp"
#include "VeskLighting/Client/LightingSnapshotStore.hpp"
#include "VeskLightsBridge/Diagnostics/DiagnosticCommand.hpp"

#include <expected>
#include <string>

namespace kestrune {

class LightingDiagnostics {
public:
    struct Outcome {
        // What the command found or did, for the standard output.
        std::string output;
        // Why it did not finish, or what it found wrong, for the standard error; empty when done.
        std::string problem;

        bool succeeded() const { return problem.empty(); }
    };

    // `snapshots` is the store of the application's support folder: the resets go back to it.
    LightingDiagnostics(HIDChannelEnvironment environment, LightingSnapshotStore snapshots,
                        LightingTiming timing = {});

    // Runs one command; `help` gives the usage without a word to the keyboard.
    Outcome run(const DiagnosticCommand& command) const;

private:
    Outcome list() const;
    Outcome lightingStatus() const;
    Outcome lightingReset(bool confirmed) const;
    Outcome keysStatus() const;
    Outcome keysReset(bool confirmed) const;
    Outcome keysMode(bool on) const;

    std::expected<LightingClient, LightingFailure> openClient() const;
    // The snapshot the resets go back to; a missing one is a failure of its own.
    std::expected<LightingSnapshot, LightingClientError> keptSnapshot() const;

    HIDChannelEnvironment environment_;
    LightingSnapshotStore snapshots_;
    LightingTiming timing_;
};

} // namespace kestrune
