// The watcher of the application's stops; see Platform/Input/StoppedProcessWatch.hpp. Run by the
// application with the link as descriptor 3 and the application's process ID as its argument.

#include "Platform/Input/StoppedProcessWatch.hpp"

#include <charconv>
#include <string_view>

int main(int argc, char** argv) {
    pid_t watched = 0;
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (std::from_chars(argument.data(), argument.data() + argument.size(), watched).ec != std::errc{} ||
        watched < 1) {
        return 2;
    }
    kestrune::StoppedProcessWatch(3, watched).run();
    return 0;
}
