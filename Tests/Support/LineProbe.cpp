/*
 * Runs a program joined to the test by two pipes and talks with it in lines. What the test says
 * goes to the program's standard input; both ways of listening draw on nextLine(), which cuts
 * lines from pending_ and reads more output until a deadline. A line handed out or passed over is
 * gone for later calls.
 */
#include "LineProbe.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <poll.h>
#include <unistd.h>
#include <utility>

namespace kestrune {

using namespace std::chrono_literals;

LineProbe::LineProbe(const XvfbDesktop& desktop, std::vector<std::string> arguments) {
    int toProbe[2];
    int fromProbe[2];
    if (::pipe(toProbe) != 0 || ::pipe(fromProbe) != 0) {
        return;
    }
    // Copied out first, because the arguments themselves are moved into the request below.
    std::string path = arguments.front();
    const auto pid =
        spawnProcess({.path = std::move(path),
                      .arguments = std::move(arguments),
                      .standardInput = toProbe[0],
                      .standardOutput = fromProbe[1],
                      .standardError = STDERR_FILENO,
                      .environment = std::vector<std::string>{"DISPLAY=" + desktop.display(),
                                                              "QT_QPA_PLATFORM=xcb", "HOME=/nonexistent"}});
    ::close(toProbe[0]);
    ::close(fromProbe[1]);
    input_ = toProbe[1];
    output_ = fromProbe[0];
    if (pid) {
        pid_ = *pid;
    }
}

LineProbe::~LineProbe() {
    ::close(input_);
    if (pid_ > 0) {
        waitForExit(pid_);
    }
    ::close(output_);
}

void LineProbe::say(std::string_view line) {
    const std::string said = std::string(line) + "\n";
    (void)!::write(input_, said.data(), said.size());
}

std::optional<std::string> LineProbe::awaitLine(std::string_view prefix, std::chrono::milliseconds limit) {
    // The limit covers the whole search, not each line: lines with another prefix are dropped and
    // do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::optional<std::string> line = nextLine(deadline)) {
        if (line->starts_with(prefix)) {
            return line;
        }
    }
    return std::nullopt;
}

std::vector<std::string> LineProbe::linesOver(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    std::vector<std::string> lines;
    // Collects until the time is up, so a call lasts that long unless the program's output ends
    // sooner.
    while (std::optional<std::string> line = nextLine(deadline)) {
        lines.push_back(std::move(*line));
    }
    return lines;
}

std::optional<std::string> LineProbe::nextLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Buffered lines go out before the clock is looked at, even past the deadline. With "a\nb"
        // pending, "a" is returned and "b" waits for the rest of its line.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = output_, .events = POLLIN, .revents = 0};
        if (left <= 0ms || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[256];
        const ssize_t count = ::read(output_, buffer, sizeof buffer);
        // The end of the output looks the same to callers as a timeout, and an unfinished last
        // line stays in pending_ without being returned.
        if (count <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace kestrune
