#pragma once

// The stand-in desktop portal (Tests/StandIns/DesktopPortal.cpp) on a bus of its own, started with
// dbus-run-session. Commands go to its standard input; closing it ends the portal and the bus.

#include <string>
#include <sys/types.h>

namespace kestrune::test {

class StandInPortal {
public:
    // `executable` is the stand-in's path; the test fails when it does not start.
    explicit StandInPortal(const std::string& executable);
    ~StandInPortal();
    StandInPortal(const StandInPortal&) = delete;
    StandInPortal& operator=(const StandInPortal&) = delete;

    const std::string& address() const { return address_; }

    // Sends one command and waits for the portal's answer to it ("ok", "closes 1").
    std::string send(const std::string& command);

private:
    // One line of the portal's output, or empty after a few seconds of silence.
    std::string nextLine();

    int commands_ = -1;
    int answers_ = -1;
    pid_t child_ = -1;
    std::string address_;
};

} // namespace kestrune::test
