#pragma once

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace kestrune::testing {

// The keys that the simulated keyboard's mapping in the application's support folder silences now.
inline std::size_t silencedKeysIn(const std::filesystem::path& supportFolder) {
    std::size_t count = 0;
    for (const auto& record :
         SimulatedKeyMappingStore(SimulatedKeyMappingStore::folderIn(supportFolder)).records()) {
        count += record.entries.size();
    }
    return count;
}

// Whether a process may still work on that mapping: the crash watchdog names the mapping's folder
// on its command line while it waits for the application to end, and its restore tool while it
// writes. The watchdog's shell hands over to the tool with exec, and while the kernel swaps the
// program the command line reads empty: a live process with an empty one that is not a kernel
// thread counts too, or a look at that moment would take the restore for done.
inline bool keyMappingWatchedIn(const std::filesystem::path& supportFolder) {
    // Each argument ends with a NUL.
    const std::string argument = '\0' + SimulatedKeyMappingStore::folderIn(supportFolder).string() + '\0';
    const auto contents = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (!std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        const std::string commandLine = contents(entry.path() / "cmdline");
        if (commandLine.find(argument) != std::string::npos) {
            return true;
        }
        if (commandLine.empty()) {
            // "pid (name) state ppid …", the name in the last parentheses: neither a zombie nor
            // kthreadd's child nor kthreadd.
            const std::string stat = contents(entry.path() / "stat");
            std::istringstream status(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
            char state = 'Z';
            int parent = 0;
            status >> state >> parent;
            if (status && state != 'Z' && state != 'X' && parent != 2 && name != "2") {
                return true;
            }
        }
    }
    return false;
}

// The keys are given back once none is silenced and no watchdog is left to write its restore. The
// second look matters after a kill during the first silencing write: nothing is silenced on disk
// yet, while the watchdog is still to write the restore (and clear what the killed write left).
inline bool keysGivenBackIn(const std::filesystem::path& supportFolder) {
    return silencedKeysIn(supportFolder) == 0 && !keyMappingWatchedIn(supportFolder);
}

} // namespace kestrune::testing
