#pragma once

// Drives the simulated keyboard of a running application from outside it: a Unix stream socket in
// the simulated support folder (mode 0600, in a folder only the user may enter), served on the main
// loop, one request line per connection and its answer. Connections of other users are refused.
// Nothing waits for a client: each connection is read and answered as far as it has come whenever
// the descriptor is readable, and one that has not had its answer within `requestPatience` of
// connecting is dropped, however slowly it sends. Up to `mostConnections` are served at once, each on
// its own deadline; a connection is read as soon as it is taken, and when all are in use the one
// that has waited longest makes room, so that clients that connect and say nothing can neither keep
// another one waiting nor take the process's descriptors.
//
// Requests:
//   press <key> | release <key>          a key of the board, by name ("f5", "pageUp")
//   knob press | knob release
//   knob turn clockwise|counterClockwise [detents]
//   reports                              the receiver's report log, one "out|in <hex>" line each
// The answer is "ok", the report lines, or "error: <why>"; a request quoted in an answer shows
// control characters and bytes that are not UTF-8 as escapes, never as themselves.
//
// Main loop only (the keyboard belongs to it); the receiver is thread-safe.

#include "DeviceSimulator/SimulatedReceiver.hpp"
#include "DeviceSimulator/SimulatedVeskKeyboard.hpp"
#include "Platform/Time/Clock.hpp"
#include "Platform/Time/DeadlineTimer.hpp"
#include "Platform/Unix/UniqueDescriptor.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

class SimulatedKeyboardControl {
public:
    static constexpr const char* socketFileName = "keyboard-control.socket";
    static constexpr std::size_t longestRequest = 256;
    // From the connection to the last byte of its answer.
    static constexpr std::chrono::milliseconds requestPatience{1000};
    static constexpr std::size_t mostConnections = 64;

    // Listens in `folder`, replacing a socket a previous run left behind. The keyboard and the
    // receiver must outlive the control, which removes its socket when it ends.
    static std::expected<SimulatedKeyboardControl, std::string>
    listen(const std::filesystem::path& folder, SimulatedVeskKeyboard& keyboard, SimulatedReceiver& receiver);

    SimulatedKeyboardControl(SimulatedKeyboardControl&& other) noexcept;
    SimulatedKeyboardControl& operator=(SimulatedKeyboardControl&&) = delete;
    ~SimulatedKeyboardControl();

    // Readable when a client connected, sent or can take more of its answer, or a connection's time
    // is up: hand it to the event loop.
    int descriptor() const { return events_.get(); }
    const std::filesystem::path& socketPath() const { return socketPath_; }
    // Takes in what the clients have sent and answers them as far as possible, without waiting.
    void serve();

    // What one request line does, and its answer (without the final line break).
    static std::string answer(std::string_view request, SimulatedVeskKeyboard& keyboard,
                              SimulatedReceiver& receiver);

    // The client side: sends one request to the socket at `path` and returns the answer; the
    // error says why no answer came. Waits at most a few seconds.
    static std::expected<std::string, std::string> request(const std::filesystem::path& path,
                                                           std::string_view line);

private:
    struct Connection {
        UniqueDescriptor socket;
        ContinuousClock::time_point deadline;
        std::string received;
        // The rest of the answer, once the request is complete.
        std::optional<std::string> unsent;
        // Whether the event set waits for room to send rather than for the request.
        bool watchesWrites = false;
    };

    SimulatedKeyboardControl(std::filesystem::path socketPath, UniqueDescriptor listening,
                             UniqueDescriptor events, DeadlineTimer timer, SimulatedVeskKeyboard& keyboard,
                             SimulatedReceiver& receiver);
    void acceptWaiting();
    // Whether the connection is done with: answered, gone or failed.
    bool progress(Connection& connection);
    void armForTheNextDeadline();
    // Stops or starts watching the listening socket: while the process has no descriptor to spare,
    // a waiting client would make it readable for ever.
    void watchListening(bool watching);

    std::filesystem::path socketPath_;
    UniqueDescriptor listening_;
    // An epoll set of the listening socket, the timer and every connection.
    UniqueDescriptor events_;
    DeadlineTimer timer_;
    std::vector<Connection> connections_;
    // Whether accepting was put off for want of descriptors.
    bool isAcceptingPaused_ = false;
    SimulatedVeskKeyboard& keyboard_;
    SimulatedReceiver& receiver_;
};

} // namespace kestrune
