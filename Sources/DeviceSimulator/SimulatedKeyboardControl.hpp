#pragma once

// Drives the simulated keyboard of a running application from outside it: a Unix stream socket in
// the simulated support folder (mode 0600, in a folder only the user may enter), served on the main
// loop, one request line per connection and its answer. Connections of other users are refused.
//
// Requests:
//   press <key> | release <key>          a key of the board, by name ("f5", "pageUp")
//   knob press | knob release
//   knob turn clockwise|counterClockwise [detents]
//   reports                              the receiver's report log, one "out|in <hex>" line each
// The answer is "ok", the report lines, or "error: <why>".
//
// Main loop only (the keyboard belongs to it); the receiver is thread-safe.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/UniqueDescriptor.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune {

class SimulatedKeyboardControl {
public:
    static constexpr const char* socketFileName = "keyboard-control.socket";
    static constexpr std::size_t longestRequest = 256;

    // Listens in `folder`, replacing a socket a previous run left behind. The keyboard and the
    // receiver must outlive the control, which removes its socket when it ends.
    static std::expected<SimulatedKeyboardControl, std::string>
    listen(const std::filesystem::path& folder, SimulatedVeskKeyboard& keyboard, SimulatedReceiver& receiver);

    SimulatedKeyboardControl(SimulatedKeyboardControl&& other) noexcept;
    SimulatedKeyboardControl& operator=(SimulatedKeyboardControl&&) = delete;
    ~SimulatedKeyboardControl();

    // Readable when a connection waits: hand it to the event loop.
    int descriptor() const { return listening_.get(); }
    const std::filesystem::path& socketPath() const { return socketPath_; }
    // Answers every waiting connection.
    void serve();

    // What one request line does, and its answer (without the final line break).
    static std::string answer(std::string_view request, SimulatedVeskKeyboard& keyboard,
                              SimulatedReceiver& receiver);

    // The client side: sends one request to the socket at `path` and returns the answer; the
    // error says why no answer came. Waits at most a few seconds.
    static std::expected<std::string, std::string> request(const std::filesystem::path& path,
                                                           std::string_view line);

private:
    SimulatedKeyboardControl(std::filesystem::path socketPath, UniqueDescriptor listening,
                             SimulatedVeskKeyboard& keyboard, SimulatedReceiver& receiver);
    void answerConnection(int connection);

    std::filesystem::path socketPath_;
    UniqueDescriptor listening_;
    SimulatedVeskKeyboard& keyboard_;
    SimulatedReceiver& receiver_;
};

} // namespace kestrune
