#pragma once

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Whether a process still works on that mapping: the crash watchdog names the mapping's folder on
// its command line while it waits for the application to end, and its restore tool while it writes.
inline bool keyMappingWatchedIn(const std::filesystem::path& supportFolder) {
    // Each argument ends with a NUL.
    const std::string argument = '\0' + SimulatedKeyMappingStore::folderIn(supportFolder).string() + '\0';
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "cmdline", std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(file), {}).find(argument) != std::string::npos) {
            return true;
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
