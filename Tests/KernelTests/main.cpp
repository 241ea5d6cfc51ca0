// The suite's program, which is also the application process that the giving-back scenarios kill:
// run with `--take-keys`, it takes the receiver's F5 and holds it until SIGTERM, on which it ends
// in order, as the application does when it is asked to quit; with `--take-keys-posting` it posts a
// combination for F5 too, and run by that holder with `--watch-stops` it is the holder's watcher.

#include "GuestPace.hpp"
#include "KeyHolder.hpp"
#include "Platform/Input/StoppedProcessWatch.hpp"

#include <cstdio>
#include <exception>
#include <gmock/gmock.h>
#include <string>
#include <string_view>

int main(int argc, char** argv) try {
    using namespace kestrune::testing;
    if (argc == 2 && (argv[1] == keyHolderArgument || argv[1] == combinationHolderArgument)) {
        return holdKeysUntilTerminated(argv[1] == combinationHolderArgument);
    }
    if (argc == 3 && argv[1] == stopWatcherArgument) {
        kestrune::StoppedProcessWatch(3, std::stoi(argv[2])).run();
        return 0;
    }
    ::testing::InitGoogleMock(&argc, argv);
    kestrune::testing::measureUsualPace();
    return RUN_ALL_TESTS();
} catch (const std::exception& error) {
    std::fprintf(stderr, "KernelTests: %s\n", error.what());
    return 1;
}
