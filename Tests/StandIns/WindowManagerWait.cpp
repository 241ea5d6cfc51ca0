// Waits until the window manager on the display given takes windows, for the tests that start
// their desktop outside C++: exit status 0 once it does, 1 when it does not within 20 s.

#include "Support/WindowManagerWait.hpp"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrune-await-window-manager :DISPLAY\n");
        return 2;
    }
    return kestrune::test::windowManagerTakesWindows(argv[1], std::chrono::seconds(20)) ? 0 : 1;
}
