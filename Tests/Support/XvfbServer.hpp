#pragma once

// An Xvfb of the test's own on a free display, found with -displayfd; stopped when destroyed.

#include <string>
#include <sys/types.h>

namespace kestrune::test {

class XvfbServer {
public:
    // Fails the calling test (a fatal gtest failure) when the server does not come up within a
    // few seconds; check `isRunning()` after.
    explicit XvfbServer(int width = 640, int height = 480);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !display_.empty(); }
    // ":N".
    const std::string& display() const { return display_; }
    pid_t process() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace kestrune::test
