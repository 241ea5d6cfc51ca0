#pragma once

// What `kestrune` was started with: `kestrune [--autostart] [--simulated-keyboard] [FILE...]`,
// `--help` or `--version`.
// The desktop opens files with the application by starting it with their paths (or, from some
// launchers, their file:// addresses); a path is taken relative to the folder of the launch, since
// the running instance that may receive it works elsewhere.

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrune {

struct LaunchArguments {
    enum class Request { run, showHelp, showVersion };

    Request request = Request::run;
    // Started by the session at login (--autostart).
    bool atLogin = false;
    // Run on the simulated keyboard instead of the machine's (--simulated-keyboard).
    bool simulatedKeyboard = false;
    // Absolute paths, in the order given.
    std::vector<std::filesystem::path> files;
    // One sentence for each argument that names no local file; it is left out and the launch goes on.
    std::vector<std::string> leftOut;

    // `arguments` without the program's name; `workingFolder` is where relative paths start (empty
    // when it cannot be told). Fails with a sentence on an option it does not know.
    static std::expected<LaunchArguments, std::string> parse(std::span<const std::string_view> arguments,
                                                             const std::filesystem::path& workingFolder);

    // What --help prints.
    static std::string_view usage();
};

} // namespace kestrune
