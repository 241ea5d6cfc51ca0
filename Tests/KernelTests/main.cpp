// The suite's program, which is also the application process that the giving-back scenarios kill:
// run with `--take-keys`, it takes the receiver's F5 and holds it until SIGTERM, on which it ends
// in order, as the application does when it is asked to quit.

#include "GuestPace.hpp"
#include "KeyHolder.hpp"

#include <gmock/gmock.h>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kestrune::testing::keyHolderArgument) {
        return kestrune::testing::holdKeysUntilTerminated();
    }
    ::testing::InitGoogleMock(&argc, argv);
    kestrune::testing::measureUsualPace();
    return RUN_ALL_TESTS();
}
