/*
 * Runs a program under dbus-run-session and talks to it in lines over two pipes. The constructor
 * takes the first line as the bus address. After that send() writes one line and reads one, so
 * commands and answers stay paired only while the program prints exactly one line for each
 * command.
 */
#include "StandInPortal.hpp"

#include "Platform/Unix/ProcessSpawn.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace kestrune::test {

StandInPortal::StandInPortal(const std::string& executable) {
    int input[2];
    int output[2];
    // Close-on-exec keeps this process's ends out of the child. If the child held the write end of
    // its own input, closing commands_ would not end that input.
    EXPECT_EQ(::pipe2(input, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const auto child = spawnProcess({.path = "/usr/bin/dbus-run-session",
                                     .arguments = {"dbus-run-session", "--", executable},
                                     .standardInput = input[0],
                                     .standardOutput = output[1],
                                     .standardError = STDERR_FILENO,
                                     .newProcessGroup = true});
    ::close(input[0]);
    ::close(output[1]);
    commands_ = input[1];
    answers_ = output[0];
    EXPECT_TRUE(child.has_value()) << "dbus-run-session did not start";
    // A failed start leaves -1, which tells the destructor that there is no child to wait for.
    child_ = child.value_or(-1);
    // The first line is the bus address, written once the portal owns its name.
    address_ = nextLine();
    EXPECT_FALSE(address_.empty()) << "the stand-in portal named no bus";
}

StandInPortal::~StandInPortal() {
    ::close(commands_);
    ::close(answers_);
    if (child_ > 0) {
        waitForExit(child_);
    }
}

std::string StandInPortal::send(const std::string& command) {
    const std::string line = command + "\n";
    EXPECT_EQ(::write(commands_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    std::string answer = nextLine();
    EXPECT_FALSE(answer.empty()) << "the stand-in portal did not answer " << command;
    return answer;
}

// Reads byte by byte so that nothing after the line break is taken from the pipe and lost to the
// next call. The ten seconds start anew with each byte. Silence, end of file and a read error all
// return an empty string and drop a partial line.
std::string StandInPortal::nextLine() {
    std::string line;
    pollfd ready{answers_, POLLIN, 0};
    char byte = 0;
    while (::poll(&ready, 1, 10'000) == 1 && ::read(answers_, &byte, 1) == 1) {
        if (byte == '\n') {
            return line;
        }
        line += byte;
    }
    return {};
}

} // namespace kestrune::test
