#pragma once

// A probe program of the tests' own on a private X desktop: it is told things a line at a time on
// its standard input and tells what it sees a line at a time on its standard output. It ends when
// its input closes, which the probe's end does and waits for.

#include "XvfbDesktop.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kestrune {

class LineProbe {
public:
    // `arguments` holds the program's path first; it runs on the desktop's display under Qt's X11
    // platform, with no home.
    LineProbe(const XvfbDesktop& desktop, std::vector<std::string> arguments);
    ~LineProbe();
    LineProbe(const LineProbe&) = delete;
    LineProbe& operator=(const LineProbe&) = delete;

    void say(std::string_view line);
    // The next line that starts with `prefix`, skipping the others; none within `limit`.
    std::optional<std::string> awaitLine(std::string_view prefix,
                                         std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Every line printed over the next `time`.
    std::vector<std::string> linesOver(std::chrono::milliseconds time);

private:
    // The next line before `deadline`; none once it passed or the probe ended.
    std::optional<std::string> nextLine(std::chrono::steady_clock::time_point deadline);

    int input_ = -1;
    int output_ = -1;
    pid_t pid_ = -1;
    std::string pending_;
};

} // namespace kestrune
