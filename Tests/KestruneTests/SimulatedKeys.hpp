#pragma once

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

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

// The whole of one of a process's files under /proc; none once the process is gone, which may
// happen between the open and any read (the read then fails with ESRCH).
inline std::optional<std::string> processFileContents(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[4096];
    ssize_t received = 0;
    while ((received = ::read(file, buffer, sizeof(buffer))) != 0) {
        if (received < 0 && errno != EINTR) {
            ::close(file);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(received, 0)));
    }
    ::close(file);
    return contents;
}

// Whether a process may still work on that mapping: the crash watchdog names the mapping's folder
// on its command line while it waits for the application to end, and its restore tool while it
// writes. The watchdog's shell hands over to the tool with exec, and while the kernel swaps the
// program the command line reads empty: a live process with an empty one that is not a kernel
// thread counts too, or a look at that moment would take the restore for done.
inline bool keyMappingWatchedIn(const std::filesystem::path& supportFolder) {
    // Each argument ends with a NUL.
    const std::string argument = '\0' + SimulatedKeyMappingStore::folderIn(supportFolder).string() + '\0';
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (!std::ranges::all_of(name, [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        // A process gone by now works on nothing.
        const std::optional<std::string> commandLine = processFileContents(entry.path() / "cmdline");
        if (!commandLine) {
            continue;
        }
        if (commandLine->find(argument) != std::string::npos) {
            return true;
        }
        if (commandLine->empty()) {
            // "pid (name) state ppid …", the name in the last parentheses: neither a zombie nor
            // kthreadd's child nor kthreadd.
            const std::string stat = processFileContents(entry.path() / "stat").value_or("");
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
