/*
 * Lets another process of the same user press keys, turn the knob and read the report log of a
 * simulated keyboard through a Unix socket. listen() builds the socket and an epoll set holding it
 * and a timer; serve() is one turn of work, to be called when that set has something to report. A
 * turn moves the open connections on, accepts new ones and sets the timer for what comes next,
 * without ever waiting for a client. A connection carries one request line and one reply, then
 * closes. request() is the client's side, which does wait, within limits.
 */
#include "DeviceSimulator/SimulatedKeyboardControl.hpp"

#include "Platform/Text/Text.hpp"
#include "Platform/Unix/PeerCredentials.hpp"
#include "Platform/Unix/UnixSocketAddress.hpp"
#include "Platform/Values/EnumTable.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fmt/format.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <vector>

namespace kestrune {
namespace {

// Limits each wait of request(), not the whole exchange: a reply that keeps arriving may take
// longer in total.
constexpr int clientPatienceMs = 5000;
// While descriptors run out, accepting is tried again this often even with no connection to wake
// the loop.
constexpr std::chrono::milliseconds acceptRetry{100};

// Reads errno, so it must be called before anything else that may change it, such as a cleaning
// unlink.
std::string failure(std::string_view what, const std::filesystem::path& path) {
    return fmt::format("{} {}: {}", what, path.string(), std::strerror(errno));
}

// The words are views into the line and are valid only as long as its text. Runs of blanks count
// as one and a trailing carriage return is dropped: "knob  turn\r" gives "knob" and "turn".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        found.push_back(line.substr(start, end - start));
        at = end;
    }
    return found;
}

// One line per logged report, its direction followed by its bytes, such as "out 02 0A".
std::string reportLines(const SimulatedReceiver& receiver) {
    std::string lines;
    for (const SimulatedReceiver::LogEntry& entry : receiver.log()) {
        lines += entry.direction == SimulatedReceiver::Direction::out ? "out" : "in";
        for (const std::uint8_t byte : entry.bytes) {
            lines += fmt::format(" {:02X}", byte);
        }
        lines += '\n';
    }
    // The last newline goes because progress() ends every reply with one of its own. An empty log
    // gives an empty text.
    return lines.empty() ? lines : lines.substr(0, lines.size() - 1);
}

// Whether a code point shows as itself: neither a control, a format or separator character, nor one
// with no glyph of its own.
bool isVisible(char32_t codePoint) {
    using text::GeneralCategory;
    // Space separators are not listed and so count as visible: a plain space is printed unchanged.
    switch (text::generalCategory(codePoint)) {
    case GeneralCategory::control:
    case GeneralCategory::format:
    case GeneralCategory::lineSeparator:
    case GeneralCategory::paragraphSeparator:
    case GeneralCategory::surrogate:
    case GeneralCategory::privateUse:
    case GeneralCategory::unassigned:
        return false;
    default:
        return true;
    }
}

// The request as it may be printed in an answer: a terminal that shows the answer must not be
// driven by it. A byte that is not UTF-8 and an ASCII control are "\xNN", any other invisible
// code point "\u{NNNN}", and the backslash and the quotes around it are escaped too.
std::string visible(std::string_view request) {
    std::string shown;
    for (std::size_t at = 0; at < request.size();) {
        const text::DecodedCodePoint read = text::decodeCodePoint(request, at);
        const std::string_view bytes = request.substr(at, read.length);
        at += read.length;
        if (!read.valid) {
            // An invalid sequence is shown byte by byte, since it has no code point to name.
            for (const char byte : bytes) {
                shown += fmt::format("\\x{:02X}", static_cast<unsigned char>(byte));
            }
        } else if (read.codePoint == U'\\' || read.codePoint == U'"') {
            shown += '\\';
            shown += bytes;
        } else if (read.codePoint < 0x80 && !isVisible(read.codePoint)) {
            shown += fmt::format("\\x{:02X}", static_cast<unsigned>(read.codePoint));
        } else if (!isVisible(read.codePoint)) {
            shown += fmt::format("\\u{{{:04X}}}", static_cast<std::uint32_t>(read.codePoint));
        } else {
            shown += bytes;
        }
    }
    return shown;
}

// Waits for `events` on `descriptor` at most `patienceMs`.
bool ready(int descriptor, short events, int patienceMs) {
    // False on a timeout as well as on an error. A peer that hung up also counts as ready, and the
    // send or recv that follows tells what happened. A signal starts the wait over with the full
    // patience.
    pollfd watched{descriptor, events, 0};
    int answer = 0;
    do {
        answer = ::poll(&watched, 1, patienceMs);
    } while (answer < 0 && errno == EINTR);
    return answer > 0;
}

bool sendAll(int descriptor, std::string_view text, int patienceMs) {
    while (!text.empty()) {
        if (!ready(descriptor, POLLOUT, patienceMs)) {
            return false;
        }
        const ssize_t sent = ::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EINTR && errno != EAGAIN) {
            return false;
        }
        // An interrupted or refused send gives -1, which removes nothing; the loop then waits and
        // tries the same text again. A partial send leaves the unsent tail.
        text.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(sent, 0)));
    }
    return true;
}

} // namespace

// Sets up everything before the object exists, so a failure at any step gives a message instead of
// a half-built control. Once bind has made the socket file, the failing paths remove it again.
std::expected<SimulatedKeyboardControl, std::string>
SimulatedKeyboardControl::listen(const std::filesystem::path& folder, SimulatedVeskKeyboard& keyboard,
                                 SimulatedReceiver& receiver) {
    const std::filesystem::path path = folder / socketFileName;
    const auto address = unixSocketAddress(path);
    if (!address) {
        return std::unexpected(fmt::format("socket path too long: {}", path.string()));
    }
    // Non-blocking, so that acceptWaiting() gets EAGAIN instead of hanging when nobody waits.
    UniqueDescriptor listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listening.isOpen()) {
        return std::unexpected(failure("cannot create a socket for", path));
    }
    // A socket file outlives the process that bound it, and bind fails on an existing path, so a
    // leftover is removed first. Having none is the normal case.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(failure("cannot replace", path));
    }
    if (::bind(listening.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return std::unexpected(failure("cannot bind", path));
    }
    // Private before anyone may connect: nobody can before `listen`.
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(listening.get(), SOMAXCONN) != 0) {
        // The message is built before the unlink, which may overwrite errno.
        const std::string reason = failure("cannot listen on", path);
        ::unlink(path.c_str());
        return std::unexpected(reason);
    }
    UniqueDescriptor events(::epoll_create1(EPOLL_CLOEXEC));
    std::optional<DeadlineTimer> timer;
    try {
        timer.emplace();
    } catch (const std::system_error&) {
    }
    epoll_event listeningEvent{.events = EPOLLIN, .data = {.fd = listening.get()}};
    // The -1 is never registered: the condition below stops at the missing timer before it uses
    // this event or the timer itself.
    epoll_event timerEvent{.events = EPOLLIN, .data = {.fd = timer ? timer->descriptor() : -1}};
    if (!events.isOpen() || !timer ||
        ::epoll_ctl(events.get(), EPOLL_CTL_ADD, listening.get(), &listeningEvent) != 0 ||
        ::epoll_ctl(events.get(), EPOLL_CTL_ADD, timer->descriptor(), &timerEvent) != 0) {
        const std::string reason = failure("cannot watch", path);
        ::unlink(path.c_str());
        return std::unexpected(reason);
    }
    return SimulatedKeyboardControl(path, std::move(listening), std::move(events), std::move(*timer),
                                    keyboard, receiver);
}

SimulatedKeyboardControl::SimulatedKeyboardControl(std::filesystem::path socketPath,
                                                   UniqueDescriptor listening, UniqueDescriptor events,
                                                   DeadlineTimer timer, SimulatedVeskKeyboard& keyboard,
                                                   SimulatedReceiver& receiver)
    : socketPath_(std::move(socketPath))
    , listening_(std::move(listening))
    , events_(std::move(events))
    , timer_(std::move(timer))
    , keyboard_(keyboard)
    , receiver_(receiver) {}

// The path is exchanged for an empty one, since an empty path is how the destructor knows that the
// file is no longer its to remove. The epoll registrations stay valid, because the descriptors
// keep their numbers when their owner moves.
SimulatedKeyboardControl::SimulatedKeyboardControl(SimulatedKeyboardControl&& other) noexcept
    : socketPath_(std::exchange(other.socketPath_, {}))
    , listening_(std::move(other.listening_))
    , events_(std::move(other.events_))
    , timer_(std::move(other.timer_))
    , connections_(std::move(other.connections_))
    , keyboard_(other.keyboard_)
    , receiver_(other.receiver_) {}

SimulatedKeyboardControl::~SimulatedKeyboardControl() {
    if (!socketPath_.empty()) {
        ::unlink(socketPath_.c_str());
    }
}

// One turn of the loop. Open connections are all tried, whichever descriptor woke the caller; that
// is cheap, as progress() returns at once when a client has nothing to give or take. They go
// before acceptWaiting() so that the finished ones free their places and descriptors for new
// clients.
void SimulatedKeyboardControl::serve() {
    timer_.acknowledge();
    // Each turn takes the pause back and tries again; acceptWaiting() sets it anew if descriptors
    // are still short.
    if (isAcceptingPaused_) {
        watchListening(true);
    }
    const ContinuousClock::time_point now = ContinuousClock::now();
    // progress() is asked before the deadline is looked at, so a client whose line has just
    // arrived is still answered in the turn in which its time runs out.
    std::erase_if(connections_, [&](Connection& connection) {
        // A closed descriptor leaves the epoll set by itself.
        return progress(connection) || now >= connection.deadline;
    });
    acceptWaiting();
    armForTheNextDeadline();
}

void SimulatedKeyboardControl::acceptWaiting() {
    // A few at a time: clients that connect as fast as they are taken would otherwise keep the main
    // loop here. The listening socket stays readable for the next turn of the loop.
    for (std::size_t taken = 0; taken < mostConnections; ++taken) {
        UniqueDescriptor connection(
            ::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.isOpen()) {
            // That one connection failed or a signal came in; others may still wait in the queue,
            // so the loop goes on.
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The client waits in the queue until a connection ends or the retry comes.
                watchListening(false);
            }
            return; // EAGAIN: nobody else waits
        }
        // A client that does not pass this check is dropped before a byte of its request is read.
        if (!isPeerThisUser(connection.get())) {
            continue;
        }
        // One deadline covers both reading the line and sending the reply; it is not moved when
        // bytes arrive, so a client that sends a byte now and then cannot hold its place.
        Connection accepted{.socket = std::move(connection),
                            .deadline = ContinuousClock::now() + requestPatience,
                            .received = {},
                            .unsent = std::nullopt,
                            .watchesWrites = false};
        // A client sends its line as it connects: most are answered here and hold nothing.
        if (progress(accepted)) {
            continue;
        }
        if (connections_.size() >= mostConnections) {
            // The one that has waited longest without finishing makes room: however many connect,
            // the process keeps its descriptors, and a client that says its line at once is heard.
            connections_.erase(connections_.begin());
        }
        // progress() may have got as far as a reply the client has not taken in full. The set then
        // has to wake for writing, because nothing more is read from this client.
        accepted.watchesWrites = accepted.unsent.has_value();
        epoll_event watched{.events = accepted.watchesWrites ? EPOLLOUT : EPOLLIN,
                            .data = {.fd = accepted.socket.get()}};
        // Without a place in the epoll set its next bytes would wake nobody, so the connection is
        // closed instead of kept.
        if (::epoll_ctl(events_.get(), EPOLL_CTL_ADD, accepted.socket.get(), &watched) != 0) {
            continue;
        }
        // Appended at the end, and removals keep the order, so the front is the connection
        // accepted earliest; making room above relies on that.
        connections_.push_back(std::move(accepted));
    }
}

// Takes a connection as far as it goes without blocking and returns true when it is to be closed:
// answered in full or broken. It has two stages, told apart by `unsent`: while that is empty of a
// value the line is read, afterwards the reply is sent. A later call resumes in the stage where
// the last one stopped.
bool SimulatedKeyboardControl::progress(Connection& connection) {
    const int socket = connection.socket.get();
    char buffer[64];
    while (!connection.unsent) {
        const ssize_t received = ::recv(socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno != EAGAIN; // EAGAIN: the rest of the line is still to come
        }
        // The length is checked after each piece of at most 64 bytes, so no more than the longest
        // request and 64 bytes are ever held.
        connection.received.append(buffer, static_cast<std::size_t>(received));
        const std::size_t lineEnd = connection.received.find('\n');
        // A result of 0 means the client has ended its side. What came before is then answered as
        // a line even without a newline. Anything behind the first newline is ignored.
        if (received > 0 && lineEnd == std::string::npos && connection.received.size() <= longestRequest) {
            continue;
        }
        // A whole line, too long a one, or the client's end of its request.
        const std::string reply =
            std::min(lineEnd, connection.received.size()) > longestRequest
                ? std::string("error: the request is too long")
                : answer(std::string_view(connection.received).substr(0, lineEnd), keyboard_, receiver_);
        // From here on nothing more is read. The newline also makes an empty answer a reply of one
        // byte.
        connection.unsent = reply + "\n";
    }
    while (!connection.unsent->empty()) {
        const ssize_t sent =
            ::send(socket, connection.unsent->data(), connection.unsent->size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno != EAGAIN) {
                return true;
            }
            // The client has not read enough of it yet: the rest goes when it can take more.
            if (!connection.watchesWrites) {
                // The set must stop waking for input here: it is level-triggered, and unread bytes
                // or the client's closed side would wake the loop again and again while the reply
                // cannot move. If the change fails, the flag stays false and the next call tries
                // again.
                epoll_event writable{.events = EPOLLOUT, .data = {.fd = socket}};
                connection.watchesWrites = ::epoll_ctl(events_.get(), EPOLL_CTL_MOD, socket, &writable) == 0;
            }
            return false;
        }
        // Only what was taken is removed, so a reply larger than the socket's buffer goes out in
        // pieces over several calls.
        connection.unsent->erase(0, static_cast<std::size_t>(sent));
    }
    return true;
}

// Picks the earliest moment at which serve() has work without any socket waking it: the next
// connection to expire or, while accepting is paused, the retry. With a deadline 3 seconds away
// and accepting paused, the timer is set for 100 ms. With neither, it is disarmed.
void SimulatedKeyboardControl::armForTheNextDeadline() {
    std::optional<ContinuousClock::time_point> next;
    if (!connections_.empty()) {
        next = std::ranges::min_element(connections_, {}, &Connection::deadline)->deadline;
    }
    if (isAcceptingPaused_) {
        const ContinuousClock::time_point retry = ContinuousClock::now() + acceptRetry;
        next = next ? std::min(*next, retry) : retry;
    }
    if (next) {
        timer_.arm(*next);
    } else {
        timer_.disarm();
    }
}

// Pausing keeps the listening socket in the set but asks for no events. It stays readable as long
// as a client is queued, so it would otherwise wake the loop without end while no descriptor is
// left to accept with. The flag changes only if the set did.
void SimulatedKeyboardControl::watchListening(bool watching) {
    epoll_event listeningEvent{.events = watching ? EPOLLIN : 0u, .data = {.fd = listening_.get()}};
    if (::epoll_ctl(events_.get(), EPOLL_CTL_MOD, listening_.get(), &listeningEvent) == 0) {
        isAcceptingPaused_ = !watching;
    }
}

// Carries out one request and gives the text of its answer, without the final newline. It uses no
// connection, only the keyboard and the log. Words are matched exactly, case included, and a
// request with a word too many, such as "reports now", falls through to the unknown ones.
std::string SimulatedKeyboardControl::answer(std::string_view request, SimulatedVeskKeyboard& keyboard,
                                             SimulatedReceiver& receiver) {
    const std::vector<std::string_view> said = words(request);
    if (said.empty()) {
        return "error: empty request";
    }
    const std::string_view verb = said[0];
    if ((verb == "press" || verb == "release") && said.size() == 2) {
        const auto key = fromRaw<SimulatedVeskKey>(said[1]);
        if (!key) {
            return fmt::format("error: no key named \"{}\"", visible(said[1]));
        }
        verb == "press" ? keyboard.press(*key) : keyboard.release(*key);
        return "ok";
    }
    if (verb == "knob" && said.size() == 2 && (said[1] == "press" || said[1] == "release")) {
        said[1] == "press" ? keyboard.pressKnob() : keyboard.releaseKnob();
        return "ok";
    }
    if (verb == "knob" && (said.size() == 3 || said.size() == 4) && said[1] == "turn") {
        const bool clockwise = said[2] == "clockwise";
        if (!clockwise && said[2] != "counterClockwise") {
            return "error: a knob turns clockwise or counterClockwise";
        }
        // Without a count the knob turns by one: "knob turn clockwise" does the same as "knob turn
        // clockwise 1".
        int detents = 1;
        if (said.size() == 4) {
            const auto [end, error] = std::from_chars(said[3].begin(), said[3].end(), detents);
            // Checking `end` refuses a number with something after it: "3x" parses as 3 but stops
            // before the "x". "0", "-1" and "101" parse in full and fail the range.
            if (error != std::errc() || end != said[3].end() || detents < 1 || detents > 100) {
                return "error: detents are a number from 1 to 100";
            }
        }
        keyboard.turnKnob(clockwise, detents);
        return "ok";
    }
    if (verb == "reports" && said.size() == 1) {
        return reportLines(receiver);
    }
    return fmt::format("error: unknown request \"{}\"", visible(request));
}

// Sends one line and returns the answer to it. The error side of the result means that no complete
// exchange took place; a request the keyboard's side turned down comes back as an ordinary value
// starting with "error:". The line must hold no newline, as the server answers only what stands
// before the first.
std::expected<std::string, std::string> SimulatedKeyboardControl::request(const std::filesystem::path& path,
                                                                          std::string_view line) {
    const auto address = unixSocketAddress(path);
    if (!address) {
        return std::unexpected(fmt::format("socket path too long: {}", path.string()));
    }
    UniqueDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection.isOpen() ||
        ::connect(connection.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return std::unexpected(failure("cannot connect to", path));
    }
    if (!sendAll(connection.get(), fmt::format("{}\n", line), clientPatienceMs)) {
        return std::unexpected(failure("cannot send to", path));
    }
    std::string reply;
    char buffer[4096];
    for (;;) {
        if (!ready(connection.get(), POLLIN, clientPatienceMs)) {
            return std::unexpected(fmt::format("no answer from {}", path.string()));
        }
        const ssize_t received = ::recv(connection.get(), buffer, sizeof(buffer), 0);
        // The server closes the connection after its reply, and that close is what marks the end.
        // Newlines cannot, since a "reports" answer has many lines.
        if (received == 0) {
            break;
        }
        if (received < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(failure("cannot read from", path));
        }
        reply.append(buffer, static_cast<std::size_t>(received));
    }
    // Takes off the one newline progress() added, so the caller gets the text as answer() made it.
    if (!reply.empty() && reply.back() == '\n') {
        reply.pop_back();
    }
    return reply;
}

} // namespace kestrune
