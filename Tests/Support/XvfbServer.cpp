/*
 * Starts an Xvfb process and learns its display number through a pipe. Xvfb picks a free number
 * itself and writes it once it is ready, so reading it also serves as the wait for startup.
 * Failures are reported to the running test instead of thrown, and leave the display name unset.
 */
#include "XvfbServer.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrune::test {

XvfbServer::XvfbServer(int width, int height) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for Xvfb";
        return;
    }
    // "-displayfd 3" makes Xvfb write to descriptor 3, which is where the inherited write end has
    // to be in the child.
    const auto pid =
        spawnProcess({.path = "/usr/bin/Xvfb",
                      .arguments = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0",
                                    std::to_string(width) + "x" + std::to_string(height) + "x24"},
                      .inherited = {ends[1]}});
    // The parent's copy must be closed before reading: while it is open, an Xvfb that exits early
    // gives no end of file.
    close(ends[1]);
    if (!pid) {
        close(ends[0]);
        ADD_FAILURE() << "Xvfb did not start (install it with scripts/setup.sh)";
        return;
    }
    pid_ = *pid;
    std::string number;
    pollfd ready{ends[0], POLLIN, 0};
    char byte = 0;
    // Reads one byte at a time up to the newline, waiting at most 10 seconds for each: "99" and a
    // newline become ":99".
    while (poll(&ready, 1, 10'000) == 1 && read(ends[0], &byte, 1) == 1 && byte != '\n') {
        number += byte;
    }
    close(ends[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb gave no display";
        return;
    }
    display_ = ":" + number;
}

// Waiting after the signal keeps the ended server from staying behind as a zombie. It also covers
// a server that started but gave no number.
XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace kestrune::test
