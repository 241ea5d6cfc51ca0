// The watcher of the application's stops; see Platform/Input/StoppedProcessWatch.hpp. Run by the
// application with the link as descriptor 3 and the application's process ID as its argument.

#include "Platform/Input/StoppedProcessWatch.hpp"
#include "Platform/Session/Environment.hpp"

#include <charconv>
#include <string_view>

int main(int argc, char** argv) {
    pid_t watched = 0;
    const std::string_view argument = argc == 2 ? argv[1] : "";
    if (std::from_chars(argument.data(), argument.data() + argument.size(), watched).ec != std::errc{} ||
        watched < 1) {
        return 2;
    }
    // The application's own environment: the display it would post to through XTest.
    const kestrune::EnvironmentVariables variables = kestrune::ProcessEnvironment().variables();
    const auto display = variables.find("DISPLAY");
    kestrune::StoppedProcessWatch(3, watched, display != variables.end() ? display->second : "").run();
    return 0;
}
