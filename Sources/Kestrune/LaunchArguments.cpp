/*
 * Turns the command line into flags, a request and a list of files. parse() handles the options
 * itself and passes every other argument to fileOf(), which tells file: addresses, other addresses
 * and plain paths apart. An unknown option fails the whole parse, while an argument that gives no
 * local path only adds a sentence to leftOut. Paths are worked out from the text alone, so a
 * listed file need not exist.
 */
#include "Kestrune/LaunchArguments.hpp"

#include "Platform/Text/Url.hpp"
#include "VeskRules/Presets/PresetFileReader.hpp"

#include <fmt/format.h>
#include <optional>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

bool isFileAddress(std::string_view argument) {
    constexpr std::string_view scheme = "file:";
    if (argument.size() < scheme.size()) {
        return false;
    }
    for (std::size_t index = 0; index < scheme.size(); ++index) {
        const char c = argument[index];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[index]) {
            return false;
        }
    }
    return true;
}

// The local path a file:// address names, or why it names none.
std::expected<fs::path, std::string> pathOfFileAddress(std::string_view argument) {
    const std::optional<Url> url = Url::parse(argument);
    if (!url) {
        return std::unexpected(fmt::format("\"{}\" is not a file address that can be read", argument));
    }
    if (const auto host = url->host(); host && !host->empty() && *host != "localhost") {
        return std::unexpected(fmt::format("\"{}\" names a file on another computer", argument));
    }
    const std::optional<std::string> path = percentDecoded(url->path());
    // Checked after decoding, because an escape can hide what matters: "/a%20b" becomes "/a b",
    // but "%00" becomes a NUL, at which system calls would cut the name short.
    if (!path || !path->starts_with('/') || path->find('\0') != std::string::npos) {
        return std::unexpected(fmt::format("\"{}\" is not a file address that can be read", argument));
    }
    return fs::path(*path);
}

std::expected<fs::path, std::string> fileOf(std::string_view argument, const fs::path& workingFolder) {
    if (argument.empty()) {
        return std::unexpected(std::string("an empty file name"));
    }
    if (isFileAddress(argument)) {
        return pathOfFileAddress(argument);
    }
    // Comes after the file: case, so an address caught here is of some other kind.
    if (PresetFileReader::isAddress(argument)) {
        return std::unexpected(fmt::format("\"{}\" is not a local file", argument));
    }
    fs::path path(argument);
    // An absolute path is accepted even when the working folder is unknown.
    if (path.is_absolute()) {
        return path;
    }
    if (workingFolder.empty()) {
        return std::unexpected(fmt::format("\"{}\": the folder it is relative to cannot be told", argument));
    }
    // With "/home/u" as the folder, "a.veskpreset" becomes "/home/u/a.veskpreset"; any ".." in the
    // argument is kept as written.
    return workingFolder / path;
}

} // namespace

std::expected<LaunchArguments, std::string>
LaunchArguments::parse(std::span<const std::string_view> arguments, const fs::path& workingFolder) {
    LaunchArguments launch;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // A lone "-" is too short to be an option and counts as a file name, as does anything
        // after "--", such as "-x".
        if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--autostart") {
                launch.atLogin = true;
            } else if (argument == "--simulated-keyboard") {
                launch.simulatedKeyboard = true;
            } else if (argument == "--help") {
                launch.request = Request::showHelp;
                // Returns without looking at the rest: "--help --bogus" shows the help, while
                // "--bogus --help" fails on the first option.
                return launch;
            } else if (argument == "--version") {
                launch.request = Request::showVersion;
                return launch;
            } else {
                return std::unexpected(fmt::format("unknown option \"{}\"", argument));
            }
            continue;
        }
        if (auto file = fileOf(argument, workingFolder)) {
            launch.files.push_back(std::move(*file));
        } else {
            // The error has no closing full stop, so the ending can follow it: an empty argument
            // gives "an empty file name: left out".
            launch.leftOut.push_back(fmt::format("{}: left out", file.error()));
        }
    }
    return launch;
}

std::string_view LaunchArguments::usage() {
    return "Usage: kestrune [--autostart] [--simulated-keyboard] [FILE...]\n"
           "       kestrune --help | --version\n\n"
           "Reads the Vesk R38 receiver whenever it is plugged in, and works in ~/.config/Kestrune.\n"
           "--autostart (as the login item starts it) opens no window, only the tray icon.\n"
           "--simulated-keyboard runs on a simulated keyboard instead, to try Kestrune without the\n"
           "hardware; it works in a support folder of its own (~/.config/Kestrune-simulated).\n"
           "FILE: a preset file (.veskpreset) to add to the presets, given as a path or a file://\n"
           "address; the main window opens. When Kestrune is already running, that copy takes the\n"
           "files and shows its window.\n";
}

} // namespace kestrune
