#pragma once

#include "DeviceSimulator/SimulatedKeyMappingStore.hpp"

#include <cstddef>
#include <filesystem>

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

} // namespace kestrune::testing
