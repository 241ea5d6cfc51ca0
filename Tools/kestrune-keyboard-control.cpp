// Drives the simulated keyboard of a running Kestrune; see DeviceSimulator/SimulatedKeyboardControl.hpp.
//
//   kestrune-keyboard-control <socket> <request words…>
//
// Prints the answer; exits 1 when there is none or it is an error, 2 for a wrong command line.

#include "DeviceSimulator/SimulatedKeyboardControl.hpp"

#include <fmt/format.h>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "Usage: kestrune-keyboard-control <socket> <request…>\n");
        return 2;
    }
    std::string line = argv[2];
    for (int word = 3; word < argc; ++word) {
        line += ' ';
        line += argv[word];
    }
    const auto answer = kestrune::SimulatedKeyboardControl::request(argv[1], line);
    if (!answer) {
        fmt::print(stderr, "kestrune-keyboard-control: {}\n", answer.error());
        return 1;
    }
    fmt::print("{}\n", *answer);
    return answer->starts_with("error:") ? 1 : 0;
}
